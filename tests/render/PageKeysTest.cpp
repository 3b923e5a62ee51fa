/*
 * Plays scripted page key events into PageKeys and checks two things: the window events each frame
 * receives, and whether Down claims a key from the browser. Down, Up and ReleaseAll append to a
 * list that belongs to the caller; once a frame has read that list it is emptied and handed to
 * FrameTaken, which adds what had been waiting for the next frame. Play runs this cycle for the
 * frame cases, while the taken cases look only at Down's answer.
 */
#include "platform/render/PageKeys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::PageKey;
using platform::PageKeys;
using platform::WindowEvent;

// One event as text, so a table can say what it expects: "Back", "Tab down", "typed p", "edit Submit".
std::string Describe(const WindowEvent& event) {
  // Both tables are indexed by the enum's number, so their order must match KeyCode here and
  // WindowEvent::Edit below.
  static const char* const keys[] = {"Escape", "W",     "A",   "S",     "D",      "Q",     "E", "Up", "Down",
                                     "Left",   "Right", "Tab", "Shift", "Return", "Space", "P", "T",  "F"};
  static const char* const edits[] = {"Backspace", "Delete", "Left", "Right", "Home",  "End",
                                      "SelectAll", "Copy",   "Cut",  "Paste", "Submit"};
  switch (event.kind) {
    case WindowEvent::Kind::Back: return "Back";
    case WindowEvent::Kind::Key: return std::string(keys[static_cast<int>(event.key)]) + (event.down ? " down" : " up");
    case WindowEvent::Kind::Typed: return "typed " + event.text;
    case WindowEvent::Kind::EditKey: return std::string("edit ") + edits[static_cast<int>(event.edit)];
    default: return "other";
  }
}

// What the page would name as the key for a key's place, on a US layout.
std::string KeyName(const std::string& code, bool shift) {
  // The letter is the fourth character: KeyW gives W with shift, and w without, by moving it from
  // the capital to the small range. The length check keeps out longer codes that begin with Key.
  if (code.rfind("Key", 0) == 0 && code.size() == 4)
    return std::string(1, static_cast<char>(shift ? code[3] : code[3] - 'A' + 'a'));
  if (code.rfind("Digit", 0) == 0) return code.substr(5);
  if (code == "Space") return " ";
  if (code == "ShiftLeft" || code == "ShiftRight") return "Shift";
  if (code == "NumpadEnter") return "Enter";
  return code;
}

// Plays `steps` and gives each frame's events. A step is "down CODE [ctrl|alt|shift]", "repeat CODE", "up CODE",
// "blur" (the page loses the keyboard) or "frame" (a frame takes the events); at the end frames are taken until
// nothing is left.
std::vector<std::vector<std::string>> Play(const std::vector<std::string>& steps) {
  PageKeys keys;
  std::vector<WindowEvent> events;
  std::vector<std::vector<std::string>> frames;
  // Emptying the list must come between describing it and FrameTaken: cleared later, the events
  // held for the next frame would be lost, and not cleared at all, this frame's would be told
  // again.
  const auto takeFrame = [&] {
    std::vector<std::string> described;
    for (const WindowEvent& event : events) described.push_back(Describe(event));
    frames.push_back(described);
    events.clear();
    keys.FrameTaken(events);
  };
  for (const std::string& step : steps) {
    std::istringstream words(step);
    std::string verb, code, modifier;
    words >> verb >> code >> modifier;
    if (verb == "frame") {
      takeFrame();
      continue;
    }
    if (verb == "blur") {
      // What is let go here lands in the same list as key events, so it shows in the next frame
      // taken, or in a later one if the press has not been seen yet.
      keys.ReleaseAll(events);
      continue;
    }
    const std::string name = KeyName(code, modifier == "shift");
    const PageKey key{.key = name, .code = code, .repeat = verb == "repeat", .shift = modifier == "shift",
                      .control = modifier == "ctrl", .alt = modifier == "alt"};
    if (verb == "up") keys.Up(key, events);
    else keys.Down(key, events);
  }
  // One frame is taken even when nothing waits, which is why a case that must say nothing expects
  // one empty frame and not an empty list.
  takeFrame();
  while (!events.empty()) takeFrame();
  return frames;
}

struct KeyCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::vector<std::string>> frames;
};

class PageKeysFrames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PageKeysFrames, EachFrameGetsWhatTheDesktopWindowWouldGive) { EXPECT_EQ(Play(GetParam().steps), GetParam().frames); }

// Typed and edit events don't wait as key changes do. For T pressed, released and pressed before
// the first frame, that frame has T down and both typed letters; T up, the second T down and the
// last T up then take a frame each. With shift, typed P even comes a frame before P down.
INSTANTIATE_TEST_SUITE_P(
    Page, PageKeysFrames,
    ::testing::Values(
        KeyCase{"AHeldKeyGoesDownAndUpInItsFrames", {"down KeyW", "frame", "frame", "up KeyW"}, {{"W down", "typed w"}, {}, {"W up"}}},
        KeyCase{"ATapBetweenFramesIsHeldForOneFrame", {"down Tab", "up Tab"}, {{"Tab down"}, {"Tab up"}}},
        KeyCase{"ShiftTabTappedBetweenFramesStillHasShiftHeldWithTab",
                {"down ShiftLeft", "down Tab shift", "up Tab shift", "up ShiftLeft"},
                {{"Shift down"}, {"Tab down"}, {"Tab up", "Shift up"}}},
        KeyCase{"KeysPressedOneAfterTheOtherBetweenFramesComeInTheirOrderAPressAFrame",
                {"down Enter", "up Enter", "down Tab", "up Tab"},
                {{"edit Submit", "Return down"}, {"Return up", "Tab down"}, {"Tab up"}}},
        KeyCase{"RepeatsOfAGameKeyCountOnce", {"down Tab", "repeat Tab", "repeat Tab", "frame", "up Tab"}, {{"Tab down"}, {"Tab up"}}},
        KeyCase{"PressedTwiceBetweenFramesIsTwoPresses",
                {"down KeyT", "up KeyT", "down KeyT", "frame", "frame", "up KeyT"},
                {{"T down", "typed t", "typed t"}, {"T up"}, {"T down"}, {"T up"}}},
        KeyCase{"EitherEnterIsReturnAndAFieldsSubmit",
                {"down Enter", "frame", "up Enter", "frame", "down NumpadEnter", "frame", "up NumpadEnter"},
                {{"edit Submit", "Return down"}, {"Return up"}, {"edit Submit", "Return down"}, {"Return up"}}},
        KeyCase{"TheArrowsMoveTheFocusAndAFieldsCaret", {"down ArrowLeft", "frame", "up ArrowLeft"}, {{"edit Left", "Left down"}, {"Left up"}}},
        KeyCase{"AHeldArrowRepeatsOnlyInTheField", {"down ArrowRight", "repeat ArrowRight", "frame", "up ArrowRight"},
                {{"edit Right", "Right down", "edit Right"}, {"Right up"}}},
        KeyCase{"EscapeIsTheBackKeyOncePerPress", {"down Escape", "repeat Escape", "up Escape", "frame", "down Escape"}, {{"Back"}, {"Back"}}},
        KeyCase{"LosingTheKeyboardLetsGoOfEverythingHeld",
                {"down KeyW", "frame", "down Space", "frame", "blur", "up KeyW", "up Space"},
                {{"W down", "typed w"}, {"Space down", "typed  "}, {"W up", "Space up"}}},
        KeyCase{"LosingItRightAfterAPressStillHoldsItAFrame", {"down KeyF", "blur", "frame"}, {{"F down", "typed f"}, {"F up"}}},
        KeyCase{"AReleaseOfAKeyNotHeldSaysNothing", {"up KeyW", "up Tab"}, {{}}},
        KeyCase{"BrowserShortcutsAreLeftAlone", {"down KeyR ctrl", "down Tab ctrl", "down ArrowLeft alt", "up KeyR"}, {{}}},
        KeyCase{"ShiftedLettersStillPressTheirKey", {"down ShiftRight", "down KeyP shift", "frame", "up KeyP", "up ShiftRight"},
                {{"Shift down", "typed P"}, {"P down"}, {"P up", "Shift up"}}},
        KeyCase{"OtherKeysOnlyType", {"down Digit1", "up Digit1"}, {{"typed 1"}}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct TakenCase {
  const char* code;
  const char* modifier;
  // What Down must return, for the first press and for a repeat alike.
  bool taken;
};

class PageKeysTaken : public ::testing::TestWithParam<TakenCase> {};

// A taken key's default is prevented: Tab must not move the page's focus, nor Space and the arrows scroll it,
// while the browser keeps its own shortcuts.
TEST_P(PageKeysTaken, TheGamesKeysAreKeptFromTheBrowserAndItsShortcutsAreNot) {
  PageKeys keys;
  std::vector<WindowEvent> events;
  // Made into strings because comparing the table's char pointers with a literal would compare
  // addresses, not words.
  const std::string modifier = GetParam().modifier;
  const std::string code = GetParam().code;
  const std::string name = KeyName(code, modifier == "shift");
  const PageKey key{.key = name, .code = code, .shift = modifier == "shift", .control = modifier == "ctrl",
                    .alt = modifier == "alt", .meta = modifier == "meta"};
  EXPECT_EQ(keys.Down(key, events), GetParam().taken) << code << " " << modifier;
  // A held key must get the same answer when it repeats, or the browser would act on the key from
  // the second event on.
  PageKey repeated = key;
  repeated.repeat = true;
  EXPECT_EQ(keys.Down(repeated, events), GetParam().taken) << "held down: " << code << " " << modifier;
}

// Control alone doesn't decide: with KeyA the key is taken, with KeyR it is left to the browser.
// Backspace is taken too, though it stands among the edit names above and not among the key names.
INSTANTIATE_TEST_SUITE_P(
    Page, PageKeysTaken,
    ::testing::Values(TakenCase{"Tab", "", true}, TakenCase{"Tab", "shift", true}, TakenCase{"Space", "", true},
                      TakenCase{"ArrowDown", "", true}, TakenCase{"ArrowUp", "", true}, TakenCase{"Enter", "", true},
                      TakenCase{"Escape", "", true}, TakenCase{"KeyW", "", true}, TakenCase{"Backspace", "", true},
                      TakenCase{"KeyA", "ctrl", true}, TakenCase{"KeyR", "ctrl", false}, TakenCase{"KeyR", "meta", false},
                      TakenCase{"Tab", "ctrl", false}, TakenCase{"ArrowLeft", "alt", false}, TakenCase{"F5", "", false},
                      TakenCase{"F12", "", false}));

}  // namespace
