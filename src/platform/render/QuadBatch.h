#pragma once
// Draws the canvas's rectangles in few calls: quads are gathered in order and
// sent whenever the texture changes. One shader does every kind: plain or
// pictured rounded rectangles, the three fills, and glyphs from an atlas.

#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct Quad {
  enum class Kind { Colour, Glyph, Picture };
  enum class Fill { None = -1, Horizontal = 0, Vertical = 1, Radial360 = 2 };

  Rect rect;  // screen pixels, y up
  glm::vec4 colour{1.0f};
  Kind kind = Kind::Colour;
  unsigned texture = 0;
  glm::vec2 uvMin{0.0f};  // the texture's point at rect.min
  glm::vec2 uvMax{1.0f};
  float cornerRadius = 0.0f;  // pixels
  Fill fill = Fill::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  float ringThickness = 0.0f;  // pixels; above 0 the quad is a ring of that width inside its circle
};

class QuadBatch {
 public:
  // Needs the GL context; nullptr with the compiler's words in the log when the shader does not build.
  static std::unique_ptr<QuadBatch> Create();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Begin(glm::ivec2 screenSize);
  void Add(const Quad& quad);
  // Quads added from now on show only inside `clip` (screen pixels); nothing: everywhere. Begin clears it.
  void SetClip(const std::optional<Rect>& clip);
  void End();

 private:
  QuadBatch() = default;
  void Flush();

  unsigned program_ = 0;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  unsigned whiteTexture_ = 0;
  int screenUniform_ = -1;
  unsigned texture_ = 0;
  std::optional<Rect> clip_;
  std::vector<float> vertices_;
};

}  // namespace platform
