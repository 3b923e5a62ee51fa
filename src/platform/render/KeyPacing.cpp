/*
 * Spreads key events over frames by queueing those the current frame cannot take. FrameTaken must
 * run once per frame, as it alone clears the frame's record and drains the queue; Frame does so
 * itself before adding new events.
 */
#include "platform/render/KeyPacing.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace platform {

void KeyPacing::Tell(const WindowEvent& key, std::vector<WindowEvent>& events) {
  // Once one key waits, later ones wait too, or a release could overtake its press.
  if (!later_.empty() || !Fits(key)) {
    later_.push_back(key);
    return;
  }
  Emit(key, events);
}

void KeyPacing::FrameTaken(std::vector<WindowEvent>& next) {
  pressed_ = false;
  wentDown_ = {};
  wentUp_ = {};
  std::size_t told = 0;
  // Stops at the first event that does not fit, which keeps the order. With Return down, Return up
  // and Tab down told together, the first frame gets Return down and the next gets the other two.
  for (; told < later_.size() && Fits(later_[told]); ++told) Emit(later_[told], next);
  later_.erase(later_.begin(), later_.begin() + static_cast<std::ptrdiff_t>(told));
}

std::vector<WindowEvent> KeyPacing::Frame(std::vector<WindowEvent> arrived) {
  std::vector<WindowEvent> events;
  FrameTaken(events);
  for (WindowEvent& event : arrived) {
    if (event.kind == WindowEvent::Kind::Key) {
      Tell(event, events);
    } else {
      events.push_back(std::move(event));
    }
  }
  return events;
}

bool KeyPacing::Fits(const WindowEvent& key) const {
  const auto code = static_cast<std::size_t>(key.key);
  return key.down ? !pressed_ && !wentUp_[code] : !wentDown_[code];
}

void KeyPacing::Emit(const WindowEvent& key, std::vector<WindowEvent>& events) {
  const auto code = static_cast<std::size_t>(key.key);
  (key.down ? wentDown_ : wentUp_)[code] = true;
  pressed_ |= key.down;
  events.push_back(key);
}

}  // namespace platform
