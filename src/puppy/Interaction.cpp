/*
 * Turns single and double taps into what the puppy, the shower or a food does. A tap at a screen
 * point finds its object by a ray from the main camera, while TapObject and DoubleTapObject are
 * handed the object; both ways then meet in TapOn or DoubleTapOn, which choose by tag. A pending
 * alert blocks them all, and so does a tap accepted less than delayClick ago, through the shared
 * lastTimeClick.
 */
#include "puppy/Interaction.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "puppy/Edible.h"
#include "puppy/PlayerController.h"
#include "puppy/PuppyHome.h"
#include "shell/NotificationAlertController.h"

namespace {

float Now() { return static_cast<float>(platform::Time::time()); }

// Where on an object a finger would land to touch it: a little above its feet, the middle of a puppy or a dish.
constexpr glm::vec3 kSeenAbove{0.0f, 0.3f, 0.0f};

bool AlertPending() {
  const NotificationAlertController* alerts = NotificationAlertController::instance.get();
  return alerts != nullptr && alerts->notificationShown;
}

bool ExperienceGrantable() {
  const PuppyHome* home = PuppyHome::instance.get();
  return home == nullptr || home->IsExperienceGrantable();
}

// The puppy goes in and out only at the activities it stays at by itself.
bool PuppyStaysAt(const std::string& activeId) {
  return !activeId.empty() && activeId != PrefStrings::PlayID && activeId != PrefStrings::EatID;
}

}  // namespace

// The wait also runs from the start, so taps in the first delayClick seconds are ignored.
void Interaction::Start() { lastTimeClick = Now(); }

bool Interaction::TakesTaps() const { return !AlertPending() && Now() - lastTimeClick > delayClick; }

platform::GameObject* Interaction::TappedObject(glm::vec3 pos) {
  if (AlertPending()) return nullptr;
  // A tap on the interface (a panel, the store, a button) was meant for it, not for what lies behind.
  if (platform::EventSystem::OverInterface(glm::vec2(pos))) return nullptr;
  if (!TakesTaps()) return nullptr;
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) {
    platform::log::Warning("Interaction: a tap with no main camera in the scene was ignored.");
    return nullptr;
  }
  platform::RaycastHit hit;
  // Only a ray that hits nothing clears the target; the refusals above leave the last one in
  // place.
  if (!platform::Physics::Raycast(*camera, glm::vec2(pos), kMaxTapDistance, layer, hit) || !hit.gameObject) {
    target = nullptr;
    return nullptr;
  }
  return hit.gameObject.get();
}

// Stands in for the interface check of a screen tap when the caller names the object instead of a
// point. Without a camera nothing counts as covered.
bool Interaction::Covered(const platform::GameObject& object) {
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return false;
  const glm::vec3 seen = camera->WorldToScreenPoint(object.transform().position() + kSeenAbove);
  // A point behind the camera has no real place on the screen, so only one with positive depth can
  // be covered.
  return seen.z > 0 && platform::EventSystem::OverInterface(glm::vec2(seen));
}

void Interaction::TapObject(platform::GameObject& object) {
  if (!TakesTaps() || Covered(object)) return;
  TapOn(object);
}

void Interaction::DoubleTapObject(platform::GameObject& object) {
  if (!TakesTaps() || Covered(object)) return;
  DoubleTapOn(object);
}

// Looked up again while the reference is empty, so a puppy made after this component is still
// found; callers must handle null.
PlayerController* Interaction::Puppy() {
  if (!playerController) playerController = PlayerController::instance;
  return playerController.get();
}

void Interaction::SingleTap(glm::vec3 pos) {
  if (platform::GameObject* hit = TappedObject(pos)) TapOn(*hit);
}

// An object with none of these tags does nothing and does not restart the wait.
void Interaction::TapOn(platform::GameObject& object) {
  platform::GameObject* hit = &object;
  if (hit->CompareTag("Dog")) {
    TapPuppy(*hit);
    return;
  }
  if (hit->CompareTag("Shower")) {
    if (PuppyHome* home = PuppyHome::instance.get()) home->ShowExtraObjects(ObjectTypeID::Bath);
    lastTimeClick = Now();
    allowDragging = false;
    return;
  }
  if (hit->CompareTag("Food")) {
    target = hit;
    // The wait restarts even if the meal is then refused because another is running.
    lastTimeClick = Now();
    MoveFoodToPlayer(hit->transform());
  }
}

void Interaction::TapPuppy(platform::GameObject& dog) {
  // The puppy notices a tap wherever it is, also where the tap takes it nowhere.
  if (PlayerController* puppy = Puppy()) puppy->tapped.Invoke();
  const PuppyHome* home = PuppyHome::instance.get();
  // With no activity, or during play or eating, the tap ends here: the target is cleared and the
  // wait is not restarted.
  if (home == nullptr || !PuppyStaysAt(home->ActiveActivity())) {
    target = nullptr;
    return;
  }
  target = dog;
  PlayerController* puppy = Puppy();
  lastTimeClick = Now();
  if (puppy == nullptr) {
    platform::log::Warning("Interaction: the tapped puppy has no PlayerController in the scene.");
    return;
  }
  // The tutorial lets the puppy be fetched even when no experience can be granted.
  if (ExperienceGrantable() || home->IsTutorialOn()) puppy->GetPuppy();
}

void Interaction::DoubleTap(glm::vec3 pos) {
  if (platform::GameObject* hit = TappedObject(pos)) DoubleTapOn(*hit);
}

// Checks the wait like a single tap but does not restart it, so a pat holds up no later tap.
void Interaction::DoubleTapOn(platform::GameObject& hit) {
  if (!hit.CompareTag("Dog")) return;
  target = hit;
  if (PlayerController* puppy = Puppy()) puppy->Pat();
}

// One meal at a time: a tap during a running one is dropped. The move itself is left to the food's
// Eat, which gets this object to work with.
void Interaction::MoveFoodToPlayer(platform::Transform& food) {
  if (isRunning) return;
  Edible* meal = food.gameObject().GetComponent<Edible>();
  if (meal == nullptr) {
    platform::log::Warning("Interaction: the tapped food \"" + food.gameObject().name() + "\" cannot be eaten.");
    return;
  }
  meal->Eat(*this);
}
