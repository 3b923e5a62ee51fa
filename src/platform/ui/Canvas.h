#pragma once
// The root of an interface: a screen-space overlay that fills the screen. Its
// widgets are laid out in canvas units, which map to pixels by one scale
// factor chosen from the reference resolution. With the default match of 0 the
// canvas keeps the reference width (1920 units across on any landscape
// screen), so a wider screen shows fewer units from top to bottom; 1 keeps the
// reference height instead, and values between blend the two.
// Canvases are drawn, and hit, in sorting order, then in hierarchy order.

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class Canvas : public Component {
 public:
  static constexpr glm::vec2 kDefaultScreenSize{1920.0f, 1080.0f};

  // The screen in pixels, shared by every canvas of the live engine; the
  // renderer sets it from the window, tests set it to what they check. A new
  // engine starts at kDefaultScreenSize. Sizes below one pixel are refused.
  static void SetScreenSize(int width, int height);
  static glm::vec2 screenSize();

  glm::vec2 referenceResolution() const { return referenceResolution_; }
  // Both sides must be positive.
  void SetReferenceResolution(glm::vec2 resolution);
  float matchWidthOrHeight() const { return match_; }
  // 0 matches the width, 1 the height; clamped to 0..1.
  void SetMatchWidthOrHeight(float match);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The canvases under no other canvas, bottom first: by sorting order, then
  // scenes in the order their first canvas was made, then hierarchy order.
  // Drawing and hit-testing both follow it.
  static std::vector<Canvas*> InDrawOrder();

  // Pixels per canvas unit.
  float scaleFactor() const;
  // The whole screen in canvas units, from the origin.
  Rect canvasRect() const;

 private:
  glm::vec2 referenceResolution_ = kDefaultScreenSize;
  float match_ = 0.0f;
  int sortingOrder_ = 0;
};

}  // namespace platform
