/*
 * Keeps the list of options in one process-wide vector while their values live in the preference
 * store, so removing an entry leaves its stored value in place. Value, Text, Set and Next look the
 * entry up with Find, and Allowed decides which integers fit it. Next works out the following
 * value and hands it to Set, which stores it and then raises Changed().
 */
#include "shell/OptionsRegistry.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

#include <algorithm>

// Built at the first call, so code that runs before main can already add entries.
std::vector<OptionEntry>& OptionsRegistry::Table() {
  static std::vector<OptionEntry> table;
  return table;
}

platform::Event<const std::string&, int>& OptionsRegistry::Changed() {
  static platform::Event<const std::string&, int> changed;
  return changed;
}

bool OptionsRegistry::Allowed(const OptionEntry& entry, int value) {
  if (entry.isSwitch()) return value == 0 || value == 1;
  return std::any_of(entry.choices.begin(), entry.choices.end(),
                     [value](const OptionChoice& choice) { return choice.value == value; });
}

bool OptionsRegistry::Add(OptionEntry entry) {
  if (entry.label.empty() || entry.key.empty()) {
    platform::log::Warning("OptionsRegistry::Add refused an entry without a label or a key.");
    return false;
  }
  // Value() falls back on the default without testing it again, so a bad one has to be stopped
  // here.
  if (!Allowed(entry, entry.defaultValue)) {
    platform::log::Warning("OptionsRegistry::Add refused \"" + entry.key +
                           "\": its default is not one of its values. Give a switch 0 or 1, a choice one of its own.");
    return false;
  }
  std::vector<OptionEntry>& table = Table();
  auto found = std::find_if(table.begin(), table.end(), [&](const OptionEntry& at) { return at.key == entry.key; });
  if (found != table.end())
    *found = std::move(entry);
  else
    table.push_back(std::move(entry));
  return true;
}

void OptionsRegistry::Remove(std::string_view key) {
  std::erase_if(Table(), [key](const OptionEntry& entry) { return entry.key == key; });
}

const std::vector<OptionEntry>& OptionsRegistry::Entries() { return Table(); }

// The pointer leads into the table's vector, so it holds only until the next Add or Remove.
const OptionEntry* OptionsRegistry::Find(std::string_view key) {
  const std::vector<OptionEntry>& table = Table();
  auto found = std::find_if(table.begin(), table.end(), [key](const OptionEntry& entry) { return entry.key == key; });
  return found != table.end() ? &*found : nullptr;
}

int OptionsRegistry::Value(std::string_view key) {
  const OptionEntry* entry = Find(key);
  if (entry == nullptr) return platform::Prefs::GetInt(key, 0);
  if (!platform::Prefs::HasKey(key)) return entry->defaultValue;
  const int stored = platform::Prefs::GetInt(key, entry->defaultValue);
  // A hand-edited or older preference file may hold anything; the panel never shows a value it cannot set.
  return Allowed(*entry, stored) ? stored : entry->defaultValue;
}

std::string OptionsRegistry::Text(std::string_view key) {
  const OptionEntry* entry = Find(key);
  const int value = Value(key);
  // A key not in the table has no choices to search and reads like a switch: a stored 125 gives
  // "On", nothing stored gives "Off".
  if (entry == nullptr || entry->isSwitch()) return value != 0 ? "On" : "Off";
  for (const OptionChoice& choice : entry->choices) {
    if (choice.value == value) return choice.text;
  }
  return std::to_string(value);
}

bool OptionsRegistry::Set(std::string_view key, int value) {
  const OptionEntry* entry = Find(key);
  if (entry == nullptr) {
    platform::log::Warning("OptionsRegistry::Set: no option \"" + std::string(key) + "\"; Add it first.");
    return false;
  }
  if (!Allowed(*entry, value)) {
    platform::log::Warning("OptionsRegistry::Set: " + std::to_string(value) + " is not a value of \"" +
                           std::string(key) + "\".");
    return false;
  }
  // The key is copied: a subscriber may replace the entry while the event runs.
  const std::string name = entry->key;
  // Stored before the event, so a subscriber that calls Value() reads the new number. The event
  // also runs when the value equals the old one.
  platform::Prefs::SetInt(name, value);
  Changed().Invoke(name, value);
  return true;
}

bool OptionsRegistry::Next(std::string_view key) {
  const OptionEntry* entry = Find(key);
  // Set refuses the unknown key, which supplies the log line and the false.
  if (entry == nullptr) return Set(key, 0);
  const int value = Value(key);
  if (entry->isSwitch()) return Set(key, value != 0 ? 0 : 1);
  auto at = std::find_if(entry->choices.begin(), entry->choices.end(),
                         [value](const OptionChoice& choice) { return choice.value == value; });
  // With choices 100, 125 and 150, a value of 125 leads to 150, and 150 back to 100. The test for
  // end() comes first because at + 1 may not be formed from it. begin() can be read, as an entry
  // without choices has already returned as a switch.
  const auto next = (at == entry->choices.end() || at + 1 == entry->choices.end()) ? entry->choices.begin() : at + 1;
  return Set(key, next->value);
}
