#include "app/ShellStateKeys.h"

#include "platform/json/JsonWriter.h"
#include "shell/FadeController.h"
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

}  // namespace

void ShellStateKeys(platform::JsonWriter& state) {
  state["sound"] = Sound();
  const UISettingsController* fan = UISettingsController::instance.get();
  state["settings"] = fan != nullptr ? platform::JsonWriter(fan->shown()) : platform::JsonWriter(nullptr);
  const FadeController* fade = FadeController::instance.get();
  state["fade"] = platform::JsonFloat(fade != nullptr ? fade->alpha() : 0.0f);
}
