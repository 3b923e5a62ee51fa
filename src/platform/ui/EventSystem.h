#pragma once
// The pointer of the interface: one mouse or one finger. The desktop and tests
// inject presses, moves and releases at screen points; they are delivered in
// order in the Pointer phase of the next frame, to the topmost widget that
// takes pointer input (see PointerHandlers.h for who hears what). Screen points
// are pixels from the lower-left corner of the screen, y up.
// Drawing order, and so what is on top: canvases by sorting order, then
// hierarchy order (depth first, later siblings on top); between scenes, the
// scene whose canvas was made first is drawn first, so an overlay that must
// stay on top across scene loads sets a higher sorting order. A canvas inside
// another is drawn as part of it. Inactive objects are neither drawn nor hit,
// and neither is what a RectMask above cuts off.

#include <glm/glm.hpp>

#include <string_view>

namespace platform {

class GameObject;

class EventSystem {
 public:
  // Refused with a log line when no engine is live.
  static void PointerDown(glm::vec2 screenPoint);
  static void PointerMove(glm::vec2 screenPoint);
  static void PointerUp(glm::vec2 screenPoint);
  // The mouse wheel over `screenPoint`: `delta` notches, y positive up.
  static void Scroll(glm::vec2 screenPoint, glm::vec2 delta);

  // The topmost widget at the point that takes pointer input, or nullptr.
  static GameObject* Raycast(glm::vec2 screenPoint);
  // Whether a press at the point belongs to the interface rather than the
  // world behind it: something takes the pointer there and does not let taps through.
  static bool OverInterface(glm::vec2 screenPoint);

  // Presses and releases the centre of the active button of that name in the
  // next frame, as a player would, so whatever covers it takes the press
  // instead. Whether the click will reach the button; false with a log line
  // when there is no such button or something else is on top of it.
  static bool ClickButton(std::string_view name);
};

}  // namespace platform
