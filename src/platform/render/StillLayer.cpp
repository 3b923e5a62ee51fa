#include "platform/render/StillLayer.h"

namespace platform {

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
