/*
 * Turns mouse, touch and key input into an eye point, a yaw and a pitch in degrees, and writes
 * them to the object's transform. While a session is current, a frame first turns the view, then
 * walks along the new yaw, then lets Keep pull the result back within the room's limits, and last
 * lets Place write it out. Teleport ends with the same two steps, and Awake uses it to take the
 * room's start pose. An enabled pose puts itself in one shared reference, which Current reads.
 */
#include "platform/ar/ArCameraPose.h"

#include "platform/ar/ArRoom.h"
#include "platform/ar/ArSession.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kLowestPitch = -85.0f;
constexpr float kHighestPitch = 70.0f;
// How close to a wall, the floor or the ceiling the phone may come.
constexpr float kWallMargin = 0.25f;
constexpr float kLowestEye = 0.2f;

float Axis(KeyCode positive, KeyCode negative) {
  return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}

bool LookButtonHeld() { return Input::GetMouseButton(1) || Input::GetMouseButton(2); }

// One slot for the whole program: the pose enabled last takes it.
Ref<ArCameraPose>& Live() {
  static Ref<ArCameraPose> pose;
  return pose;
}

}  // namespace

ArCameraPose* ArCameraPose::Current() {
  ArCameraPose* pose = Live().get();
  return pose != nullptr && pose->isActiveAndEnabled() ? pose : nullptr;
}

void ArCameraPose::OnEnable() { Live() = *this; }

void ArCameraPose::OnDisable() {
  // Clears the slot only if this pose still holds it, so disabling an older pose leaves a newer
  // one in place.
  if (Live().get() == this) Live() = nullptr;
}

void ArCameraPose::Awake() {
  const ArRoom& room = SimulatedRoom();
  Teleport(room.startEye, room.startYaw, room.startPitch);
}

void ArCameraPose::Teleport(glm::vec3 eye, float yawDegrees, float pitchDegrees) {
  eye_ = eye;
  yaw_ = yawDegrees;
  pitch_ = pitchDegrees;
  Keep();
  Place();
}

void ArCameraPose::Update() {
  if (ArSession::Current() == nullptr) return;
  const float dt = static_cast<float>(Time::deltaTime());
  const glm::vec2 mouse = Input::mousePosition();
  if (LookButtonHeld()) {
    // The first frame of a drag only notes where the mouse is; turning at once would make the view
    // jump by the distance from the last drag.
    if (looking_) Look(mouse - lastMouse_);
    looking_ = true;
    lastMouse_ = mouse;
  } else {
    looking_ = false;
  }
  if (Input::touchCount() == 2) {
    const glm::vec2 fingers = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
    if (twoFingers_) Look(fingers - lastFingers_);
    twoFingers_ = true;
    lastFingers_ = fingers;
  } else {
    twoFingers_ = false;
  }
  yaw_ += Axis(KeyCode::RightArrow, KeyCode::LeftArrow) * turnDegreesPerSecond * dt;
  pitch_ += Axis(KeyCode::UpArrow, KeyCode::DownArrow) * turnDegreesPerSecond * dt;
  Walk(dt);
  Keep();
  Place();
}

// The view follows the hand: a drag to the right turns it right, a drag up tilts it up.
void ArCameraPose::Look(glm::vec2 screenDelta) {
  // On a screen 1000 pixels high, 70 degrees per screen gives 0.07 degrees a pixel. The lower
  // bound of 1 avoids dividing by a height of zero.
  const float perPixel = dragDegreesPerScreen / std::max(1.0f, Canvas::screenSize().y);
  yaw_ += screenDelta.x * perPixel;
  pitch_ += screenDelta.y * perPixel;
}

void ArCameraPose::Walk(float dt) {
  const float yaw = glm::radians(yaw_);
  // Yaw 0 faces +Z and yaw 90 faces +X. Pitch is left out, so W and S keep the eye level even when
  // the phone looks down.
  const glm::vec3 ahead{std::sin(yaw), 0.0f, std::cos(yaw)};
  const glm::vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
  const float step = walkMetresPerSecond * dt;
  eye_ += ahead * (Axis(KeyCode::W, KeyCode::S) * step) + right * (Axis(KeyCode::D, KeyCode::A) * step);
  eye_.y += Axis(KeyCode::E, KeyCode::Q) * step;
  const float notches = Input::mouseScrollDelta();
  // Place has not run yet, so this is the forward direction written last, pitch included.
  if (notches != 0.0f) eye_ += transform().forward() * (notches * metresPerWheelNotch);
}

void ArCameraPose::Keep() {
  const ArRoom& room = SimulatedRoom();
  pitch_ = std::clamp(pitch_, kLowestPitch, kHighestPitch);
  // Keeps the sign: 370 becomes 10 and -370 becomes -10.
  yaw_ = std::fmod(yaw_, 360.0f);
  const glm::vec3 low = room.min + glm::vec3(kWallMargin, kLowestEye, kWallMargin);
  const glm::vec3 high = room.max - glm::vec3(kWallMargin);
  eye_ = glm::clamp(eye_, low, high);
  // Over the table the phone stays above its top, as it could not pass through it.
  const glm::vec3 tableLow = room.tableMin - glm::vec3(0.1f, 0.0f, 0.1f);
  const glm::vec3 tableHigh = room.tableMax + glm::vec3(0.1f, 0.0f, 0.1f);
  if (eye_.x > tableLow.x && eye_.x < tableHigh.x && eye_.z > tableLow.z && eye_.z < tableHigh.z)
    eye_.y = std::max(eye_.y, room.tableMax.y + 0.1f);
}

void ArCameraPose::Place() {
  // A positive turn about X tips +Z downwards, so pitch is negated to make positive look up. Pitch
  // applies before yaw, which keeps the horizon level.
  const glm::quat turn = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0));
  transform().SetPosition(eye_);
  transform().SetRotation(turn);
}

}  // namespace platform
