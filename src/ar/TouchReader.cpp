/*
 * Builds one list of touches per frame from the fingers or, when there are none, from the left
 * mouse button. Both paths settle at the press whether a touch belongs to the interface and hold
 * to that until its release.
 */
#include "ar/TouchReader.h"

#include "platform/ui/EventSystem.h"

namespace {

using platform::Input;
using platform::Touch;
using platform::TouchPhase;

bool OverInterface(glm::vec2 point) { return platform::EventSystem::Raycast(point) != nullptr; }

bool Ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void TouchReader::Read() {
  touches_.clear();
  // SDL echoes a touch screen's fingers as the mouse; with fingers down, the mouse is that echo.
  if (Input::touchCount() > 0) {
    // Any mouse press in progress is dropped, so no late Ended follows from it once the fingers
    // have lifted.
    mouseHeld_ = false;
    mouseEndPending_ = false;
    ReadFingers();
    return;
  }
  ReadMouse();
}

Touch TouchReader::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[static_cast<std::size_t>(index)];
}

bool TouchReader::Interface(const Touch& touch) {
  if (touch.phase == TouchPhase::Began && OverInterface(touch.position)) interfaceFingers_.insert(touch.fingerId);
  // Looked up before the id is erased, so the lifting touch is left out too; the erasing frees the
  // id for a later finger.
  const bool theirs = interfaceFingers_.contains(touch.fingerId);
  if (Ends(touch.phase)) interfaceFingers_.erase(touch.fingerId);
  return theirs;
}

void TouchReader::ReadFingers() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (!Interface(touch)) touches_.push_back(touch);
  }
}

void TouchReader::ReadMouse() {
  const glm::vec2 at = Input::mousePosition();
  Touch touch{.fingerId = 0, .position = at, .phase = TouchPhase::Stationary, .tapCount = 1};
  // A click that goes down and up within one frame gives Began now and Ended in the next frame, at
  // the place of the press.
  if (mouseEndPending_) {
    mouseEndPending_ = false;
    mouseHeld_ = false;
    touch.position = lastMouse_;
    touch.phase = TouchPhase::Ended;
  } else if (Input::GetMouseButtonDown(0)) {
    touch.phase = TouchPhase::Began;
    mouseHeld_ = true;
    mouseEndPending_ = Input::GetMouseButtonUp(0);
    mouseOnInterface_ = OverInterface(at);
  } else if (mouseHeld_ && !Input::GetMouseButton(0)) {
    touch.phase = TouchPhase::Ended;
    mouseHeld_ = false;
  } else if (mouseHeld_) {
    touch.phase = at != lastMouse_ ? TouchPhase::Moved : TouchPhase::Stationary;
  } else {
    return;
  }
  // Stored only after the comparison above, which needs the previous frame's position to tell
  // Moved from Stationary.
  lastMouse_ = touch.position;
  if (!mouseOnInterface_) touches_.push_back(touch);
}
