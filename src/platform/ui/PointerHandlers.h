#pragma once
// What a component implements to hear the pointer. An event goes to the
// nearest object, from the hit widget up through its parents, that has an
// active and enabled component of that kind, and to each such component there.
// A click is a press and a release that reach the same object. Enter and exit
// go to every object along the path that the pointer came onto or left.
// A press that moves further than kDragThreshold becomes a drag instead: the
// nearest drag handler above the pressed widget hears its begin, each move and
// its end, and the press then makes no click. A scroll (the mouse wheel) goes
// to the nearest scroll handler above the widget under the pointer.

#include <glm/glm.hpp>

namespace platform {

class GameObject;

// How far, in screen pixels, a press may wander and still be a tap.
inline constexpr float kDragThreshold = 12.0f;

struct PointerEvent {
  // In screen pixels, from the lower-left corner.
  glm::vec2 position{0.0f};
  // The widget under the pointer, or nullptr; valid during the call only.
  GameObject* hit = nullptr;
  // Drags: the move since the last drag event. Scrolls: the wheel's turn, positive up (away from the player).
  glm::vec2 delta{0.0f};
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // To the object that took the press, wherever the pointer is released.
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

}  // namespace platform

namespace platform {

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& event) = 0;
};

}  // namespace platform
