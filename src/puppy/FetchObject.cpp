#include "puppy/FetchObject.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "puppy/ObjectThrow.h"
#include "puppy/PlayerController.h"
#include "puppy/PuppyHome.h"
#include "sound/AudioController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSamePlace = 0.00001f;
// Looking up at a frisbee the puppy rears no steeper than this.
constexpr float kSteepestLook = 20.0f;
constexpr const char* kResetCatch = "ResetCatchObject";
// The sound controller's own volume for an effect.
constexpr float kSceneVolume = -1;

float DeltaTime() { return static_cast<float>(platform::Time::deltaTime()); }

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 way = to - from;
  const float length = glm::length(way);
  if (length <= maxStep || length == 0.0f) return to;
  return from + way / length * maxStep;
}

platform::Transform* FindTagged(platform::Transform& root, const char* tag) {
  if (root.gameObject().CompareTag(tag)) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (platform::Transform* found = FindTagged(*root.GetChild(i), tag)) return found;
  return nullptr;
}

}  // namespace

void FetchObject::Awake() {
  // The puppy's own head first: the scene may hold more than one puppy model.
  head = FindTagged(transform(), kHeadTag);
  if (!head)
    if (platform::GameObject* tagged = platform::GameObject::FindWithTag(kHeadTag)) head = tagged->transform();
  if (!head) platform::log::Warning("FetchObject: no object tagged \"Head\"; a caught toy is carried at the puppy's feet.");
  rBody = GetComponent<platform::Rigidbody>();
  playerController = GetComponent<PlayerController>();
}

void FetchObject::OnEnable() {
  // The fetch places the puppy itself; a body the lawn could push would only jitter on it.
  if (platform::Rigidbody* body = rBody.get()) body->SetIsKinematic(true);
  if (firstStartSpot)
    if (const platform::Transform* spot = firstStartSpot()) startPosition = spot->position();
}

void FetchObject::OnDisable() {
  // The room changes under a puppy in the air: it must not fall through a floor with no collider.
  if (airborne) {
    if (platform::Rigidbody* body = rBody.get()) {
      body->SetUseGravity(false);
      if (!body->isKinematic()) body->SetVelocity(glm::vec3(0.0f));
    }
    airborne = false;
  }
  isJumpingSetupDone = false;
}

void FetchObject::Bind(ObjectThrow& thrower, platform::Transform& toy, glm::vec3 localPositionInMouth,
                       glm::vec3 localRotationInMouth, bool frisbee) {
  objectThrow = thrower;
  objectTransform = toy;
  objectLocalPositionInMouth = localPositionInMouth;
  objectLocalRotationInMouth = localRotationInMouth;
  isFrisbeePlay = frisbee;
}

ObjectThrow* FetchObject::Thrower() const { return objectThrow.get(); }

void FetchObject::Unbind() { objectTransform = nullptr; }

void FetchObject::SetStartPosition() {
  if (!randomStartSpot) return;
  if (const platform::Transform* spot = randomStartSpot()) startPosition = spot->position();
}

void FetchObject::PlayAnim(const std::string& stateName) {
  if (stateName == "Idle" && !playingIdle) return;
  if (PlayerController* puppy = playerController.get()) puppy->PlayAnim(stateName, true);
}

bool FetchObject::Carrying() const {
  const platform::Transform* toy = objectTransform.get();
  const platform::Transform* mouth = head ? head.get() : &transform();
  return toy != nullptr && toy->parent() == mouth;
}

void FetchObject::MovePlayObjectToMouth() {
  platform::Transform* toy = objectTransform.get();
  if (toy == nullptr) return;
  if (ObjectThrow* thrower = Thrower()) thrower->DisableObjectPhysics();
  platform::Tween::Kill(*toy);
  toy->SetParent(head ? head.get() : &transform());
  toy->SetLocalPosition(objectLocalPositionInMouth);
  // Every toy, not the frisbee alone: a stick caught at any angle would hang from the mouth as it fell.
  toy->SetLocalEulerAngles(objectLocalRotationInMouth);
}

void FetchObject::PutBallOnGround() {
  if (!Carrying()) return;
  platform::Transform& toy = *objectTransform;
  toy.SetParent(nullptr);
  const float duration = platform::Random::Range(0.0f, kLongestDrop);
  platform::Tween::DOMove(toy, startPosition + dropOffset, duration);
  if (isFrisbeePlay) platform::Tween::DORotate(toy, {0.0f, duration * 180.0f, 0.0f}, duration);
  Invoke(kResetCatch, duration, [this] {
    ResetCatchObject();
    if (ObjectThrow* thrower = Thrower()) thrower->LetToyRest();
  });
}

void FetchObject::Update() {
  const ObjectThrow* thrower = Thrower();
  platform::Transform* toy = objectTransform.get();
  if (catchingObject && thrower != nullptr && thrower->allowFollowingObject && toy != nullptr) {
    if (isFrisbeePlay)
      ChaseFrisbee(*toy);
    else
      ChaseOnTheGround(*toy);
    if (AtStart()) Arrive();
    return;
  }
  if (!AtStart()) {
    GoBackToStart();
    return;
  }
  if (playingIdle) return;
  if (catchingObject) {
    const bool carrying = Carrying();
    Arrive();
    // Nothing to drop (the toy was taken away mid-fetch): the fetch is over all the same.
    if (!carrying) ResetCatchObject();
    return;
  }
  playingIdle = true;
  PlayAnim("Idle");
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  catchingObject = false;
}

glm::vec3 FetchObject::GroundPoint(glm::vec3 world) const {
  const platform::Transform* parent = transform().parent();
  if (parent == nullptr) return {world.x, 0.0f, world.z};
  glm::vec3 local = parent->InverseTransformPoint(world);
  local.y = 0.0f;
  return parent->TransformPoint(local);
}

void FetchObject::RunTowards(glm::vec3 target) {
  const float step = speed * DeltaTime();
  glm::vec3 at = transform().position();
  if (airborne) {
    // The body carries the puppy up and down in a jump; the chase only steers it across.
    const glm::vec3 flat = MoveTowards({at.x, 0.0f, at.z}, {target.x, 0.0f, target.z}, step);
    at.x = flat.x;
    at.z = flat.z;
  } else {
    at = MoveTowards(at, target, step);
  }
  transform().SetPosition(at);
}

void FetchObject::Face(glm::vec3 target) {
  const glm::vec3 at = transform().position();
  glm::vec3 way = target - at;
  const float across = glm::length(glm::vec2(way.x, way.z));
  const float rise = across * std::tan(glm::radians(kSteepestLook));
  way.y = std::clamp(way.y, -rise, rise);
  if (glm::length(way) < kSamePlace) return;
  transform().LookAt(at + way);
}

void FetchObject::ChaseOnTheGround(platform::Transform& toy) {
  // On the ground under the toy: a puppy runs after a ball in the air, it does not fly up to it.
  const glm::vec3 target = GroundPoint(toy.position());
  RunTowards(target);
  Face(target);
  if (!airborne) PlayAnim("Run");
  playingIdle = false;
  ClampHeight(kGroundChaseCeiling);
}

void FetchObject::ChaseFrisbee(platform::Transform& toy) {
  const glm::vec3 frisbee = toy.position();
  Face({frisbee.x, frisbee.y / kFrisbeeLookDivisor, frisbee.z});
  playingIdle = false;
  const glm::vec3 at = transform().position();
  const float dy = std::abs(frisbee.y - at.y);
  // To the side across the whole lawn, depth too: a frisbee straight ahead but
  // far off is no more in reach than one far to the left.
  const float dx = glm::length(glm::vec2(frisbee.x - at.x, frisbee.z - at.z));
  if (dy > kJumpLowest && dy < kJumpHighest && dx <= kJumpSide) {
    // One jump per entry into the window, from the ground, for a frisbee on
    // its way down: one still climbing away from the hand is out of any reach.
    if (!isJumpingSetupDone && !airborne && Falling(toy)) JumpFor(frisbee);
  } else {
    if (!airborne) PlayAnim("Run");
    isJumpingSetupDone = false;
  }
  RunTowards(GroundPoint(frisbee));
  ClampHeight(kFrisbeeChaseCeiling);
}

void FetchObject::JumpFor(glm::vec3 frisbee) {
  platform::Rigidbody* body = rBody.get();
  if (body == nullptr) return;
  body->SetUseGravity(true);
  body->SetIsKinematic(false);
  body->SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
  body->SetVelocity(glm::vec3(0.0f));
  const float push = speed * kJumpForcePerSpeed * static_cast<float>(platform::Time::fixedDeltaTime());
  // Up at the frisbee, where it will be by the time the puppy gets there: a
  // push away from it would only press the puppy into the lawn, and one at
  // where it is now would come up behind a frisbee sailing on.
  const glm::vec3 at = transform().position();
  const float reachTime = glm::distance(frisbee, at) * body->mass() / push;
  glm::vec3 meet = frisbee + FlightOf(*objectTransform) * reachTime;
  // A frisbee dropping fast is met on its way down, still above the puppy.
  meet.y = std::max(meet.y, at.y + kLowestMeeting);
  const glm::vec3 way = meet - at;
  const glm::vec3 towards = glm::length(way) > 0.0f ? glm::normalize(way) : glm::vec3(0.0f, 1.0f, 0.0f);
  body->AddForce(towards * push, platform::ForceMode::Impulse);
  PlayAnim("Jump");
  isJumpingSetupDone = true;
  airborne = true;
  ++jumps;
}

glm::vec3 FetchObject::FlightOf(const platform::Transform& toy) {
  const platform::Rigidbody* body = toy.gameObject().GetComponent<platform::Rigidbody>();
  return body != nullptr ? body->velocity() : glm::vec3(0.0f);
}

bool FetchObject::Falling(const platform::Transform& toy) { return FlightOf(toy).y <= 0.0f; }

void FetchObject::ClampHeight(float ceiling) {
  glm::vec3 local = transform().localPosition();
  local.y = std::clamp(local.y, 0.0f, ceiling);
  transform().SetLocalPosition(local);
  if (!airborne || local.y > kLandingHeight) return;
  const platform::Rigidbody* body = rBody.get();
  if (body == nullptr || body->velocity().y <= kLandingRise) Land();
}

void FetchObject::Land() {
  airborne = false;
  platform::Rigidbody* body = rBody.get();
  if (body != nullptr) {
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
  }
  glm::vec3 local = transform().localPosition();
  local.y = 0.0f;
  transform().SetLocalPosition(local);
  if (Carrying()) HoldStill();
  // Back on its feet: the next jump starts from a crouch, not from the end of this one.
  PlayAnim("Run");
}

void FetchObject::HoldStill() {
  platform::Rigidbody* body = rBody.get();
  if (body == nullptr) return;
  body->SetConstraints(platform::RigidbodyConstraints::FreezeAll);
  body->SetIsKinematic(true);
}

void FetchObject::GoBackToStart() {
  RunTowards(startPosition);
  Face(startPosition);
  if (!airborne) PlayAnim("Run");
  playingIdle = false;
  if (airborne) ClampHeight(kFrisbeeChaseCeiling);
}

bool FetchObject::AtStart() const { return glm::distance(transform().position(), startPosition) < kSamePlace; }

void FetchObject::Arrive() {
  playingIdle = true;
  PlayAnim("Idle");
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  PutBallOnGround();
}

void FetchObject::Catch(const platform::Contact& contact) {
  if (contact.otherTag != kPlayObjectTag) return;
  ObjectThrow* thrower = Thrower();
  const platform::Transform* toy = objectTransform.get();
  const platform::GameObject* other = contact.other.get();
  // Only the toy in play, while it is being chased: not a toy already in the mouth or lying dropped.
  if (thrower == nullptr || toy == nullptr || other == nullptr || &other->transform() != toy ||
      !thrower->allowFollowingObject || Carrying())
    return;
  ++catches;
  if (thrower->currentItem) {
    if (PlayerController* puppy = playerController.get())
      puppy->AddExperience(*thrower->currentItem, thrower->currentItem->progressFillAmount);
  } else {
    platform::log::Warning("FetchObject: the toy has no store item, so the catch pays nothing.");
  }
  if (PuppyHome* home = PuppyHome::instance.get()) home->LogActivityAction(PrefStrings::PlayID);
  thrower->allowRotating = false;
  thrower->allowFollowingObject = false;
  MovePlayObjectToMouth();
  if (AudioController* sounds = AudioController::instance.get())
    sounds->PlaySound(SoundType::AcitivityBallPickup, kSceneVolume, false, false);
  // Caught in the air, the puppy comes down before it turns for home.
  if (airborne) return;
  glm::vec3 local = transform().localPosition();
  local.y = 0.0f;
  transform().SetLocalPosition(local);
  HoldStill();
}


