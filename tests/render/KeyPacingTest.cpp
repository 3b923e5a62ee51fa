/*
 * Feeds scripted window events through KeyPacing and checks what each frame is told. Every case is
 * written as text: Event turns the words into window events, one Frame call takes all that one
 * poll brought, and Describe turns the answer back into words to compare. The pacing object lives
 * for the whole case, since events held back in one frame come out in later ones. Polls that bring
 * nothing follow until as many frames were taken as the case expects.
 */
#include "platform/render/KeyPacing.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::KeyCode;
using platform::KeyPacing;
using platform::WindowEvent;

const std::map<std::string, KeyCode>& Keys() {
  static const std::map<std::string, KeyCode> keys = {{"Tab", KeyCode::Tab},       {"Shift", KeyCode::Shift},
                                                      {"Return", KeyCode::Return}, {"Space", KeyCode::Space},
                                                      {"W", KeyCode::W},           {"P", KeyCode::P}};
  return keys;
}

// "Tab down", "Return up", "Back", "typed x", "edit Submit", "pointer": one event as the window polls it.
WindowEvent Event(const std::string& text) {
  std::istringstream words(text);
  std::string first, second;
  words >> first >> second;
  if (first == "Back") return {WindowEvent::Kind::Back};
  if (first == "pointer") return {WindowEvent::Kind::PointerDown, {10, 20}};
  if (first == "typed") {
    WindowEvent typed{WindowEvent::Kind::Typed};
    typed.text = second;
    return typed;
  }
  if (first == "edit") {
    WindowEvent edit{WindowEvent::Kind::EditKey};
    edit.edit = WindowEvent::Edit::Submit;
    return edit;
  }
  WindowEvent key{WindowEvent::Kind::Key};
  // The map's at throws for a name the table lacks, so a misspelt key stops the test instead of
  // passing as some other key.
  key.key = Keys().at(first);
  key.down = second == "down";
  return key;
}

std::string Describe(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEvent::Kind::Back: return "Back";
    case WindowEvent::Kind::PointerDown: return "pointer";
    case WindowEvent::Kind::Typed: return "typed " + event.text;
    case WindowEvent::Kind::EditKey: return "edit Submit";
    case WindowEvent::Kind::Key:
      for (const auto& [name, code] : Keys())
        if (code == event.key) return name + (event.down ? " down" : " up");
      return "key ?";
    default: return "other";
  }
}

struct PacingCase {
  const char* name;
  // What each poll of the window brought, frame by frame; frames with nothing new follow until all is told.
  std::vector<std::vector<std::string>> polled;
  // What each frame must be told, in order; an empty list is a frame that must say nothing.
  std::vector<std::vector<std::string>> frames;
};

class DesktopKeyPacing : public ::testing::TestWithParam<PacingCase> {};

// A key also changes at most once a frame: a second Tab down in one poll waits for the frame after
// Tab up, while Tab down may share a frame with the Return up before it.
TEST_P(DesktopKeyPacing, EachFrameTakesAtMostOnePressAndNeverAPressWithItsRelease) {
  KeyPacing pacing;
  std::vector<std::vector<std::string>> frames;
  const auto take = [&](const std::vector<std::string>& arrived) {
    std::vector<WindowEvent> events;
    for (const std::string& text : arrived) events.push_back(Event(text));
    std::vector<std::string> told;
    for (const WindowEvent& event : pacing.Frame(std::move(events))) told.push_back(Describe(event));
    frames.push_back(told);
  };
  for (const auto& arrived : GetParam().polled) take(arrived);
  while (frames.size() < GetParam().frames.size()) take({});
  EXPECT_EQ(frames, GetParam().frames);
}

// The last case shows the split: Return down is the first frame's press, so Space down waits for
// the second and Space up for the third, with Return up behind it. Back, typed x and the pointer
// don't wait and pass in the first frame.
INSTANTIATE_TEST_SUITE_P(
    Window, DesktopKeyPacing,
    ::testing::Values(
        PacingCase{"ReturnThenTabInOneFramePressesTheButtonReturnWasOnFirst",
                   {{"edit Submit", "Return down", "Return up", "Tab down", "Tab up"}},
                   {{"edit Submit", "Return down"}, {"Return up", "Tab down"}, {"Tab up"}}},
        PacingCase{"ATapWithinAFrameIsHeldForOneFrame", {{"Tab down", "Tab up"}}, {{"Tab down"}, {"Tab up"}}},
        PacingCase{"ShiftIsHeldWhenTabGoesDown",
                   {{"Shift down", "Tab down", "Tab up", "Shift up"}},
                   {{"Shift down"}, {"Tab down"}, {"Tab up", "Shift up"}}},
        PacingCase{"KeysInTheirOwnFramesPassAtOnce",
                   {{"W down"}, {}, {"W up"}, {"P down"}, {"P up"}},
                   {{"W down"}, {}, {"W up"}, {"P down"}, {"P up"}}},
        PacingCase{"WhatWaitedComesBeforeTheNextFramesOwnKeys",
                   {{"Tab down", "Tab up", "Tab down"}, {"Tab up"}},
                   {{"Tab down"}, {"Tab up"}, {"Tab down"}, {"Tab up"}}},
        PacingCase{"EverythingButTheKeysPassesInItsPlace",
                   {{"Return down", "Space down", "Back", "typed x", "pointer", "Space up", "Return up"}},
                   {{"Return down", "Back", "typed x", "pointer"}, {"Space down"}, {"Space up", "Return up"}}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

}  // namespace
