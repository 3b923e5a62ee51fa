#pragma once
// The keys every scene adds to the script driver's `print state`: the sound,
// the settings fan and the fade.

#include "platform/json/JsonWriter.h"

void ShellStateKeys(platform::JsonWriter& state);
