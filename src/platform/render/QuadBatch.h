#pragma once
// Draws the canvas's rectangles in few calls and one upload a frame. Each quad
// is one instance (the shader makes its six corners); QuadRuns sorts them into
// runs of one shader and texture, and at the end of the frame every instance
// goes up at once and each run is one draw. One shader draws every kind of
// quad, so that a HUD's panels, icons, rings and texts share few runs; only a
// large panel's or picture's inside, where the shape covers every pixel whole,
// is shaded by its colour (or texture) alone, unblended where it is opaque.

#include "platform/render/QuadRuns.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class QuadBatch {
 public:
  // Needs the GL context; nullptr with the compiler's words in the log when a shader does not build.
  static std::unique_ptr<QuadBatch> Create();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Begin(glm::ivec2 screenSize);
  void Add(const Quad& quad);
  // Quads added from now on show only inside `clip` (screen pixels); nothing: everywhere. Begin clears it.
  void SetClip(const std::optional<Rect>& clip) { runs_.SetClip(clip); }
  // Sends the frame's quads and draws them.
  void End();

 private:
  QuadBatch() = default;

  // One for each QuadShader.
  std::array<unsigned, QuadRuns::kShaderCount> programs_{};
  std::array<int, QuadRuns::kShaderCount> screenUniforms_{};
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  unsigned whiteTexture_ = 0;
  glm::ivec2 screen_{0};
  QuadRuns runs_;
  std::vector<float> upload_;
};

}  // namespace platform
