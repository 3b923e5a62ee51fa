#pragma once
// This frame's touches as the AR scene reads them: the screen's own fingers,
// or, where there are none (a desktop), the left mouse button as one finger,
// with its press as Began, its moves as Moved, its stillness as Stationary and
// its release as Ended (a press and release within one frame end in the next,
// so the press is never lost). A finger that comes down on the interface (a
// button, the hint panel) belongs to the interface and is left out until it
// lifts, so pressing a button never also taps the room behind it.

#include "platform/input/Input.h"

#include <glm/vec2.hpp>

#include <set>
#include <vector>

class TouchReader {
 public:
  // Once a frame, before the touches are read.
  void Read();
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // A default touch for an index out of range.
  platform::Touch GetTouch(int index) const;

 private:
  void ReadFingers();
  void ReadMouse();
  // Whether the touch is the interface's, remembering so for its whole life.
  bool Interface(const platform::Touch& touch);

  std::vector<platform::Touch> touches_;
  std::set<int> interfaceFingers_;
  bool mouseHeld_ = false;
  bool mouseEndPending_ = false;
  bool mouseOnInterface_ = false;
  glm::vec2 lastMouse_{0.0f};
};
