#pragma once
// A picture in a rectangle, whole (Simple) or partly shown (Filled) as a
// progress bar or ring: fillAmount is the shown share, kept within 0..1.
// fillOrigin is where the fill starts: Horizontal 0 left, 1 right; Vertical 0
// bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left. Images take
// pointer input by default.

#include "platform/ui/Graphic.h"

#include <memory>
#include <utility>

namespace platform {

struct Picture;

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Image() : Graphic(true) {}

  // No picture draws the plain colour.
  const std::shared_ptr<const Picture>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Picture> sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  int fillOrigin() const { return fillOrigin_; }
  // Refused (with a log line) when the method has no such origin.
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN is refused with a log line.
  void SetFillAmount(float amount);

 private:
  static int OriginCount(FillMethod method);

  std::shared_ptr<const Picture> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
};

}  // namespace platform
