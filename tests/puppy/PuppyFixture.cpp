/*
 * Builds the world the puppy tests run in and moves its time. The constructor first resets state
 * shared by the whole process, then builds the services, the home, the trigger spots and the puppy
 * in that order. The home is made by a function passed in, which returns the hooks that Open and
 * SetFill call. The scene holds the objects, and the fixture keeps plain pointers to them that are
 * good as long as the engine lives.
 */
#include "puppy/PuppyFixture.h"

#include "data/PrefStrings.h"
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"

#include <algorithm>

namespace {

const char* const kStates[] = {"Idle", "Idle1", "Idle2", "Idle3", "Idle4", "Idle5", "Walk", "Run", "Swim",
                               "Sleep", "Toilet", "Sit", "LookAtFood", "Eat", "Jump", "Barking", "Play"};

}  // namespace

PuppyFixture::PuppyFixture() : PuppyFixture(MakeFakeHome) {}

PuppyFixture::PuppyFixture(const HomeMaker& makeHome) {
  // The storage member is built before this body runs, so the preferences are read again with it
  // in place. The shared state is reset before any component exists to read what an earlier test
  // left.
  platform::Prefs::Reload();
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  platform::Random::Seed(11);
  platform::WallClock::Freeze(*platform::DateTime::FromCivil(2026, 3, 10, 12));
  NotificationAlertController::ClearPendingAlerts();
  UserInfo::instance = std::make_shared<UserInfo>();
  platform::BuildScope scope(engine);
  platform::GameObject& root = engine.scenes().GetActiveScene().CreateGameObject("Home");
  // Must come before makeHome, because the fake home dereferences the tap handler, the marker and
  // the newspaper made here.
  BuildServices(root);
  hooks = makeHome(*this, root);
  BuildSpots(root);
  BuildPuppy(root);
}

// This body runs before the members are destroyed, so UserInfo::instance is already empty when the
// engine and its components go.
PuppyFixture::~PuppyFixture() {
  NotificationAlertController::ClearPendingAlerts();
  platform::WallClock::UseSystemTime();
  UserInfo::instance.reset();
}

void PuppyFixture::BuildServices(platform::GameObject& root) {
  alerts = &root.AddComponent<NotificationAlertController>();
  // Switched off so that alerts stay in the pending list, where Alerts counts them.
  alerts->SetEnabled(false);
  interaction = &root.AddComponent<Interaction>();
  zzz = &MakeEmpty("Zzz", {});
  zzz->SetActive(false);
  newspaper = &MakeEmpty("Newspaper", {});
  newspaper->SetActive(false);

  platform::GameObject& eye = MakeEmpty("Camera", {0.0f, 1.0f, -10.0f});
  eye.SetTag(platform::Camera::kMainCameraTag);
  camera = &eye.AddComponent<platform::Camera>();
}

PuppyFixture::HomeHooks PuppyFixture::MakeFakeHome(PuppyFixture& fixture, platform::GameObject& root) {
  FakeHome& home = root.AddComponent<FakeHome>();
  fixture.home = &home;
  home.interaction = *fixture.interaction;
  home.sleepZzzObject = *fixture.zzz;
  home.newspaper = *fixture.newspaper;
  // The bars are kept a second time as FakeBar, since ActivityBar offers no way to set a fill. The
  // hooks copy this map, because it ends with the function.
  std::map<std::string, FakeBar*> own;
  for (const std::string& id : kActivityIds) {
    FakeBar& bar = root.scene().CreateGameObject(id + "Button", &root.transform()).AddComponent<FakeBar>();
    own[id] = &bar;
    fixture.bars[id] = &bar;
  }
  FakeHome* opened = &home;
  return {.open = [opened, own](const std::string& id) {
            opened->currentlyActiveActivity = id;
            const auto bar = own.find(id);
            // An id without a bar opens with no current activity, whereas setFill throws for one,
            // through at().
            opened->currentActivityProgressController = bar != own.end() ? bar->second : nullptr;
          },
          .setFill = [own](const std::string& id, float fill) { own.at(id)->fill = fill; }};
}

void PuppyFixture::BuildSpots(platform::GameObject&) {
  for (const auto& [tag, at] : std::map<std::string, glm::vec3>{{"Toilet", kToiletAt}, {"Bath", kBathAt}, {"Sleep", kBedAt}}) {
    platform::GameObject& spot = MakeEmpty(tag + "Spot", at);
    spot.SetTag(tag);
    auto& box = spot.AddComponent<platform::BoxCollider>();
    // Each box reaches 2 units from a centre 20 units out, so a puppy at the origin touches none
    // of them.
    box.SetSize(glm::vec3(4.0f));
    box.SetIsTrigger(true);
    spots[tag] = &spot;
  }
}

void PuppyFixture::BuildPuppy(platform::GameObject& root) {
  platform::GameObject& dog = root.scene().CreateGameObject("Puppy");
  dog.SetTag("Dog");
  puppyAnim = &dog.AddComponent<platform::Animator>();
  for (const char* state : kStates) puppyAnim->AddState({.name = state, .length = kStateLength, .loop = true, .pose = {}});
  auto& body = dog.AddComponent<platform::Rigidbody>();
  body.SetUseGravity(false);
  body.SetIsKinematic(true);
  auto& capsule = dog.AddComponent<platform::CapsuleCollider>();
  capsule.SetRadius(0.4f);
  capsule.SetHeight(1.2f);
  puppy = &dog.AddComponent<PlayerController>();
  puppy->anim = *puppyAnim;
  // Where the poses put it lies inside the trigger it was posed by, as in the rooms.
  puppy->toiletPos = kToiletAt;
  puppy->bathtubPos = kBathAt;
  // The lane runs from x = -21 to -19 inside a box from -22 to -18, so swimming does not end the
  // contact with the bath.
  puppy->bathSwimmingLeftPos = kBathAt + glm::vec3(-1.0f, 0.0f, 0.0f);
  puppy->bathSwimmingRightPos = kBathAt + glm::vec3(1.0f, 0.0f, 0.0f);
}

platform::GameObject& PuppyFixture::MakeEmpty(const std::string& name, glm::vec3 at) {
  platform::GameObject& object = engine.scenes().GetActiveScene().CreateGameObject(name);
  object.transform().SetPosition(at);
  return object;
}

void PuppyFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(kDelta);
}

// Adding 0.5 rounds to the nearest frame. Without it, 0.3 seconds could come out a hair under 18
// frames and be cut to 17.
void PuppyFixture::StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDelta + 0.5)); }

int PuppyFixture::Alerts(const std::string& title) {
  const auto& pending = NotificationAlertController::PendingAlerts();
  return static_cast<int>(std::ranges::count_if(pending, [&title](const auto& alert) { return alert.title == title; }));
}
