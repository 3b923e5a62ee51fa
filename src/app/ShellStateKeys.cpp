/*
 * Adds the shell's values to a state object the caller owns. The sound, settings fan, fade and
 * focus controllers are reached through their `instance` pointers and tested for null first, so
 * their keys appear whether or not the controller exists: a missing one gives null, or 0 for the
 * fade. Options and easy controls are asked for directly.
 */
#include "app/ShellStateKeys.h"

#include "controls/EasyControls.h"
#include "controls/KeyboardFocus.h"
#include "platform/json/JsonWriter.h"
#include "shell/FadeController.h"
#include "shell/OptionsRegistry.h"
#include "shell/UISettingsController.h"
#include "sound/AudioController.h"

namespace {

platform::JsonWriter NameOrNull(const std::string& name) {
  if (name.empty()) return nullptr;
  return name;
}

platform::JsonWriter Sound() {
  const AudioController* sounds = AudioController::instance.get();
  if (sounds == nullptr) return nullptr;
  return {{"soundOn", sounds->soundOn()},
          {"musicOn", sounds->musicOn()},
          {"effect", NameOrNull(sounds->lastEffect())},
          {"activity", NameOrNull(sounds->playingActivityClip())},
          {"music", sounds->musicPlaying()}};
}

// A switch as true or false, a choice as its value.
platform::JsonWriter Options() {
  // Starts as an object, so that with no entries the key reads {} and not null.
  platform::JsonWriter options = platform::JsonWriter::object();
  for (const OptionEntry& entry : OptionsRegistry::Entries()) {
    const int value = OptionsRegistry::Value(entry.key);
    // Both branches are wrapped because a bare bool and int would meet as int, and a switch would
    // print 1 in place of true.
    options[entry.key] = entry.isSwitch() ? platform::JsonWriter(value != 0) : platform::JsonWriter(value);
  }
  return options;
}

}  // namespace

void ShellStateKeys(platform::JsonWriter& state) {
  state["sound"] = Sound();
  const UISettingsController* fan = UISettingsController::instance.get();
  state["settings"] = fan != nullptr ? platform::JsonWriter(fan->shown()) : platform::JsonWriter(nullptr);
  state["options"] = Options();
  const FadeController* fade = FadeController::instance.get();
  state["fade"] = platform::JsonFloat(fade != nullptr ? fade->alpha() : 0.0f);
  const KeyboardFocus* focus = KeyboardFocus::instance.get();
  state["focus"] = NameOrNull(focus != nullptr ? focus->FocusedName() : std::string());
  state["easyControls"] = EasyControls::On();
}
