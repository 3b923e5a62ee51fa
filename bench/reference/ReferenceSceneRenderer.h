#pragma once
// The yardstick the game's scene renderer is measured against: the same
// meshes drawn the straightforward way, as the game drew them before it drew
// less. One draw call per mesh and per shadow, each with its own uniforms, and
// a vertex shader that inverts the model matrix for every vertex; see-through
// meshes last, farthest first.

#include "platform/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

namespace platform {
class MeshRenderer;
}

namespace reference {

class ReferenceSceneRenderer {
 public:
  static std::unique_ptr<ReferenceSceneRenderer> Create();
  ~ReferenceSceneRenderer();
  ReferenceSceneRenderer(const ReferenceSceneRenderer&) = delete;
  ReferenceSceneRenderer& operator=(const ReferenceSceneRenderer&) = delete;

  // Clears to the main camera's colour and draws every active mesh of the live engine.
  void Draw(glm::ivec2 screen);

 private:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
  };

  explicit ReferenceSceneRenderer(unsigned program);

  void Upload(platform::PrimitiveShape shape);
  void DrawMesh(const platform::MeshRenderer& renderer);
  void DrawSeeThrough(const std::vector<platform::MeshRenderer*>& renderers, glm::vec3 eye);
  void DrawShadow(const platform::MeshRenderer& renderer);

  unsigned program_ = 0;
  int modelUniform_ = -1;
  int viewProjectionUniform_ = -1;
  int colorUniform_ = -1;
  int shadowUniform_ = -1;
  std::array<GpuMesh, 5> meshes_{};
};

}  // namespace reference
