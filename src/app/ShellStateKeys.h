#pragma once
// The keys every scene adds to the script driver's `print state`: the sound,
// the settings fan, the fade and the display switches.

#include "platform/json/JsonWriter.h"

void ShellStateKeys(platform::JsonWriter& state);
