#include "puppy/ObjectThrow.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "puppy/FetchObject.h"
#include "puppy/PlayerController.h"
#include "puppy/PuppyHome.h"
#include "sound/AudioController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Shares of the screen's height: where the waiting toy is when no camera says,
// and how high a throw without a flick aims, as a flick up the lawn would.
constexpr float kToyHeldAt = 0.3f;
constexpr float kAimHeight = 0.83f;

float DeltaTime() { return static_cast<float>(platform::Time::deltaTime()); }

// The camera's turn about the vertical alone: the throw keeps the camera's heading but not its look down at the lawn.
glm::quat Heading(const platform::Transform& camera) {
  const glm::vec3 forward = camera.forward();
  return glm::angleAxis(std::atan2(forward.x, forward.z), kUp);
}

bool Outside(glm::vec3 at, const ObjectThrow::PlayArea& area) {
  return glm::any(glm::lessThan(at, area.min)) || glm::any(glm::greaterThan(at, area.max));
}

}  // namespace

void ObjectThrow::Start() {
  Fetch();
  if (platform::Camera* main = platform::Camera::main()) cam = main;
  LastTimeChanged = static_cast<float>(platform::Time::time());
}

FetchObject* ObjectThrow::Fetch() {
  if (!fetchObject)
    if (const PlayerController* puppy = PlayerController::instance.get()) fetchObject = puppy->fetchObject;
  return fetchObject.get();
}

bool ObjectThrow::Fetchable() const {
  return currentType && *currentType != ObjectType::Ball && *currentType != ObjectType::BallPlay;
}

bool ObjectThrow::Catching() {
  const FetchObject* fetch = Fetch();
  return fetch != nullptr && fetch->catchingObject;
}

void ObjectThrow::OnEnable() {
  if (FetchObject* fetch = Fetch()) fetch->SetEnabled(true);
  playGame = true;
  // Back from the store or another room: the toy waits again where the player left it to be thrown.
  if (playObject && !Catching()) ShowWaitingToy();
}

void ObjectThrow::OnDisable() {
  if (platform::GameObject* toy = playObject.get()) toy->SetActive(false);
  FetchObject* fetch = Fetch();
  if (fetch != nullptr) fetch->catchingObject = false;
  allowRotating = false;
  if (fetch != nullptr) fetch->SetEnabled(false);
  fingerDown = mouseDown = keyDown = pressAccepted = false;
}

void ObjectThrow::SetObject(int index, const ItemAssetInfo* item) {
  if (!canPlay) {
    playGame = false;
    return;
  }
  FetchObject* fetch = Fetch();
  if (fetch != nullptr) fetch->catchingObject = false;
  if (platform::GameObject* ball = bigBall.get()) ball->SetActive(false);
  if (platform::GameObject* previous = playObject.get()) {
    previous->SetActive(false);
    playGame = false;
    if (fetch != nullptr) fetch->catchingObject = false;
    allowRotating = false;
    allowFollowingObject = false;
  }
  if (index < 0 || index >= static_cast<int>(Objects.size())) {
    platform::log::Error("ObjectThrow::SetObject: there is no toy " + std::to_string(index) + " among the " +
                         std::to_string(Objects.size()) + " of the playground; the toy list must follow the store's Play items.");
    return;
  }
  const Object& toy = Objects[static_cast<std::size_t>(index)];
  if (platform::GameObject* object = toy.obj.get()) {
    isFrisbee = false;
    playObject = object;
    objectRbody = object->GetComponent<platform::Rigidbody>();
    objectCollider = object->GetComponent<platform::Collider>();
    maxObjectSpeed = toy.speed;
    currentType = toy.objectType;
    switch (toy.objectType) {
      case ObjectType::Stick:
      case ObjectType::BallFetch:
      case ObjectType::Frisbee: {
        const bool frisbee = toy.objectType == ObjectType::Frisbee;
        if (fetch != nullptr) {
          fetch->PlayIdle();
          fetch->Bind(*this, object->transform(), toy.localPositionInPetMouth, toy.localRotationTnPetMouth, frisbee);
          fetch->SetEnabled(true);
        }
        spawnPoint = frisbee ? spawnPointFrisbee : spawnPointFetch;
        allowRotating = true;
        isFrisbee = frisbee;
        break;
      }
      case ObjectType::Ball:
      case ObjectType::BallPlay:
        // Not fetched: the puppy must not run after the toy it last fetched.
        if (fetch != nullptr) fetch->Unbind();
        // Chosen before any fetchable toy it would have nowhere to start from.
        if (!spawnPoint) spawnPoint = spawnPointFetch;
        break;
    }
    LastTimeChanged = static_cast<float>(platform::Time::time());
    playGame = true;
    ShowWaitingToy();
  }
  if (item == nullptr) return;
  currentItem = *item;
  if (UserInfo::instance) UserInfo::Instance().lastSelectedPlayId = item->itemName;
}

void ObjectThrow::ShowWaitingToy() {
  platform::GameObject* toy = playObject.get();
  if (toy == nullptr) return;
  platform::Tween::Kill(toy->transform());
  toy->transform().SetParent(&transform(), false);
  toy->transform().SetLocalPosition(glm::vec3(0.0f));
  toy->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  toy->SetActive(true);
  DisableObjectPhysics();
}

void ObjectThrow::Update() {
  KeepToyInPlay();
  const bool accepting = playGame && canPlay && !Catching() && objectRbody;
  // A throw held on a key or a button owns the throw until it is let go, as a finger would: the mouse that
  // pressed the button is not also a flick.
  const bool pressing = keyDown || ReadFlick();
  if (!accepting) return;
  if (gainSpeed && pressing) flickTimer += kFlickRate * DeltaTime();
  const platform::GameObject* toy = playObject.get();
  if (toy != nullptr && toy->activeInHierarchy() && allowRotating) Rotate();
}

bool ObjectThrow::ReadFlick() {
  // A finger on a touch screen reaches us twice, as a touch and again as the
  // mouse; while a finger is down, or in a frame that has touches, the mouse
  // is that echo and is not read, so a finger never flicks twice.
  if (platform::Input::touchCount() > 0 || fingerDown) return ReadTouches();
  return ReadMouse();
}

bool ObjectThrow::ReadTouches() {
  bool pressing = fingerDown;
  for (int i = 0; i < platform::Input::touchCount(); ++i) {
    const platform::Touch touch = platform::Input::GetTouch(i);
    if (!fingerDown) {
      if (touch.phase != platform::TouchPhase::Began) continue;
      fingerDown = true;
      fingerId = touch.fingerId;
      pressing = true;
      Press(touch.position);
      continue;
    }
    // Only the finger that began the flick counts; a second one is ignored.
    if (touch.fingerId != fingerId) continue;
    if (touch.phase == platform::TouchPhase::Ended) {
      fingerDown = false;
      Release(touch.position);
    } else if (touch.phase == platform::TouchPhase::Canceled) {
      fingerDown = false;
      pressAccepted = false;
    }
  }
  return pressing;
}

bool ObjectThrow::ReadMouse() {
  bool pressing = mouseDown;
  if (platform::Input::GetMouseButtonDown(0)) {
    mouseDown = true;
    pressing = true;
    Press(platform::Input::mousePosition());
  }
  if (platform::Input::GetMouseButtonUp(0) && mouseDown) {
    mouseDown = false;
    Release(platform::Input::mousePosition());
  }
  return pressing;
}

void ObjectThrow::PressThrow() {
  if (keyDown || mouseDown || fingerDown) return;
  keyDown = true;
  Press(WaitingToyOnScreen());
}

void ObjectThrow::ReleaseThrow() {
  if (!keyDown) return;
  keyDown = false;
  Release(StraightAhead(startTouch));
}

glm::vec2 ObjectThrow::WaitingToyOnScreen() const {
  const glm::vec2 screen = platform::Canvas::screenSize();
  const platform::Camera* camera = cam ? cam.get() : platform::Camera::main();
  if (camera == nullptr) return {screen.x * 0.5f, screen.y * kToyHeldAt};
  const glm::vec3 seen = camera->WorldToScreenPoint(transform().position());
  if (seen.z <= 0) return {screen.x * 0.5f, screen.y * kToyHeldAt};
  return glm::vec2(seen);
}

glm::vec2 ObjectThrow::StraightAhead(glm::vec2 from) {
  return {from.x, platform::Canvas::screenSize().y * kAimHeight};
}

void ObjectThrow::Press(glm::vec2 at) {
  // A press on a button or panel belongs to the interface, and one made while
  // the puppy fetches must not throw when it is let go after the fetch.
  pressAccepted = playGame && canPlay && !Catching() && objectRbody && !platform::EventSystem::OverInterface(at);
  if (!pressAccepted) return;
  startTouch = at;
  gainSpeed = true;
}

void ObjectThrow::Release(glm::vec2 at) {
  if (!pressAccepted) return;
  pressAccepted = false;
  if (!playGame || !canPlay || Catching() || !objectRbody) return;
  endTouch = at;
  Throw(glm::distance(startTouch, endTouch));
}

void ObjectThrow::Throw(float swipdistance) {
  if (swipdistance <= minSwipDist) return;
  platform::GameObject* toy = playObject.get();
  platform::Rigidbody* body = objectRbody.get();
  const platform::Transform* spawn = spawnPoint.get();
  if (toy == nullptr || body == nullptr || spawn == nullptr) {
    platform::log::Warning("ObjectThrow::Throw: no toy, toy body or spawn point to throw from; choose a toy first.");
    return;
  }
  if (AudioController* sounds = AudioController::instance.get()) sounds->PlaySound(SoundType::AcitivityBallThrow, 1, true, false);
  FetchObject* fetch = Fetch();
  if (fetch != nullptr) fetch->SetStartPosition();

  platform::Tween::Kill(toy->transform());
  toy->SetActive(true);
  toy->transform().SetParent(nullptr);
  // The camera may still be on its way into the playground; the toy starts inside it all the same.
  toy->transform().SetPosition(glm::clamp(spawn->position(), playArea.min, playArea.max));
  toy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  Speeds();
  MoveAngle();
  if (platform::Collider* collider = objectCollider.get()) collider->SetEnabled(true);
  body->SetUseGravity(true);
  body->SetVelocity(glm::vec3(0.0f));
  body->SetAngularVelocity(glm::vec3(0.0f));
  const float forward = isFrisbee ? objectSpeed / kFrisbeeForwardDivisor : objectSpeed;
  const glm::vec3 force{angle.x * objectSpeed, angle.y * objectSpeed, angle.z * forward};
  // The push of one physics step, given at once: a body rebuilt before that
  // step (its collider has just come back) would otherwise lose it.
  body->AddForce(force * static_cast<float>(platform::Time::fixedDeltaTime()), platform::ForceMode::Impulse);
  stillFor = 0;

  allowFollowingObject = true;
  if (fetch != nullptr && Fetchable()) fetch->catchingObject = true;

  if (PuppyHome* home = PuppyHome::instance.get()) home->ToyThrown();
}

float ObjectThrow::Speeds() {
  gainSpeed = false;
  flickerLength = kFlickerLength;
  objectSpeed = SpeedFor(flickTimer, maxObjectSpeed);
  flickTimer = kRestingFlickTimer;
  return objectSpeed;
}

float ObjectThrow::SpeedFor(float timer, float limit) {
  // Held for about 4.45 s the factor below would divide by zero and then throw
  // backwards; a hold that long throws at the toy's speed limit instead.
  const float velocity = kFlickerLength / (kFlickerLength - std::min(std::max(timer, 0.0f), kLongestFlick));
  float raw = velocity * 25;
  raw += -1.7f * raw;
  return raw <= -limit ? -limit : raw;
}

float ObjectThrow::ThrowPower() const {
  const float weakest = -SpeedFor(kRestingFlickTimer, maxObjectSpeed);
  const float now = -SpeedFor(flickTimer, maxObjectSpeed);
  if (maxObjectSpeed <= weakest) return 1;
  return std::clamp((now - weakest) / (maxObjectSpeed - weakest), 0.0f, 1.0f);
}

void ObjectThrow::MoveAngle() {
  if (!cam) cam = platform::Camera::main();
  const platform::Camera* camera = cam.get();
  if (camera == nullptr) {
    platform::log::Warning("ObjectThrow::MoveAngle: there is no main camera to aim through; the toy goes straight ahead.");
    angle = glm::vec3(0.0f, 0.0f, -kAimDepth);
    return;
  }
  // A point far behind the camera, on the line through the flick's end: with
  // the throw's negative speed it pushes the toy out along that line.
  const glm::vec3 point =
      camera->ScreenToWorldPoint({endTouch.x, endTouch.y + kAimLift, camera->nearClipPlane() - kAimDepth});
  const platform::Transform& view = camera->transform();
  // From the camera, not the world's origin, and without its look down: the
  // rooms stand away from the origin and the camera looks down at the lawn,
  // so the line alone would throw every toy into the grass at the player's feet.
  const glm::vec3 fromCamera = glm::inverse(view.rotation()) * (point - view.position());
  angle = Heading(view) * fromCamera;
}

void ObjectThrow::Rotate() {
  platform::GameObject* toy = playObject.get();
  if (toy == nullptr) return;
  const glm::quat turn = glm::angleAxis(glm::radians(maxObjectSpeed * DeltaTime()), kUp);
  const glm::vec3 pivot = transform().position();
  platform::Transform& t = toy->transform();
  t.SetPosition(pivot + turn * (t.position() - pivot));
  t.SetRotation(turn * t.rotation());
}

void ObjectThrow::DisableObjectPhysics() {
  platform::GameObject* toy = playObject.get();
  platform::Rigidbody* body = objectRbody.get();
  if (body != nullptr) {
    // A toy that is not out has no body to stop; its settings keep for when it is.
    if (toy != nullptr && toy->activeInHierarchy()) {
      body->SetVelocity(glm::vec3(0.0f));
      body->SetAngularVelocity(glm::vec3(0.0f));
    }
    body->SetUseGravity(false);
  }
  if (platform::Collider* collider = objectCollider.get()) collider->SetEnabled(false);
}

void ObjectThrow::LetToyRest() {
  if (platform::Collider* collider = objectCollider.get()) collider->SetEnabled(true);
  if (platform::Rigidbody* body = objectRbody.get()) body->SetUseGravity(true);
}

void ObjectThrow::KeepToyInPlay() {
  platform::GameObject* toy = playObject.get();
  const platform::Rigidbody* body = objectRbody.get();
  if (toy == nullptr || body == nullptr || !toy->activeInHierarchy() || !allowFollowingObject ||
      toy->transform().parent() != nullptr) {
    stillFor = 0;
    return;
  }
  const glm::vec3 at = toy->transform().position();
  if (Outside(at, playArea)) {
    PutWithinReach(glm::clamp(at, playArea.min, playArea.max));
    return;
  }
  // Only a toy the puppy runs after needs to be within its reach.
  if (!Fetchable()) return;
  stillFor = glm::length(body->velocity()) < kRestingSpeed ? stillFor + DeltaTime() : 0.0f;
  if (stillFor < restBeforeReturn) return;
  const FetchObject* fetch = Fetch();
  glm::vec3 reach = at;
  if (fetch != nullptr) {
    const platform::Transform& puppy = fetch->transform();
    reach = puppy.position() + puppy.forward() * kReachAhead + glm::vec3(0.0f, kReachDrop, 0.0f);
  }
  PutWithinReach(glm::clamp(reach, playArea.min, playArea.max));
}

void ObjectThrow::PutWithinReach(glm::vec3 at) {
  platform::GameObject* toy = playObject.get();
  platform::Rigidbody* body = objectRbody.get();
  if (toy == nullptr || body == nullptr) return;
  toy->transform().SetPosition(at);
  body->SetVelocity(glm::vec3(0.0f));
  body->SetAngularVelocity(glm::vec3(0.0f));
  stillFor = 0;
  ++returnsToReach;
  platform::log::Info("ObjectThrow: the " + toy->name() + " was out of the puppy's reach and is back in play.");
}
