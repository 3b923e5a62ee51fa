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

RoomCamera::Pose RoomCamera::Framing(const View& view, float fieldOfViewDegrees, float aspect) const {
  const platform::GameObject* room = view.room.get();
  const glm::vec3 origin = room != nullptr ? room->transform().position() : glm::vec3(0.0f);
  const glm::vec3 focus = origin + view.focusOffset;
  const float halfTan = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
  const float safeAspect = std::max(aspect, 0.1f);
  // Far enough back that both the height and the width fit.
  const float distance = std::max(view.extent.y * 0.5f / halfTan, view.extent.x * 0.5f / (halfTan * safeAspect));
  const float pitch = glm::radians(pitchDegrees);
  const glm::vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
  return {focus - forward * distance, focus};
}

bool RoomCamera::Target(Pose& target) const {
  const platform::Camera* camera = GetComponent<platform::Camera>();
  const View* view = ShownView();
  if (camera == nullptr || view == nullptr) return false;
  const glm::vec2 screen = platform::Canvas::screenSize();
  target = Framing(*view, camera->fieldOfView(), screen.x / std::max(screen.y, 1.0f));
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
}

void RoomCamera::LateUpdate() {
  Pose target;
  if (!Target(target)) return;
  const float blend = 1.0f - std::exp(-easeRate * static_cast<float>(platform::Time::deltaTime()));
  current_.position = glm::mix(current_.position, target.position, blend);
  current_.focus = glm::mix(current_.focus, target.focus, blend);
  Apply(current_);
}

void RoomCamera::Apply(const Pose& pose) {
  transform().SetPosition(pose.position);
  transform().LookAt(pose.focus);
  const View* view = ShownView();
  platform::Camera* camera = GetComponent<platform::Camera>();
  if (view != nullptr && camera != nullptr) camera->SetClearColor(view->backdrop);
}
