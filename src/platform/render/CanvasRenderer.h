#pragma once
// Draws the interface of the live engine: every active canvas in sorting
// order, then hierarchy order (later siblings on top), images as rounded
// rectangles, plain, pictured or filled, and texts in the game's font.
// Pictures share the textures of a PictureAtlas, so that the icons of a panel
// and the panel next to it are drawn together.

#include "platform/engine/Engine.h"
#include "platform/render/Font.h"
#include "platform/render/PictureAtlas.h"
#include "platform/render/QuadBatch.h"
#include "platform/ui/RectLayout.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace platform {

class GameObject;
class Image;
class Text;
class Window;
struct Picture;

class CanvasRenderer {
 public:
  // The corner radius of panels, in canvas units.
  static constexpr float kCornerRadius = 24.0f;
  // The width of a progress ring, as a share of its size.
  static constexpr float kRingThickness = 0.16f;

  // Needs the GL context; nullptr with the reason in the log.
  static std::unique_ptr<CanvasRenderer> Create();
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Draws the frame into the window's back buffer, the screen size taken from the window first.
  void Draw(Window& window);
  // Draws the frame into the bound framebuffer of that size, which becomes the canvases' screen size.
  void Draw(glm::ivec2 screen);
  // Draws every frame of `engine` in its Draw phase, then shows it.
  FrameHookToken Attach(Engine& engine, Window& window);

 private:
  CanvasRenderer(std::unique_ptr<QuadBatch> batch, std::unique_ptr<Font> font)
      : batch_(std::move(batch)), font_(std::move(font)) {}

  void DrawTree(GameObject& object, const RectPlacement& placement);
  void DrawImage(const Image& image, const RectPlacement& placement);
  void DrawText(const Text& text, const RectPlacement& placement);
  // A text field's line: it scrolls to keep the caret in view, with the selection and the caret.
  void DrawField(const Text& text, const RectPlacement& placement);

  std::unique_ptr<QuadBatch> batch_;
  std::unique_ptr<Font> font_;
  glm::ivec2 screen_{0};
  // Where the masks around the widget being drawn let it show; nothing: everywhere.
  std::optional<Rect> clip_;
  // The panel that hides everything drawn before it, until the walk reaches it; then nothing.
  const Image* cover_ = nullptr;
  PictureAtlas pictures_;
};

}  // namespace platform
