/*
 * Feeds sequences of edits to a text field's state and checks the text, caret and selection anchor
 * that result. A table of cases drives one parameterised test: it sets the starting text, applies
 * the edits in order and compares only the end state. Two further tests look at what a single
 * Apply reports and at the UTF-8 conversion. Positions count characters, not bytes.
 */
#include "platform/ui/TextEditState.h"

#include "platform/input/Clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Kind = TextEdit::Kind;
using Outcome = TextEditState::Outcome;

TextEdit Typed(std::string text) { return {.kind = Kind::Type, .text = std::move(text)}; }
TextEdit Key(Kind kind, bool shift = false, bool word = false) { return {.kind = kind, .shift = shift, .word = word}; }

// One row of the table. Caret and anchor are equal when nothing is selected; otherwise the
// selection runs between them, and the caret may be the lower of the two.
struct EditCase {
  const char* name;
  std::string start;  // the caret at its end
  std::vector<TextEdit> edits;
  std::string text;
  int caret;
  int anchor;
};

// GoogleTest finds this by argument lookup and prints the name instead of a dump of the struct.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class TextEdits : public ::testing::TestWithParam<EditCase> {
 protected:
  // Runs after each case, whether it passed or failed. Clipboard is reached without an object, so
  // its state is not tied to the fixture's lifetime.
  ~TextEdits() override { Clipboard::Use({}, {}); }
};

TEST_P(TextEdits, EachKeyDoesWhatATextFieldDoes) {
  const EditCase& c = GetParam();
  // The limit of 20 matters to the case that starts with 19 characters: of "abc" only the "a"
  // still fits.
  TextEditState state(20);
  state.SetText(c.start);
  for (const TextEdit& edit : c.edits) state.Apply(edit);
  EXPECT_EQ(state.Text(), c.text);
  EXPECT_EQ(state.caret(), c.caret);
  EXPECT_EQ(state.anchor(), c.anchor);
}

// In CtrlLeftGoesByWords the caret starts at 18, jumps to 15 before "com" and then to 7 before
// "example", so both the dot and the at sign end a word. ShiftHome starts from 2 and leaves the
// anchor there while the caret goes to 0. A plain Left with a selection goes to its start without
// a further step, here 2. The case name becomes part of the test name, so it must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, TextEdits,
    ::testing::Values(
        EditCase{"TypingInsertsAtTheCaret", "ac", {Key(Kind::Left), Typed("b")}, "abc", 2, 2},
        EditCase{"BackspaceAtTheStartDoesNothing", "ab", {Key(Kind::Home), Key(Kind::Backspace)}, "ab", 0, 0},
        EditCase{"DeleteTakesTheNextCharacter", "abc", {Key(Kind::Home), Key(Kind::Delete)}, "bc", 0, 0},
        EditCase{"ShiftLeftSelectsAndTypingReplaces", "player", {Key(Kind::Left, true), Key(Kind::Left, true), Typed("X")},
                 "playX", 5, 5},
        EditCase{"LeftCollapsesASelectionToItsStart", "abcd", {Key(Kind::Left, true), Key(Kind::Left, true), Key(Kind::Left)},
                 "abcd", 2, 2},
        EditCase{"ShiftHomeSelectsToTheStart", "abc", {Key(Kind::Left), Key(Kind::Home, true)}, "abc", 0, 2},
        EditCase{"CtrlLeftGoesByWords", "player@example.com", {Key(Kind::Left, false, true), Key(Kind::Left, false, true)},
                 "player@example.com", 7, 7},
        EditCase{"CtrlBackspaceTakesAWord", "me@home", {Key(Kind::Backspace, false, true)}, "me@", 3, 3},
        EditCase{"SelectAllThenTypeReplacesEverything", "old@mail.com", {Key(Kind::SelectAll), Typed("n")}, "n", 1, 1},
        EditCase{"CutAndPasteMovesText", "abc", {Key(Kind::Left, true), Key(Kind::Cut), Key(Kind::Home), Key(Kind::Paste)},
                 "cab", 1, 1},
        EditCase{"CopyKeepsTheTextAndPasteAdds", "ab", {Key(Kind::SelectAll), Key(Kind::Copy), Key(Kind::End), Key(Kind::Paste)},
                 "abab", 4, 4},
        EditCase{"TheLimitCutsWhatIsTyped", "0123456789012345678", {Typed("abc")}, "0123456789012345678a", 20, 20},
        EditCase{"LineBreaksAndControlsAreDropped", "", {Typed("a\nb\tc")}, "abc", 3, 3},
        EditCase{"TheCaretCountsCharactersNotBytes", "h\xC3\xA9", {Key(Kind::Backspace)}, "h", 1, 1},
        EditCase{"ArrowsStopAtTheEnds", "ab", {Key(Kind::Right), Key(Kind::Right), Key(Kind::Home), Key(Kind::Left)},
                 "ab", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps build on each other: Left puts the caret at 0, which is why the Backspace after it has
// nothing to remove.
TEST(TextEditOutcomes, SubmitMovesAndChangesAreToldApart) {
  TextEditState state;
  EXPECT_EQ(state.Apply(Typed("a")), Outcome::Changed);
  EXPECT_EQ(state.Apply(Key(Kind::Left)), Outcome::Moved);
  EXPECT_EQ(state.Apply(Key(Kind::Backspace)), Outcome::Nothing);
  EXPECT_EQ(state.Apply(Key(Kind::Submit)), Outcome::Submitted);
  EXPECT_EQ(state.Apply(Key(Kind::Copy)), Outcome::Nothing) << "nothing selected";
}

TEST(TextEditOutcomes, BrokenUtf8ShowsWhereItBrokeAndReadsBackWhole) {
  // 0xFF cannot occur in UTF-8, so it becomes one replacement character and its neighbours
  // survive. The literal is split because the hex escape would otherwise take in the "b".
  EXPECT_EQ(Utf8ToCodepoints("a\xFF" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
  // The first two bytes of a three-byte character: each gets its own replacement, not one for the
  // pair.
  EXPECT_EQ(Utf8ToCodepoints("\xE2\x82"), (std::u32string{0xFFFD, 0xFFFD}));
  // Mixes characters of one, two, three and four bytes, so the round trip covers each encoded
  // length.
  const std::string mixed = "pupp\xC3\xBF \xE2\x9C\x93 \xF0\x9F\x90\xB6";
  EXPECT_EQ(CodepointsToUtf8(Utf8ToCodepoints(mixed)), mixed);
}

}  // namespace
}  // namespace platform
