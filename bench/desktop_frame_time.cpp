// Reports the desktop build's frame time on the loading scene with its alert up
// (offline, so the start-up stops there): the median and the 90th percentile of
// 600 frames, each one engine step, the canvas drawn and the frame presented.
// Run it under Xvfb on a machine without a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/desktop_frame_time

#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Engine.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameScenes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

int main() {
  std::string error;
  const auto window = platform::Window::Open("Woofden frame time", error);
  if (!window) {
    std::fprintf(stderr, "desktop_frame_time: no window (%s); run it under xvfb-run.\n", error.c_str());
    return 1;
  }
  const auto renderer = platform::CanvasRenderer::Create();
  if (!renderer) return 1;
  char pattern[] = "/tmp/woofden-frames-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  Settings settings;
  settings.dataFolder = (folder / "data").string();
  settings.configFolder = (folder / "config").string();
  settings.offline = true;
  settings.seed = 1;
  GameSetup::Apply(settings);
  std::vector<double> milliseconds;
  {
    platform::Engine engine;
    GameServices::Attach(engine);
    scenes::RegisterGameScenes(engine.scenes());
    const glm::ivec2 drawable = window->drawableSize();
    platform::Canvas::SetScreenSize(drawable.x, drawable.y);
    renderer->Attach(engine, *window);
    engine.scenes().LoadScene(0);
    for (int frame = 0; frame < 120; ++frame) engine.Step(1.0 / 60.0);
    for (int frame = 0; frame < 600; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      window->PollEvents();
      engine.Step(1.0 / 60.0);
      milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  platform::Cloud::Shutdown();
  std::filesystem::remove_all(folder);
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("desktop frame time over %zu frames (vsync %s): median %.3f ms, 90th percentile %.3f ms\n",
              milliseconds.size(), window->vsync() ? "on" : "off", milliseconds[milliseconds.size() / 2],
              milliseconds[milliseconds.size() * 9 / 10]);
  return 0;
}
