#pragma once
// Draws the canvas's rectangles in few calls and one upload a frame. Each quad
// is one instance (the shader makes its six corners), gathered in drawing
// order; at the end of the frame every instance goes up at once, and each run
// of quads that share a shader and a texture is one draw. A quad joins an
// earlier run of its kind when nothing drawn since then overlaps it, so that
// the picture is the same as in drawing order with fewer switches between
// shaders and textures (the interface alternates panels, icons and text
// otherwise). The shader is chosen
// per quad, so that what most of the interface is (plain panels, pictures,
// glyphs) is shaded by a few instructions a pixel, and only fills and rings
// pay for the full shape maths.

#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <memory>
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
  // Which shader a quad needs: the cheapest that draws it exactly as the full one would.
  enum class Shader { Glyph, Plain, Picture, Full };
  static constexpr std::size_t kShaderCount = 4;
  static Shader ShaderFor(const Quad& quad);

  // Needs the GL context; nullptr with the compiler's words in the log when a shader does not build.
  static std::unique_ptr<QuadBatch> Create();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Begin(glm::ivec2 screenSize);
  void Add(const Quad& quad);
  // Sends the frame's quads and draws them.
  void End();
  // The draws the last End made.
  std::size_t drawCount() const { return runs_.size(); }

 private:
  struct Run {
    Shader shader;
    unsigned texture;
    Rect bounds;                // around every quad of the run
    std::vector<float> quads;   // their instance data
    std::size_t first = 0;      // in the frame's upload, in instances
  };

  QuadBatch() = default;

  std::array<unsigned, kShaderCount> programs_{};
  std::array<int, kShaderCount> screenUniforms_{};
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  unsigned whiteTexture_ = 0;
  glm::ivec2 screen_{0};
  std::vector<Run> runs_;
  std::vector<float> upload_;
};

}  // namespace platform
