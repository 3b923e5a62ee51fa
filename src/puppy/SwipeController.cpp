/*
 * Turns a held mouse button or first touch into swipe events. Each frame updates the press state,
 * measures the drag from startTouch and compares its length with kSwipeLength.
 */
#include "puppy/SwipeController.h"

#include "platform/input/Input.h"

#include <glm/geometric.hpp>

#include <cmath>

// Equal parts fall through to the vertical case: (30, 30) is Up, (-40, 30) is Left.
SwipeDirection SwipeController::DirectionOf(glm::vec2 delta) {
  if (std::abs(delta.x) > std::abs(delta.y)) return delta.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
  return delta.y < 0 ? SwipeDirection::Down : SwipeDirection::Up;
}

void SwipeController::Update() {
  TrackMouse();
  TrackTouch();
  MeasureDrag();
  if (glm::length(swipeDelta) <= kSwipeLength) return;
  // Both events go out before Reset, which zeroes startTouch. Reset also ends the drag, so another
  // swipe needs a new press.
  Swipe.Invoke(DirectionOf(swipeDelta));
  OnDoubleTap.Invoke(glm::vec3(startTouch, 0.0f));
  Reset();
}

void SwipeController::TrackMouse() {
  if (platform::Input::GetMouseButtonDown(0)) {
    isDraging = true;
    startTouch = platform::Input::mousePosition();
  } else if (platform::Input::GetMouseButtonUp(0)) {
    Reset();
  }
}

void SwipeController::TrackTouch() {
  if (platform::Input::touchCount() == 0) return;
  const platform::Touch first = platform::Input::GetTouch(0);
  if (first.phase == platform::TouchPhase::Began) {
    isDraging = true;
    startTouch = first.position;
  } else if (first.phase == platform::TouchPhase::Ended || first.phase == platform::TouchPhase::Canceled) {
    Reset();
  }
}

void SwipeController::MeasureDrag() {
  swipeDelta = glm::vec2(0.0f);
  if (!isDraging) return;
  // A touch takes precedence over the mouse; with neither held, the delta stays zero.
  if (platform::Input::touchCount() > 0)
    swipeDelta = platform::Input::GetTouch(0).position - startTouch;
  else if (platform::Input::GetMouseButton(0))
    swipeDelta = platform::Input::mousePosition() - startTouch;
}

void SwipeController::Reset() {
  swipeDelta = glm::vec2(0.0f);
  startTouch = glm::vec2(0.0f);
  isDraging = false;
}
