#pragma once
// The yardstick the game's canvas renderer is measured against: the same
// interface drawn the straightforward way, every widget laid out and every
// text shaped each frame, quads sent whenever the texture changes, each send
// its own upload.

#include "reference/ReferenceQuadBatch.h"

#include "platform/render/Font.h"
#include "platform/ui/RectLayout.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>

namespace platform {
class GameObject;
class Image;
class Text;
struct Picture;
}  // namespace platform

namespace reference {

class ReferenceCanvasRenderer {
 public:
  static constexpr float kCornerRadius = 24.0f;
  static constexpr float kRingThickness = 0.16f;

  static std::unique_ptr<ReferenceCanvasRenderer> Create();
  ~ReferenceCanvasRenderer();
  ReferenceCanvasRenderer(const ReferenceCanvasRenderer&) = delete;
  ReferenceCanvasRenderer& operator=(const ReferenceCanvasRenderer&) = delete;

  void Draw(glm::ivec2 screen);

 private:
  struct Texture {
    std::weak_ptr<const platform::Picture> picture;
    unsigned name = 0;
  };

  ReferenceCanvasRenderer(std::unique_ptr<ReferenceQuadBatch> batch, std::unique_ptr<platform::Font> font)
      : batch_(std::move(batch)), font_(std::move(font)) {}

  void DrawTree(platform::GameObject& object, const platform::RectPlacement& placement);
  void DrawImage(const platform::Image& image, const platform::RectPlacement& placement);
  void DrawText(const platform::Text& text, const platform::RectPlacement& placement);
  void DrawField(const platform::Text& text, const platform::RectPlacement& placement);
  unsigned TextureOf(const std::shared_ptr<const platform::Picture>& picture);
  void DropUnusedTextures();

  std::unique_ptr<ReferenceQuadBatch> batch_;
  std::unique_ptr<platform::Font> font_;
  glm::ivec2 screen_{0};
  std::optional<platform::Rect> clip_;
  std::map<const platform::Picture*, Texture> textures_;
};

}  // namespace reference
