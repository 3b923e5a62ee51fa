// A screen hidden whole by one plain panel (a closed veil) is painted by the
// desktop with Window::Fill rather than through the canvas renderer. This draws
// such a panel both ways in a real window, for a table of colours, and checks
// that the two leave the same pixels, so that the veil never changes shade
// between the frames painted one way and the other. Run under a virtual display
// by CoverFillInAWindowTest; exits 0 when they agree, 1 at the first pixel that
// differs, 3 without a window.

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCover.h"

#include <cstdio>
#include <memory>
#include <string>

int main() {
  std::string error;
  const std::unique_ptr<platform::Window> window = platform::Window::Open("cover probe", error);
  if (!window) {
    std::printf("no window: %s\n", error.c_str());
    return 3;
  }
  const std::unique_ptr<platform::CanvasRenderer> renderer = platform::CanvasRenderer::Create();
  if (!renderer) {
    std::printf("no canvas renderer\n");
    return 3;
  }
  platform::Engine engine;
  const glm::ivec2 screen = window->drawableSize();
  platform::Canvas::SetScreenSize(screen.x, screen.y);
  platform::Scene& scene = engine.scenes().GetActiveScene();
  platform::GameObject& canvas = scene.CreateGameObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  platform::GameObject& veil = scene.CreateGameObject("Veil", &canvas.transform());
  platform::RectTransform& rect = veil.AddComponent<platform::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  platform::Image& image = veil.AddComponent<platform::Image>();
  // The game's veil, the extremes, and shades that fall between two levels of 255.
  const glm::vec4 colours[] = {{0.2f, 0.129f, 0.078f, 1}, {0, 0, 0, 1},       {1, 1, 1, 1},
                               {0.5f, 0.25f, 0.75f, 1},   {0.002f, 0.998f, 0.501f, 1}, {0.3333f, 0.6667f, 0.1f, 1}};
  for (const glm::vec4& colour : colours) {
    image.SetColor(colour);
    engine.Step(1.0 / 60.0);
    if (platform::ScreenCover::FindAlone(screen) != &image) {
      std::printf("the panel of (%g, %g, %g) is not taken for a cover alone\n", colour.r, colour.g, colour.b);
      return 1;
    }
    renderer->Draw(*window);
    const platform::Picture drawn = platform::Screenshot::Read(screen);
    window->Fill(colour);
    const platform::Picture filled = platform::Screenshot::Read(screen);
    if (drawn.rgba.size() != filled.rgba.size() || drawn.rgba.empty()) {
      std::printf("the screen could not be read\n");
      return 1;
    }
    for (std::size_t at = 0; at < drawn.rgba.size(); ++at) {
      if (drawn.rgba[at] == filled.rgba[at]) continue;
      std::printf("(%g, %g, %g): byte %zu is %d drawn and %d filled\n", colour.r, colour.g, colour.b, at,
                  drawn.rgba[at], filled.rgba[at]);
      return 1;
    }
  }
  std::printf("a cover filled is the cover drawn\n");
  return 0;
}
