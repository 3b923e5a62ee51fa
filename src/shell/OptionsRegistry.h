#pragma once
// The table behind the Options panel of the settings fan. Any module adds its
// switches here and reads them back; the panel lists whatever the table holds
// when it opens. Each entry is a label the player reads, the preference key
// its value lives under, and a kind: an on/off switch, or a choice among a few
// values. Every value is an integer in the preference store: a switch keeps 1
// (on) or 0 (off), a choice keeps the chosen value itself (125), not its place.
//
//   OptionsRegistry::Add({.label = "Easy controls", .key = "EasyControls"});
//   OptionsRegistry::Add({.label = "Text size", .key = "TextSize", .defaultValue = 100,
//                         .choices = {{100, "100%"}, {125, "125%"}, {150, "150%"}}});
//   if (OptionsRegistry::On("EasyControls")) ...
//   const int percent = OptionsRegistry::Value("TextSize");
//   token = OptionsRegistry::Changed().Subscribe([](const std::string& key, int value) { ... });
//
// Adding a key that is already there replaces that entry where it stands, so a
// scene builder may add its entries every time it builds; entries show in the
// order they were first added. Reading goes to the preference store each time,
// so a value holds in every scene and before the panel ever opened; a missing
// or unknown stored value reads as the entry's default. Changed() is raised
// after every change, from the panel or from Set/Next; a component that
// subscribes unsubscribes its token in OnDestroy, as the table outlives scenes.
// Main thread only.

#include "platform/engine/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every member has a default, so designated initialisers may leave any out.
struct OptionChoice {
  int value = 0;
  std::string text{};
};

struct OptionEntry {
  std::string label{};
  std::string key{};
  // A smaller line under the label, where the label alone would not say what it switches.
  std::string hint{};
  // A switch: 1 on, 0 off. A choice: one of the choices' values.
  int defaultValue = 0;
  // None: an on/off switch. Otherwise the values a press steps through, in order.
  std::vector<OptionChoice> choices{};

  bool isSwitch() const { return choices.empty(); }
};

class OptionsRegistry {
 public:
  // Refused, with a log line, without a label or a key, or with a default that is not one of its values.
  static bool Add(OptionEntry entry);
  static void Remove(std::string_view key);
  static const std::vector<OptionEntry>& Entries();
  static const OptionEntry* Find(std::string_view key);

  // The stored value, or the entry's default; for a key not in the table, the stored integer or 0.
  static int Value(std::string_view key);
  static bool On(std::string_view key) { return Value(key) != 0; }
  // What the panel shows for the value: "On", "Off" or the choice's text.
  static std::string Text(std::string_view key);

  // Stores `value` and raises Changed(); refused (false, a log line) for a key not in the
  // table or a value that is not one of its own.
  static bool Set(std::string_view key, int value);
  // A press on the entry's switch: flips it, or steps to the next choice (after the last, the first).
  static bool Next(std::string_view key);

  static platform::Event<const std::string&, int>& Changed();

 private:
  static std::vector<OptionEntry>& Table();
  static bool Allowed(const OptionEntry& entry, int value);
};
