#pragma once
// The keys a scene adds to the script driver's `print state`, by scene name.

#include "platform/json/JsonWriter.h"

#include <functional>
#include <map>
#include <string>

using SceneStateWriter = std::function<void(platform::JsonWriter&)>;

const std::map<std::string, SceneStateWriter>& SceneStateKeys();
