#pragma once
// The game's keys paced to its frames. A window or a page can hand over
// several presses and releases between two frames (quick fingers, a slow
// frame, a recorded burst), while a frame only tells what went down and up
// in it: Return then Tab in one frame would read as both pressed at once. So
// a frame takes at most one press, and never a key's press with its release;
// the rest wait, in order, for the frames after. Every key is then seen held
// for a frame, Shift is held when Tab goes down for Shift+Tab, and Return then
// Tab presses the button Return was on. Only key events are paced; the rest
// (the back key, typing, a text field's editing keys, the pointer) pass as
// they come.

#include "platform/input/Input.h"
#include "platform/render/Window.h"

#include <array>
#include <vector>

namespace platform {

class KeyPacing {
 public:
  // A key event into `events` now when nothing waits before it and the frame has room for it, else kept.
  void Tell(const WindowEvent& key, std::vector<WindowEvent>& events);
  // A frame took its events: `next` (the next frame's) begins with what waited for it.
  void FrameTaken(std::vector<WindowEvent>& next);
  // One frame's events as they came, paced: what waited first, then the rest in their order.
  std::vector<WindowEvent> Frame(std::vector<WindowEvent> arrived);

 private:
  bool Fits(const WindowEvent& key) const;
  void Emit(const WindowEvent& key, std::vector<WindowEvent>& events);

  // What the frame being gathered has: whether a press, and which keys went down and up.
  bool pressed_ = false;
  std::array<bool, kKeyCodes> wentDown_{};
  std::array<bool, kKeyCodes> wentUp_{};
  // Key events kept for the frames after, oldest first.
  std::vector<WindowEvent> later_;
};

}  // namespace platform
