/*
 * Picks the main camera and converts between screen pixels and world space. LineThrough turns a
 * pixel into a camera-space offset at depth 1, which ScreenPointToRay and ScreenToWorldPoint
 * rotate into the world; WorldToScreenPoint runs the same steps backwards. Both directions share
 * the field of view and the size clamp, so a change to one needs its match in the other.
 */
#include "platform/render/Camera.h"

#include "platform/core/Log.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace platform {
namespace {

// Keeps a point on the camera's own plane from dividing by zero.
constexpr float kMinDepth = 1e-6f;

// Keeps the divisions by width and height finite: a 0 by 0 screen counts as 1 by 1, with aspect 1.
glm::vec2 UsableSize(glm::vec2 screenSize) { return glm::max(screenSize, glm::vec2(1.0f)); }

}  // namespace

Camera* Camera::main() {
  Camera* firstEnabled = nullptr;
  for (Camera* camera : Object::FindObjectsOfType<Camera>()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (camera->CompareTag(kMainCameraTag)) return camera;
    // Only remembered, since a tagged camera later in the list still wins.
    if (firstEnabled == nullptr) firstEnabled = camera;
  }
  return firstEnabled;
}

void Camera::SetFieldOfView(float degrees) {
  // Stated as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    log::Warning("Camera: field of view " + std::to_string(degrees) + " refused; it must lie between 0 and 180 degrees");
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  if (!(nearPlane > 0.0f && farPlane > nearPlane && std::isfinite(farPlane))) {
    log::Warning("Camera: clip planes " + std::to_string(nearPlane) + ".." + std::to_string(farPlane) +
                 " refused; they need 0 < near < far");
    return;
  }
  near_ = nearPlane;
  far_ = farPlane;
}

float Camera::aspect(glm::vec2 screenPixels) const {
  const glm::vec2 size = UsableSize(screenPixels);
  return size.x / size.y;
}

glm::mat4 Camera::projectionMatrix(glm::vec2 screenPixels) const {
  return glm::perspective(glm::radians(fieldOfView_), aspect(screenPixels), near_, far_);
}

glm::mat4 Camera::projectionMatrix() const { return projectionMatrix(Canvas::screenSize()); }

glm::mat4 Camera::viewMatrix() const {
  // The game's forward is +Z; GL's view space looks down -Z.
  const glm::mat4 flipForward = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  const glm::mat4 unrotate = glm::mat4_cast(glm::inverse(transform().rotation()));
  // Applies right to left: move the camera to the origin, undo its rotation, then flip z. A point
  // 5 units ahead has z 5 after the second step and -5 after the flip.
  return flipForward * unrotate * glm::translate(glm::mat4(1.0f), -transform().position());
}

float Camera::HalfHeightAtUnitDepth() const { return std::tan(glm::radians(fieldOfView_) * 0.5f); }

glm::vec3 Camera::LineThrough(glm::vec2 screenPixels, glm::vec2 screenSize) const {
  const glm::vec2 size = UsableSize(screenSize);
  // Maps pixels to -1..1. On an 800 by 600 screen, pixel (800, 300) gives (1, 0); at 60 degrees
  // the half height is about 0.577, so the offset is about (0.770, 0, 1).
  const glm::vec2 ndc = screenPixels / size * 2.0f - 1.0f;
  const float halfHeight = HalfHeightAtUnitDepth();
  return {ndc.x * halfHeight * aspect(size), ndc.y * halfHeight, 1.0f};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixels) const { return ScreenPointToRay(screenPixels, Canvas::screenSize()); }

Ray Camera::ScreenPointToRay(glm::vec2 screenPixels, glm::vec2 screenSize) const {
  const glm::vec3 line = transform().rotation() * LineThrough(screenPixels, screenSize);
  // The origin uses the line before it is normalized: its depth is exactly 1, so times near_ it
  // lands on the near plane, where a unit vector would fall short away from the centre.
  return {transform().position() + line * near_, glm::normalize(line)};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPixelsAndDepth) const {
  return ScreenToWorldPoint(screenPixelsAndDepth, Canvas::screenSize());
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPixelsAndDepth, glm::vec2 screenSize) const {
  const glm::vec3 line = LineThrough(glm::vec2(screenPixelsAndDepth), screenSize);
  return transform().position() + transform().rotation() * (line * screenPixelsAndDepth.z);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  return WorldToScreenPoint(worldPoint, Canvas::screenSize());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint, glm::vec2 screenSize) const {
  const glm::vec2 size = UsableSize(screenSize);
  const glm::vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
  // Clamps only the divisor and keeps its sign; the z returned below is the unclamped depth. For a
  // point behind the camera the negative divisor mirrors x and y about the screen's centre, so
  // callers should check z first.
  const float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
  const float halfHeight = HalfHeightAtUnitDepth();
  const glm::vec2 ndc{local.x / (depth * halfHeight * aspect(size)), local.y / (depth * halfHeight)};
  return {(ndc + 1.0f) * 0.5f * size, local.z};
}

}  // namespace platform
