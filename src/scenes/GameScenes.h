#pragma once
// Every scene of the build, in build order: the loading scene first.

#include "platform/engine/SceneManager.h"

namespace scenes {

inline constexpr const char* kLoadingScene = "LoadingScene";

void RegisterGameScenes(platform::SceneManager& manager);

}  // namespace scenes
