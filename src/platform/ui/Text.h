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
#include <vector>

namespace platform {

class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  static constexpr float kMinScale = 0.5f;
  static constexpr float kMaxScale = 3.0f;
  // The interface scale of the live engine, 1 in a new one; values outside kMinScale..kMaxScale are refused.
  static void SetInterfaceScale(float scale);
  static float interfaceScale();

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

  // The text of a text field: drawn on one line that scrolls to keep the
  // caret in view, with the selection behind it and the caret while focused.
  // Positions count characters.
  struct Editing {
    bool field = false;
    bool focused = false;
    int caret = 0;
    int anchor = 0;
    bool caretShown = true;  // off in the blink's dark half
    glm::vec4 caretColour{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 selectionColour{0.45f, 0.65f, 1.0f, 0.45f};
  };
  const Editing& editing() const { return editing_; }
  void SetEditing(const Editing& editing) { editing_ = editing; }
  // Where each caret position (0 to the length) fell on screen, in pixels
  // from the left, when the field was last drawn; empty before that or headless.
  const std::vector<float>& caretStops() const { return caretStops_; }
  void SetCaretStops(std::vector<float> stops) const { caretStops_ = std::move(stops); }

 private:
  bool Refuse(float size, const char* what) const;

  std::string text_;
  float fontSize_ = 36.0f;
  Alignment alignment_ = Alignment::UpperLeft;
  bool autoSize_ = false;
  float fontSizeMin_ = 18.0f;
  float fontSizeMax_ = 72.0f;
  glm::vec4 margins_{0.0f};
  Editing editing_;
  mutable std::vector<float> caretStops_;
};

}  // namespace platform
