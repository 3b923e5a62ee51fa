#pragma once
// What a component implements to hear the pointer. An event goes to the
// nearest object, from the hit widget up through its parents, that has an
// active and enabled component of that kind, and to each such component there.
// A click is a press and a release that reach the same object. Enter and exit
// go to every object along the path that the pointer came onto or left.

#include <glm/glm.hpp>

namespace platform {

class GameObject;

struct PointerEvent {
  // In screen pixels, from the lower-left corner.
  glm::vec2 position{0.0f};
  // The widget under the pointer, or nullptr; valid during the call only.
  GameObject* hit = nullptr;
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
