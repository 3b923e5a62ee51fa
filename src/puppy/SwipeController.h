#pragma once
// Recognises swipes of the mouse or the first finger in four directions: a
// drag longer than 125 pixels is one swipe, and the drag then starts afresh.

#include "platform/engine/Component.h"
#include "puppy/SwipeEvent.h"
#include "puppy/TapEvent.h"

#include <glm/vec2.hpp>

class SwipeController : public platform::Component {
 public:
  static constexpr float kSwipeLength = 125.0f;

  SwipeEvent Swipe;
  TapEvent OnDoubleTap;

  glm::vec2 SwipeDelta() const { return swipeDelta; }
  // The direction of a drag vector that is long enough; a diagonal one counts as vertical.
  static SwipeDirection DirectionOf(glm::vec2 delta);

 protected:
  void Update() override;

 private:
  void TrackMouse();
  void TrackTouch();
  void MeasureDrag();
  void Reset();

  bool isDraging = false;
  glm::vec2 startTouch{0.0f};
  glm::vec2 swipeDelta{0.0f};
};
