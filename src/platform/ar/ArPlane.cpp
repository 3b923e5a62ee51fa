/*
 * Keeps three rectangles in X and Z: the first patch, the whole surface, and the current outline
 * blended between them by age. Track sets the first two and must run before the plane means
 * anything; Update then ages the plane, and Grow moves the outline and the object together.
 */
#include "platform/ar/ArPlane.h"

#include "platform/ar/ArRoom.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <utility>

namespace platform {

void ArPlane::Track(std::string trackableId, const ArSurface& surface) {
  trackableId_ = std::move(trackableId);
  classification_ = surface.kind;
  height_ = surface.center.y;
  const glm::vec2 middle{surface.center.x, surface.center.z};
  fullMin_ = middle - surface.size * 0.5f;
  fullMax_ = middle + surface.size * 0.5f;
  // Half the size of the first patch: a floor of 4.1 by 3.8 starts as 1.435 by 1.33.
  const glm::vec2 half = surface.size * (kFirstShare * 0.5f);
  // The first patch lies around the seed but never outside the surface.
  const glm::vec2 seed = glm::clamp(surface.seed, fullMin_ + half, fullMax_ - half);
  firstMin_ = seed - half;
  firstMax_ = seed + half;
  age_ = 0.0f;
  Grow();
}

void ArPlane::Update() {
  if (age_ >= kGrowSeconds) return;
  // Stopping exactly at kGrowSeconds makes the last blend land on the full outline, and age()
  // stays there afterwards.
  age_ = std::min(kGrowSeconds, age_ + static_cast<float>(Time::deltaTime()));
  Grow();
}

// Fast at first and settling at the end, as more and more of the surface is already known.
void ArPlane::Grow() {
  const float t = age_ / kGrowSeconds;
  // Halfway through, t is 0.5 and eased is already 1 - 0.125 = 0.875.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  min_ = glm::mix(firstMin_, fullMin_, eased);
  max_ = glm::mix(firstMax_, fullMax_, eased);
  const glm::vec2 middle = (min_ + max_) * 0.5f;
  transform().SetPosition({middle.x, height_, middle.y});
}

glm::vec3 ArPlane::center() const {
  const glm::vec2 middle = (min_ + max_) * 0.5f;
  return {middle.x, height_, middle.y};
}

bool ArPlane::Contains(glm::vec2 xz) const {
  return xz.x >= min_.x && xz.x <= max_.x && xz.y >= min_.y && xz.y <= max_.y;
}

std::array<glm::vec3, 4> ArPlane::boundary() const {
  return {glm::vec3(min_.x, height_, min_.y), glm::vec3(max_.x, height_, min_.y), glm::vec3(max_.x, height_, max_.y),
          glm::vec3(min_.x, height_, max_.y)};
}

}  // namespace platform
