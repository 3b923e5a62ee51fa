/*
 * Moves and animates the puppy: it stands, walks, swims, sleeps and reacts to pats as the home's
 * activities ask. The activity methods choose an animation and a place and set the flags isIdle,
 * isWalking and isSwimming, and Update reads those flags each frame to fidget, walk or swim.
 * Walking and swimming share targetPos, so starting one has to replace the target of the other.
 * Animation requests pass through RequestState, which ignores the state that was asked for last,
 * so the per-frame code can repeat its request without restarting the clip. SetPlayLastFrame alone
 * plays directly and records the name itself.
 */
#include "puppy/PlayerController.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "puppy/ActivityBar.h"
#include "puppy/Interaction.h"
#include "puppy/PlayerShifter.h"
#include "puppy/PuppyHome.h"
#include "sound/AudioController.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

// Points this close count as the same place, so that a walk ends exactly at its target.
constexpr float kSamePlace = 0.00001f;
constexpr float kRandomIdleExtraSeconds = 3;

bool SamePlace(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < kSamePlace; }

// Returns `to` itself once it is within one step, so the arrival test is not left to rounding.
// With 5 units to go and a step of 2 the calls leave 3, then 1, then land exactly. The zero-length
// test keeps the division below from running on an empty way even if maxStep is negative.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 way = to - from;
  const float length = glm::length(way);
  if (length <= maxStep || length == 0.0f) return to;
  return from + way / length * maxStep;
}

// No open activity counts as an empty bar, so callers need no null check of their own.
float FillOf(const ActivityBar* activity) { return activity != nullptr ? activity->ShownFill() : 0.0f; }

}  // namespace

PlayerController::PlayerController() : contacts(*this, 10.0) {}

void PlayerController::Awake() {
  // The first puppy to wake keeps the place; a later one does not replace it while the first
  // exists.
  if (!instance) instance = this;
}

void PlayerController::Start() {
  puppyRbody = GetComponent<platform::Rigidbody>();
  gameController = PuppyHome::instance;
  // The leading :: is needed because this class has a method called Interaction that hides the
  // component's name.
  if (const PuppyHome* home = gameController.get())
    if (::Interaction* tap = home->TapHandler()) tap->playerController = this;
  lastTimeAnimationUpdated = static_cast<float>(platform::Time::time());
}

// Falls back to the global home for calls that come before Start has filled gameController, or
// when there was no home at that time.
PuppyHome* PlayerController::Home() const {
  if (PuppyHome* home = gameController.get()) return home;
  return PuppyHome::instance.get();
}

void PlayerController::EnableTapHandler() const {
  if (const PuppyHome* home = Home())
    if (::Interaction* tap = home->TapHandler()) tap->SetEnabled(true);
}

bool PlayerController::RequestState(const std::string& stateName, std::optional<float> normalizedTime) {
  // A repeated name leaves the clip, its start time and the delay untouched. Code that wants the
  // same state to start over must clear lastStateName first, as Eat does.
  if (stateName == lastStateName) return false;
  lastStateName = stateName;
  platform::Animator* animator = anim.get();
  if (animator == nullptr) {
    platform::log::Warning("PlayerController: no animator to play \"" + stateName + "\"; give the puppy its animator.");
    return true;
  }
  animator->Play(stateName, -1, normalizedTime);
  // RandomIdle measures from this moment and waits for the length stored in delay before it picks
  // another animation.
  lastTimeAnimationUpdated = static_cast<float>(platform::Time::time());
  delay = animator->GetCurrentAnimatorStateInfo(0).length;
  return true;
}

void PlayerController::PlayAnim(const std::string& stateName, bool resetAnim) {
  if (!RequestState(stateName, resetAnim ? std::optional<float>(0.0f) : std::nullopt)) return;
  // Only a state that really changed gets the extra pause: a clip of 2 s makes RandomIdle wait 5
  // s. Adding it on refused requests would lengthen the delay on every frame of a walk.
  delay += kRandomIdleExtraSeconds;
}

void PlayerController::PlayAnim(const std::string& stateName, std::optional<glm::vec3> pos, std::optional<glm::vec3> rot) {
  // The result is ignored on purpose: the place and the turn below apply even when the state is
  // already playing. An empty pos or rot leaves that part of the transform as it is.
  RequestState(stateName, 0.0f);
  if (rot) transform().SetLocalEulerAngles(*rot);
  if (pos) transform().SetPosition(*pos);
}

void PlayerController::Idle() {
  if (PuppyHome* home = Home()) home->ShowExtraObjects(ObjectTypeID::None);
  PlayAnim("Idle", defaultCenterPos, defaultLocalRot);
  isIdle = true;
}

void PlayerController::Interaction() {
  isIdle = false;
  PlayAnim("Idle", defaultInteractionPos, defaultLocalRot);
  isWalking = false;
  isSwimming = false;
}

void PlayerController::Sit() {
  isIdle = false;
  PlayAnim("Sit", defaultCenterPos, defaultLocalRot);
  isWalking = false;
  isSwimming = false;
}

void PlayerController::LookAtFood() {
  isIdle = false;
  PlayAnim("LookAtFood", defaultCenterPos, defaultLocalRot);
  isWalking = false;
  isSwimming = false;
}

void PlayerController::Eat() {
  isIdle = false;
  // Forgetting the last state makes a second meal in a row play from its beginning instead of
  // being refused as a repeat.
  lastStateName.clear();
  PlayAnim("Eat", defaultCenterPos, defaultLocalRot);
  isWalking = false;
  isSwimming = false;
}

void PlayerController::Jump() {
  isIdle = false;
  PlayAnim("Jump", defaultCenterPos, defaultLocalRot);
  if (PuppyHome* home = Home()) {
    home->CancelFoodFromInventory();
    home->ShowExtraObjects(ObjectTypeID::None);
  }
}

void PlayerController::Toilet() {
  isIdle = false;
  // Reached on the way to the toilet: the walk must end here, or its arrival would stand the puppy back up.
  isWalking = false;
  PlayAnim("Toilet", toiletPos, toiletLocalRot);
}

void PlayerController::Bath() {
  isIdle = false;
  PlayAnim("Swim", bathtubPos, bathroomLocalRot);
  // Sets the lane's left end as the target. The second argument has no effect here, since Swim
  // reads it only when swimming stops.
  Swim(true, true);
}

void PlayerController::Sleep() {
  isIdle = false;
  isWalking = false;
  PlayAnim("Sleep", true);
}

void PlayerController::Swim(bool allowSwimming, bool idle) {
  if (allowSwimming) {
    isIdle = false;
    isWalking = false;
    isSwimming = true;
    targetPos = bathSwimmingLeftPos;
    return;
  }
  isWalking = false;
  isSwimming = false;
  isIdle = idle;
  PlayAnim("Idle", true);
  GetPuppyOut();
}

void PlayerController::ChangeSwimmingPosition(glm::vec3 swimmingLeftPlace, glm::vec3 swimmingRightPlace) {
  bathSwimmingLeftPos = swimmingLeftPlace;
  bathSwimmingRightPos = swimmingRightPlace;
  EnableTapHandler();
  // A puppy already in the water must turn to the new lane at once; its old target may match
  // neither new end, and then SwimAlongLane would never turn it round.
  if (isSwimming) targetPos = bathSwimmingLeftPos;
}

void PlayerController::SetTarget(const platform::Transform* intialTransform, const platform::Transform* target) {
  if (intialTransform == nullptr || target == nullptr) {
    platform::log::Warning("PlayerController::SetTarget needs a start and a target; the room is missing its walk places.");
    return;
  }
  transform().SetPosition(intialTransform->position());
  targetPos = target->position();
  transform().SetRotation(target->rotation());
  isWalking = true;
}

void PlayerController::SetDogDefaultEnvironmentPosition(const platform::Transform* target) {
  if (target == nullptr) return;
  // Leaves before any flag is cleared, so an idle activity keeps its pose and place when the room
  // asks for the default one.
  if (UserInfo::instance && UserInfo::Instance().isAtIdleActivity) return;
  isWalking = false;
  isSwimming = false;
  const PuppyHome* home = Home();
  const ActivityBar* current = home != nullptr ? home->CurrentActivity() : nullptr;
  // With the current activity full, the puppy comes out first and is then set on the target, so
  // the target's place wins over the one GetPuppyOut chose. Setting isIdle lets the random idles
  // begin.
  if (FillOf(current) >= PrefStrings::MaxProgressFillAmount) {
    GetPuppyOut();
    isIdle = true;
    PlayAnim("Idle", target->position(), defaultLocalRot);
    return;
  }
  PlayAnim("Idle", target->position(), defaultLocalRot);
  EnableTapHandler();
}

void PlayerController::GetPuppyOut() {
  PlayAnim("Idle", true);
  // Looked up afresh on each way out. GetPuppyIn uses the same field without searching, so it
  // moves the puppy only if a shifter has been stored by then.
  playerShifter = FindObjectOfType<PlayerShifter>();
  const PuppyHome* home = Home();
  const bool atFood = home != nullptr && home->ActiveActivity() == PrefStrings::EatID;
  if (PlayerShifter* shifter = playerShifter.get()) {
    shifter->UpdatePosition(transform(), PlayerShifter::Get::Out);
  } else {
    isWalking = false;
    isIdle = true;
    // At the food this step is left out because Sit, at the end, gives the puppy its place and
    // animation and also clears isIdle again.
    if (!atFood) PlayAnim("Idle", bathtubPos, std::nullopt);
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (AudioController* sounds = AudioController::instance.get()) sounds->PlaySound(SoundType::ActivityGoOut, 1, false, false);
  if (atFood) Sit();
}

void PlayerController::GetPuppyIn() {
  if (PlayerShifter* shifter = playerShifter.get()) shifter->UpdatePosition(transform(), PlayerShifter::Get::In);
  if (AudioController* sounds = AudioController::instance.get()) sounds->PlaySound(SoundType::ActivityGoIn, 1, true, false);
}

void PlayerController::GetPuppy() {
  const PuppyHome* home = Home();
  const ActivityBar* current = home != nullptr ? home->CurrentActivity() : nullptr;
  if (current == nullptr) {
    platform::log::Warning("currentActivityProgressController is null");
    return;
  }
  if (current->IsIdleActivity())
    GetPuppyOut();
  else
    GetPuppyIn();
  // Cleared last, so that Walk does not pull the puppy on towards an old targetPos in the next
  // frame.
  isWalking = false;
}

void PlayerController::SetPlayLastFrame() {
  // Recorded by hand because the animator is called directly; a later request for "Sleep" is then
  // refused and the puppy stays at the end of the clip, which is normalized time 1.
  lastStateName = "Sleep";
  if (platform::Animator* animator = anim.get()) animator->Play("Sleep", 0, 1.0f);
}

void PlayerController::SetPhysicsProperties(bool isKinematic) {
  // The home may place the puppy before its first frame, when Start has not taken the body yet.
  platform::Rigidbody* body = puppyRbody ? puppyRbody.get() : GetComponent<platform::Rigidbody>();
  if (body == nullptr) {
    platform::log::Warning("PlayerController: the puppy has no Rigidbody to make kinematic or not.");
    return;
  }
  body->SetIsKinematic(isKinematic);
}

void PlayerController::Pat() {
  PuppyHome* home = Home();
  if (home != nullptr && home->ActiveActivity() == PrefStrings::SleepID) {
    const ActivityBar* current = home->CurrentActivity();
    // A puppy whose sleep activity is idle is not disturbed: no animation, no sound and no patted
    // event.
    if (current != nullptr && current->IsIdleActivity()) return;
  }
  if (home != nullptr) home->ShowSleepMarker(false);
  // The upper bound is exclusive, so this gives 0 to 5. One number picks the animation, the sound
  // and the value sent to listeners, which keeps the three in step.
  const int reaction = platform::Random::Range(0, 6);
  ShowRandomAnimation(reaction);
  PlayPatReactionSound(reaction);
  patted.Invoke(reaction);
}

// Two of the six reactions are silent.
void PlayerController::PlayPatReactionSound(int reaction) {
  AudioController* sounds = AudioController::instance.get();
  if (sounds == nullptr) return;
  switch (reaction) {
    case 2: sounds->PlayPatClip(); break;
    case 3: sounds->PlaySadClip(); break;
    case 4: sounds->PlayBiteClip(); break;
    case 5: sounds->PlayAngryClip(); break;
    default: break;
  }
}

void PlayerController::ShowRandomAnimation(int random) {
  const bool numbered = random >= 1 && random <= 5;
  // Numbers outside 1 to 5 fall back to the plain "Idle": 3 plays "Idle3", while 0 and 7 both play
  // "Idle".
  PlayAnim(numbered ? "Idle" + std::to_string(random) : std::string("Idle"), true);
}

void PlayerController::ShowZZZ() { ActivityContacts::ShowZZZ(); }

void PlayerController::AddExperience(const ItemAssetInfo& currentItem, float progressAmount) {
  if (PuppyHome* home = Home()) home->AddExperience(static_cast<float>(currentItem.xp), progressAmount);
}

void PlayerController::UpdateActivityAction(const std::string& activityId) { ActivityContacts::UpdateActivityAction(activityId); }

void PlayerController::LoadEnvironment() {
  PuppyHome* home = Home();
  if (home == nullptr) {
    platform::log::Warning("PlayerController::LoadEnvironment: there is no home controller to open the last room.");
    return;
  }
  const bool tutorial = home->IsTutorialOn();
  // During the tutorial, or without user data, the saved room is not used and an empty name is
  // passed on.
  const std::string room = !tutorial && UserInfo::instance ? UserInfo::Instance().lastSelectedRoom : std::string();
  home->SwitchToDifferentEnvironment(room);
}

float PlayerController::GetScale(const std::string& activeId) {
  if (activeId == PrefStrings::PlayID) return 1.2f;
  if (activeId == PrefStrings::SleepID) return 1.13f;
  if (activeId == PrefStrings::EatID) return 1.15f;
  return 1.17f;
}

void PlayerController::SetScale(const std::string& activeId) { transform().SetLocalScale(glm::vec3(GetScale(activeId))); }

void PlayerController::Update() {
  // Runs before the movement, so a walk or swim under way asks for its animation last and wins the
  // frame.
  RandomIdle();
  Walk();
  SwimAlongLane();
  contacts.CheckCompletion(*this);
}

void PlayerController::RandomIdle() {
  if (!isIdle) return;
  if (static_cast<float>(platform::Time::time()) - lastTimeAnimationUpdated <= delay) return;
  // Dividing 0 to 99 by 10 gives each numbered idle one chance in ten and the plain one the other
  // half: 37 becomes "Idle3", 72 becomes "Idle". If the pick is already the last state, the
  // request is refused and the timer stays expired, so the next frame draws again.
  ShowRandomAnimation(platform::Random::Range(0, 100) / 10);
}

void PlayerController::MoveTowardsTarget(float speed) {
  const float step = speed * static_cast<float>(platform::Time::deltaTime());
  const glm::vec3 now = MoveTowards(transform().position(), targetPos, step);
  transform().SetPosition(now);
  // The share only sets how far ahead the looked-at point lies; the direction is the same for any
  // value above zero.
  const float share = std::clamp(step, 0.0f, 1.0f);
  transform().LookAt(now + (targetPos - now) * share);
}

void PlayerController::Walk() {
  if (!isWalking) return;
  MoveTowardsTarget(walkSpeed);
  PlayAnim("Walk", true);
  // Exact arrival is certain to be noticed because MoveTowards returns the target itself on the
  // last step.
  if (!SamePlace(transform().position(), targetPos)) return;
  PlayAnim("Idle", transform().position(), defaultLocalRot);
  EnableTapHandler();
  isWalking = false;
}

void PlayerController::SwimAlongLane() {
  if (!isSwimming) return;
  MoveTowardsTarget(swimSpeed);
  PlayAnim("Swim", true);
  // Reaching one end makes the other the target, so the puppy swims back and forth until
  // isSwimming is cleared.
  if (SamePlace(transform().position(), bathSwimmingLeftPos)) targetPos = bathSwimmingRightPos;
  if (SamePlace(transform().position(), bathSwimmingRightPos)) targetPos = bathSwimmingLeftPos;
}
