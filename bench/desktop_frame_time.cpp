// Reports the desktop build's frame time on the loading scene with its alert up
// (offline, so the start-up stops there) and in the home of a returning player:
// the median and the 90th percentile of 600 frames, each one engine step, the
// scene and the canvas drawn and the frame presented.
// Run it under Xvfb on a machine without a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/desktop_frame_time [--redraw-still]
// --redraw-still draws the still rooms every frame, as the game did before it kept their picture.

#include "BenchGame.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Renderers {
  std::unique_ptr<platform::SceneRenderer> scene = platform::SceneRenderer::Create();
  std::unique_ptr<platform::CanvasRenderer> canvas = platform::CanvasRenderer::Create();
};

// The frame times of one scene, sorted; empty when the scene was not reached.
std::vector<double> Measure(platform::Window& window, Renderers& renderers, BenchGame::Start start,
                            const std::string& sceneName) {
  BenchGame game(start);
  const glm::ivec2 drawable = window.drawableSize();
  platform::Canvas::SetScreenSize(drawable.x, drawable.y);
  [[maybe_unused]] const auto sceneHook = renderers.scene->Attach(game.engine(), window);
  [[maybe_unused]] const auto canvasHook = renderers.canvas->Attach(game.engine(), window);
  std::vector<double> milliseconds;
  if (!game.Reach(sceneName)) return milliseconds;
  for (int frame = 0; frame < 600; ++frame) {
    const auto begin = std::chrono::steady_clock::now();
    window.PollEvents();
    game.engine().Step(BenchGame::kDelta);
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  return milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
  const bool redrawStill = argc == 2 && std::strcmp(argv[1], "--redraw-still") == 0;
  if (argc > 1 && !redrawStill) {
    std::fprintf(stderr, "desktop_frame_time: unknown argument %s; usage: desktop_frame_time [--redraw-still]\n", argv[1]);
    return 2;
  }
  std::string error;
  const auto window = platform::Window::Open("Woofden frame time", error);
  if (!window) {
    std::fprintf(stderr, "desktop_frame_time: no window (%s); run it under xvfb-run.\n", error.c_str());
    return 1;
  }
  Renderers renderers;
  if (!renderers.scene || !renderers.canvas) return 1;
  renderers.scene->SetKeepStillPicture(!redrawStill);
  const std::pair<BenchGame::Start, std::string> runs[] = {{BenchGame::Start::OfflineNewcomer, "LoadingScene"},
                                                           {BenchGame::Start::ReturningPlayer, PrefStrings::MainScene}};
  for (const auto& [start, sceneName] : runs) {
    const std::vector<double> milliseconds = Measure(*window, renderers, start, sceneName);
    if (milliseconds.empty()) {
      std::fprintf(stderr, "desktop_frame_time: %s was not reached.\n", sceneName.c_str());
      return 1;
    }
    std::printf("%s: desktop frame time over %zu frames (vsync %s): median %.3f ms, 90th percentile %.3f ms\n",
                sceneName.c_str(), milliseconds.size(), window->vsync() ? "on" : "off",
                milliseconds[milliseconds.size() / 2], milliseconds[milliseconds.size() * 9 / 10]);
  }
  return 0;
}
