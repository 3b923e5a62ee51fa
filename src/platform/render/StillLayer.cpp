/*
 * Projects boxes to pixel ranges and steps through the life of a stored picture, one Next per
 * drawn frame. The caller carries out the plan and answers a Fill with Filled, or with Refuse if
 * it failed, since Next already records the target as existing when it plans the Fill. A held
 * picture outlives changes of view until the target is released, refilled or refused.
 */
#include "platform/render/StillLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

void PixelBox::Add(const PixelBox& other) {
  if (other.empty()) return;
  // An empty box must not take part in the minimum: joining a default box at 0,0 with one from 300
  // to 400 would otherwise stretch it to the corner.
  if (empty()) {
    *this = other;
    return;
  }
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

PixelBox CoveredPixels(const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 low, glm::vec3 high,
                       glm::ivec2 screen) {
  const PixelBox whole{glm::ivec2(0), screen};
  const glm::mat4 toClip = viewProjection * model;
  glm::vec2 least(std::numeric_limits<float>::max());
  glm::vec2 most(std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 at{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
    const glm::vec4 clip = toClip * glm::vec4(at, 1.0f);
    // Written as a negation so that a NaN also gives the whole screen.
    if (!(clip.w > 1e-5f)) return whole;
    const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(screen);
    least = glm::min(least, pixel);
    most = glm::max(most, pixel);
  }
  // Beyond a few screens either way the box is off the screen, and the numbers stay well inside an int.
  const glm::vec2 reach = glm::vec2(screen) * 4.0f;
  least = glm::clamp(least, -reach, reach);
  most = glm::clamp(most, -reach, reach);
  PixelBox box{glm::ivec2(glm::floor(least)) - 1, glm::ivec2(glm::ceil(most)) + 1};
  box.min = glm::clamp(box.min, glm::ivec2(0), screen);
  box.max = glm::clamp(box.max, glm::ivec2(0), screen);
  return box.empty() ? PixelBox{} : box;
}

StillLayer::Plan StillLayer::Next(const StillView& view) {
  Plan plan;
  sameFrames_ = view == last_ ? sameFrames_ + 1 : 0;
  last_ = view;
  // Another scene's camera, or a resized window: the old picture would be wrong and its size too.
  if (hasTarget_ && (!allowed_ || view.camera != targetCamera_ || view.screen != targetScreen_)) {
    plan.release = true;
    hasTarget_ = false;
    held_ = false;
  }
  if (refused_ || !allowed_ || !view.solidClear || view.groups.empty()) return plan;
  if (held_ && view == heldView_) {
    plan.step = Step::Copy;
    return plan;
  }
  // sameFrames_ is 0 on a view's first frame, so a first target is planned on the 31st equal frame
  // and a refill on the 3rd.
  if (sameFrames_ < (hasTarget_ ? kRedrawAfterFrames : kMakeAfterFrames)) return plan;
  plan.step = Step::Fill;
  hasTarget_ = true;
  targetCamera_ = view.camera;
  targetScreen_ = view.screen;
  return plan;
}

void StillLayer::Filled() {
  held_ = true;
  heldView_ = last_;
}

void StillLayer::Refuse() {
  refused_ = true;
  held_ = false;
  hasTarget_ = false;
}

StillLayer::Plan StillLayer::Leave() {
  Plan plan;
  plan.release = hasTarget_;
  hasTarget_ = false;
  held_ = false;
  sameFrames_ = 0;
  last_ = StillView{};
  return plan;
}

}  // namespace platform
