#pragma once
// A perspective view of the world from its object's Transform: the camera
// looks along the object's forward (+Z) with its up as the screen's up. Screen
// points are pixels with the origin at the bottom left and y up; depths are
// world distances along the camera's forward. The maths needs no GL, so
// headless code and tests use it as the renderer does.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first active, enabled camera tagged MainCamera, else the first active,
  // enabled camera, in creation order; nullptr when there is none.
  static Camera* main();

  // Vertical, in degrees; values outside (0, 180) are refused with a log line.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  // Needs 0 < near < far; anything else is refused with a log line.
  void SetClipPlanes(float nearPlane, float farPlane);
  glm::vec4 clearColor() const { return clearColor_; }
  void SetClearColor(glm::vec4 color) { clearColor_ = color; }
  // What a frame starts from: the clear colour, or the colour something drew
  // under the world (only depth is cleared), or colour and depth both kept
  // (a camera feed that drew the real room's depth too).
  enum class ClearFlags { SolidColor, Depth, Nothing };
  ClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }

  // For a screen of `screenPixels` (both sides at least one pixel); the
  // overloads without it use Canvas::screenSize().
  float aspect(glm::vec2 screenPixels) const;
  glm::mat4 projectionMatrix(glm::vec2 screenPixels) const;
  glm::mat4 projectionMatrix() const;
  // World to view space, where the camera looks down -Z as GL expects.
  glm::mat4 viewMatrix() const;

  // From the near plane through the pixel.
  Ray ScreenPointToRay(glm::vec2 screenPixels) const;
  Ray ScreenPointToRay(glm::vec2 screenPixels, glm::vec2 screenSize) const;
  // x, y in pixels, z the depth in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screenPixelsAndDepth) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screenPixelsAndDepth, glm::vec2 screenSize) const;
  // x, y in pixels, z the depth; a negative depth means the point is behind the camera.
  glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint, glm::vec2 screenSize) const;

 private:
  // The camera-space offset, at depth 1, of the line through a pixel.
  glm::vec3 LineThrough(glm::vec2 screenPixels, glm::vec2 screenSize) const;
  float HalfHeightAtUnitDepth() const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  glm::vec4 clearColor_{0.78f, 0.88f, 0.95f, 1.0f};
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
};

}  // namespace platform
