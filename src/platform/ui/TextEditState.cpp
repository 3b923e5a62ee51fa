/*
 * Holds the editing model of a text field: the text as code points, a caret, and an anchor that
 * marks the selection's other end. Apply turns each TextEdit into a caret move, an insertion or a
 * deletion, and its Outcome tells the caller which kind of change to react to. UTF-8 is converted
 * only on the way in and out, so positions count code points and never fall inside an encoded
 * character.
 */
#include "platform/ui/TextEditState.h"

#include "platform/input/Clipboard.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsWordCharacter(char32_t c) {
  // Everything beyond ASCII counts as part of a word, so accented letters do not stop a word jump,
  // and neither does non-ASCII punctuation.
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_' || c > 0x7F;
}

// The number of continuation bytes a lead byte announces, or -1 for a byte that cannot lead.
int ContinuationBytes(unsigned char lead) {
  if (lead < 0x80) return 0;
  if ((lead & 0xE0) == 0xC0) return 1;
  if ((lead & 0xF0) == 0xE0) return 2;
  if ((lead & 0xF8) == 0xF0) return 3;
  return -1;
}

}  // namespace

// A broken sequence becomes U+FFFD, one for each byte that cannot be read.
std::u32string Utf8ToCodepoints(const std::string& text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = ContinuationBytes(lead);
    // The whole sequence must fit in the text; otherwise the loop below would read past its end.
    bool whole = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    // The mask strips the length bits from the lead byte. For E2 82 AC, extra is 2 and the mask
    // 0x0F: 0x2, then 0x82, then 0x20AC.
    char32_t c = extra > 0 ? lead & (0x3F >> extra) : lead;
    for (int k = 1; whole && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      whole = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(whole ? c : kReplacement);
    // A broken sequence advances by one byte only, so a good character right after it survives: E2
    // 41 gives U+FFFD and then 'A'.
    i += whole ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

std::string CodepointsToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string TextEditState::Text() const { return CodepointsToUtf8(text_); }

// Goes through Insert, so control characters are dropped and the limit applies here too; the caret
// ends after the text.
void TextEditState::SetText(const std::string& utf8) {
  text_.clear();
  caret_ = anchor_ = 0;
  Insert(Utf8ToCodepoints(utf8));
}

std::string TextEditState::SelectedText() const {
  return CodepointsToUtf8(text_.substr(static_cast<std::size_t>(SelectionStart()),
                                 static_cast<std::size_t>(SelectionEnd() - SelectionStart())));
}

// Out-of-range positions are clamped, which lets Apply pass caret_ - 1 at the start or caret_ + 1
// at the end. Extending leaves the anchor where it was, and that is what makes a selection.
void TextEditState::MoveTo(int position, bool extend) {
  caret_ = std::clamp(position, 0, length());
  if (!extend) anchor_ = caret_;
}

void TextEditState::SelectAll() {
  anchor_ = 0;
  caret_ = length();
}

void TextEditState::DeleteSelection() {
  const int start = SelectionStart();
  text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(SelectionEnd() - start));
  caret_ = anchor_ = start;
}

// Drops control characters, line breaks and tabs included, so pasted lines run together. Returns
// whether the text was touched: replacing a selection with nothing still counts.
bool TextEditState::Insert(const std::u32string& typed) {
  std::u32string kept;
  for (char32_t c : typed)
    if (c >= 0x20 && c != 0x7F) kept.push_back(c);
  const bool hadSelection = HasSelection();
  // Deleting first frees room under the limit: a full field of 10 with 3 selected can take 3 new
  // characters. HasSelection is read before this because the deletion collapses the selection.
  if (hadSelection) DeleteSelection();
  if (limit_ > 0) {
    // The comparison keeps the unsigned subtraction from wrapping when the text is already over
    // the limit.
    const std::size_t room = limit_ > text_.size() ? limit_ - text_.size() : 0;
    if (kept.size() > room) kept.resize(room);
  }
  text_.insert(static_cast<std::size_t>(caret_), kept);
  caret_ = anchor_ = caret_ + static_cast<int>(kept.size());
  return hadSelection || !kept.empty();
}

// Skips separators first, then the word before them: in "foo bar " it goes from 8 past the space
// to 7, then to 4.
int TextEditState::WordLeft(int from) const {
  while (from > 0 && !IsWordCharacter(text_[static_cast<std::size_t>(from - 1)])) --from;
  while (from > 0 && IsWordCharacter(text_[static_cast<std::size_t>(from - 1)])) --from;
  return from;
}

// Stops at the end of the next word, not its start: in "foo bar" it goes from 3 to 7.
int TextEditState::WordRight(int from) const {
  while (from < length() && !IsWordCharacter(text_[static_cast<std::size_t>(from)])) ++from;
  while (from < length() && IsWordCharacter(text_[static_cast<std::size_t>(from)])) ++from;
  return from;
}

TextEditState::Outcome TextEditState::Apply(const TextEdit& edit) {
  using Kind = TextEdit::Kind;
  switch (edit.kind) {
    case Kind::Type:
      return Insert(Utf8ToCodepoints(edit.text)) ? Outcome::Changed : Outcome::Nothing;
    case Kind::Paste:
      return Insert(Utf8ToCodepoints(Clipboard::GetText())) ? Outcome::Changed : Outcome::Nothing;
    case Kind::Backspace:
    case Kind::Delete: {
      if (!HasSelection()) {
        const bool back = edit.kind == Kind::Backspace;
        if (back ? caret_ == 0 : caret_ == length()) return Outcome::Nothing;
        const int to = back ? (edit.word ? WordLeft(caret_) : caret_ - 1) : (edit.word ? WordRight(caret_) : caret_ + 1);
        // With nothing selected, the stretch to remove is made the selection, so DeleteSelection
        // serves every case.
        anchor_ = to;
      }
      DeleteSelection();
      return Outcome::Changed;
    }
    case Kind::Left:
      // Without shift, a selection collapses to its start.
      if (HasSelection() && !edit.shift) {
        MoveTo(SelectionStart(), false);
      } else {
        MoveTo(edit.word ? WordLeft(caret_) : caret_ - 1, edit.shift);
      }
      return Outcome::Moved;
    case Kind::Right:
      if (HasSelection() && !edit.shift) {
        // The mirror of Left: the selection collapses to its end, and the caret takes no further
        // step.
        MoveTo(SelectionEnd(), false);
      } else {
        MoveTo(edit.word ? WordRight(caret_) : caret_ + 1, edit.shift);
      }
      return Outcome::Moved;
    case Kind::Home:
      MoveTo(0, edit.shift);
      return Outcome::Moved;
    case Kind::End:
      MoveTo(length(), edit.shift);
      return Outcome::Moved;
    case Kind::SelectAll:
      SelectAll();
      return Outcome::Moved;
    case Kind::Copy:
      // An empty selection leaves the clipboard's contents alone.
      if (HasSelection()) Clipboard::SetText(SelectedText());
      return Outcome::Nothing;
    case Kind::Cut:
      if (!HasSelection()) return Outcome::Nothing;
      // Must come before the deletion, after which the selected text is gone.
      Clipboard::SetText(SelectedText());
      DeleteSelection();
      return Outcome::Changed;
    case Kind::Submit:
      return Outcome::Submitted;
  }
  return Outcome::Nothing;
}

}  // namespace platform
