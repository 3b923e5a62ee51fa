#pragma once
// The text of a field being edited, with its caret and selection, and what
// each typed character and editing key does to it. Positions count
// characters (code points), not bytes, so the caret never lands inside one.

#include "platform/input/Input.h"

#include <cstddef>
#include <string>

namespace platform {

class TextEditState {
 public:
  // At most `limit` characters; 0 means no limit.
  explicit TextEditState(std::size_t limit = 0) : limit_(limit) {}

  std::string Text() const;
  // Replaces the text (cut to the limit) and puts the caret at its end.
  void SetText(const std::string& utf8);
  int caret() const { return caret_; }
  // The other end of the selection; equal to the caret when nothing is selected.
  int anchor() const { return anchor_; }
  int length() const { return static_cast<int>(text_.size()); }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const;

  // Moves the caret, extending the selection or not; clamped to the text.
  void MoveTo(int position, bool extend);
  void SelectAll();

  enum class Outcome { Nothing, Moved, Changed, Submitted };
  // Copy and paste go through the clipboard.
  Outcome Apply(const TextEdit& edit);

 private:
  int SelectionStart() const { return std::min(caret_, anchor_); }
  int SelectionEnd() const { return std::max(caret_, anchor_); }
  void DeleteSelection();
  // Inserts at the caret over the selection; line breaks and other control characters are dropped.
  bool Insert(const std::u32string& typed);
  int WordLeft(int from) const;
  int WordRight(int from) const;

  std::u32string text_;
  int caret_ = 0;
  int anchor_ = 0;
  std::size_t limit_;
};

std::u32string Utf8ToCodepoints(const std::string& text);
std::string CodepointsToUtf8(const std::u32string& text);

}  // namespace platform
