#pragma once
// Draws the world as the main camera sees it: every active object with an
// enabled MeshRenderer, lit by one soft directional light and an ambient
// term, with a round shadow on the ground under each shadow caster. Meshes
// whose colour is see-through (alpha below 1) come last, farthest first, over
// everything solid. Runs in the Draw phase before the canvas, which is drawn
// over it.

#include "platform/engine/Engine.h"
#include "platform/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

namespace platform {

class MeshRenderer;
class Window;

class SceneRenderer {
 public:
  // Needs the GL context; nullptr with the reason in the log.
  static std::unique_ptr<SceneRenderer> Create();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the main camera's colour and draws the world; without a main camera it draws nothing.
  void Draw(Window& window);
  // Draws every frame of `engine` in its Draw phase; attach it before the canvas.
  FrameHookToken Attach(Engine& engine, Window& window);

 private:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
  };

  explicit SceneRenderer(unsigned program);

  void Upload(PrimitiveShape shape);
  void DrawMesh(const MeshRenderer& renderer);
  void DrawSeeThrough(const std::vector<MeshRenderer*>& renderers, glm::vec3 eye);
  void DrawShadow(const MeshRenderer& renderer);

  unsigned program_ = 0;
  int modelUniform_ = -1;
  int viewProjectionUniform_ = -1;
  int colorUniform_ = -1;
  int shadowUniform_ = -1;
  std::array<GpuMesh, 5> meshes_{};
};

}  // namespace platform
