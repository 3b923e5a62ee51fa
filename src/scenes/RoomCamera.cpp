#include "scenes/RoomCamera.h"

#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

const RoomCamera::View* RoomCamera::ShownView() const {
  for (const View& view : views) {
    const platform::GameObject* room = view.room.get();
    if (room != nullptr && room->activeInHierarchy()) return &view;
  }
  return nullptr;
}

RoomCamera::Pose RoomCamera::FramingAround(glm::vec3 focus, glm::vec2 extent, float fieldOfViewDegrees,
                                           float aspect) const {
  const float halfTan = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
  const float safeAspect = std::max(aspect, 0.1f);
  // Far enough back that both the height and the width fit.
  const float distance = std::max(extent.y * 0.5f / halfTan, extent.x * 0.5f / (halfTan * safeAspect));
  const float pitch = glm::radians(pitchDegrees);
  const glm::vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
  return {focus - forward * distance, focus};
}

RoomCamera::Pose RoomCamera::Contained(const View& view, Pose pose) {
  const platform::GameObject* room = view.room.get();
  const glm::vec3 origin = room != nullptr ? room->transform().position() : glm::vec3(0.0f);
  const glm::vec3 low = origin + view.roamMin;
  const glm::vec3 high = origin + view.roamMax;
  const glm::vec3 back = pose.position - pose.focus;
  float distance = glm::length(back);
  if (distance <= 0.0f) return pose;
  const glm::vec3 away = back / distance;
  for (int axis = 0; axis < 3; ++axis) {
    // Straight across an axis the line of sight cannot come back in; the sideways shift below does that.
    if (std::abs(away[axis]) < 1e-4f) continue;
    const float limit = away[axis] > 0.0f ? high[axis] : low[axis];
    distance = std::min(distance, std::max(0.0f, (limit - pose.focus[axis]) / away[axis]));
  }
  pose.position = pose.focus + away * distance;
  const glm::vec3 shift = glm::clamp(pose.position, low, high) - pose.position;
  return {pose.position + shift, pose.focus + shift};
}

RoomCamera::Pose RoomCamera::Framing(const View& view, float fieldOfViewDegrees, float aspect) const {
  const platform::GameObject* room = view.room.get();
  const glm::vec3 origin = room != nullptr ? room->transform().position() : glm::vec3(0.0f);
  return Contained(view, FramingAround(origin + view.focusOffset, view.extent, fieldOfViewDegrees, aspect));
}

RoomCamera::Pose RoomCamera::CloseFraming(const View& view, glm::vec3 subject, float fieldOfViewDegrees,
                                          float aspect) const {
  const platform::GameObject* room = view.room.get();
  const glm::vec3 origin = room != nullptr ? room->transform().position() : glm::vec3(0.0f);
  const glm::vec3 roomFocus = origin + view.focusOffset;
  const glm::vec2 slack = glm::max(view.extent - view.closeExtent, glm::vec2(0.0f)) * 0.5f;
  glm::vec3 focus = subject + glm::vec3(0.0f, kPuppyAimHeight, 0.0f);
  focus.x = std::clamp(focus.x, roomFocus.x - slack.x, roomFocus.x + slack.x);
  focus.y = std::clamp(focus.y, roomFocus.y - slack.y, roomFocus.y + slack.y);
  // Depth has no extent of its own; the room's height is the nearest measure of how far it may wander.
  focus.z = std::clamp(focus.z, roomFocus.z - slack.y, roomFocus.z + slack.y);
  return Contained(view, FramingAround(focus, view.closeExtent, fieldOfViewDegrees, aspect));
}

bool RoomCamera::CloseSubject(const View& view, glm::vec3& subject) {
  if (!closeUp || view.closeExtent.x <= 0.0f || view.closeExtent.y <= 0.0f || !closeUp()) return false;
  // The puppy is made after the camera starts, once the player's record is in.
  if (!puppy_)
    if (platform::GameObject* dog = platform::GameObject::FindWithTag(kPuppyTag)) puppy_ = dog->transform();
  const platform::Transform* puppy = puppy_.get();
  const platform::GameObject* room = view.room.get();
  if (puppy == nullptr || room == nullptr) return false;
  subject = puppy->position();
  return glm::distance(subject, room->transform().position()) < kRoomReach;
}

bool RoomCamera::Target(Pose& target) {
  const platform::Camera* camera = GetComponent<platform::Camera>();
  const View* view = ShownView();
  if (camera == nullptr || view == nullptr) return false;
  const glm::vec2 screen = platform::Canvas::screenSize();
  const float aspect = screen.x / std::max(screen.y, 1.0f);
  glm::vec3 subject;
  target = CloseSubject(*view, subject) ? CloseFraming(*view, subject, camera->fieldOfView(), aspect)
                                        : Framing(*view, camera->fieldOfView(), aspect);
  return true;
}

void RoomCamera::Start() {
  if (GetComponent<platform::Camera>() == nullptr) {
    platform::log::Warning("RoomCamera on \"" + gameObject().name() +
                           "\" has no Camera beside it and frames nothing. Add a Camera to the same object.");
    return;
  }
  // The first room is shown at once; easing in from nowhere would look like a glitch.
  if (Target(current_)) Apply(current_);
  shown_ = ShownView();
}

void RoomCamera::LateUpdate() {
  Pose target;
  if (!Target(target)) return;
  const View* shown = ShownView();
  if (shown != shown_) {
    shown_ = shown;
    current_ = target;
    Apply(current_);
    return;
  }
  // The last stretch of an ease is far below a pixel, and floats would carry it on for seconds, or for good where
  // rounding swings between two values: a camera that has arrived stands still, which lets the renderer keep the
  // still rooms' picture instead of drawing them again every frame.
  constexpr float kArrived = 1e-3f;
  if (glm::distance(current_.position, target.position) < kArrived && glm::distance(current_.focus, target.focus) < kArrived) {
    current_ = target;
  } else {
    const float blend = 1.0f - std::exp(-easeRate * static_cast<float>(platform::Time::deltaTime()));
    current_.position = glm::mix(current_.position, target.position, blend);
    current_.focus = glm::mix(current_.focus, target.focus, blend);
  }
  Apply(current_);
}

void RoomCamera::Apply(const Pose& pose) {
  transform().SetPosition(pose.position);
  transform().LookAt(pose.focus);
  const View* view = ShownView();
  platform::Camera* camera = GetComponent<platform::Camera>();
  if (view != nullptr && camera != nullptr) camera->SetClearColor(view->backdrop);
}
