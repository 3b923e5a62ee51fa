#pragma once
// A line or block of text in a rectangle. With auto-size the renderer picks
// the largest font size from fontSizeMax down to fontSizeMin that fits inside
// the rectangle less the margins. Texts do not take pointer input by default,
// so a label never steals a click from the button it sits on.

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace platform {

class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  // Font sizes must be positive; others are refused with a log line.
  void SetFontSize(float size);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  bool autoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
  float fontSizeMin() const { return fontSizeMin_; }
  float fontSizeMax() const { return fontSizeMax_; }
  // Refused with a log line unless 0 < min <= max.
  void SetAutoSizeRange(float min, float max);
  // Left, top, right, bottom, in canvas units.
  glm::vec4 margins() const { return margins_; }
  void SetMargins(glm::vec4 margins) { margins_ = margins; }

 private:
  bool Refuse(float size, const char* what) const;

  std::string text_;
  float fontSize_ = 36.0f;
  Alignment alignment_ = Alignment::UpperLeft;
  bool autoSize_ = false;
  float fontSizeMin_ = 18.0f;
  float fontSizeMax_ = 72.0f;
  glm::vec4 margins_{0.0f};
};

}  // namespace platform
