#pragma once
// The yardstick's quad batch: quads gathered in order and sent whenever the
// texture or the clip changes, six vertices of nineteen floats each, each send its own upload.

#include "platform/render/QuadRuns.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace reference {

using platform::Rect;

// The quads are the game's own, so both renderers draw the very same list.
using platform::Quad;

class ReferenceQuadBatch {
 public:
  // Needs the GL context; nullptr with the compiler's words in the log when the shader does not build.
  static std::unique_ptr<ReferenceQuadBatch> Create();
  ~ReferenceQuadBatch();
  ReferenceQuadBatch(const ReferenceQuadBatch&) = delete;
  ReferenceQuadBatch& operator=(const ReferenceQuadBatch&) = delete;

  void Begin(glm::ivec2 screenSize);
  void Add(const Quad& quad);
  // Quads added from now on show only inside `clip` (screen pixels); nothing: everywhere. Begin clears it.
  void SetClip(const std::optional<Rect>& clip);
  void End();

 private:
  ReferenceQuadBatch() = default;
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

}  // namespace reference
