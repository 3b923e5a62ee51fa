#pragma once
// Draws the world as the main camera sees it: every active object with an
// enabled MeshRenderer, lit by one soft directional light and an ambient
// term, with a round shadow on the ground under each shadow caster. Runs in
// the Draw phase before the canvas, which is drawn over it.
// It draws little: the DrawList merges still meshes into one buffer per scene
// root (drawn in one call, and not at all when out of view) and draws moving
// meshes as instances, one call per shape; every instance's matrices go up in
// one upload a frame. Moving meshes go first, so that they hide what is behind
// them before it is shaded.

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/StillLayer.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class Window;

class SceneRenderer {
 public:
  // Needs the GL context; nullptr with the reason in the log.
  static std::unique_ptr<SceneRenderer> Create();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the main camera's colour and draws the world into the bound
  // framebuffer of that size; without a main camera it draws nothing.
  void Draw(glm::ivec2 screen);
  void Draw(Window& window);
  // Whether the merged meshes of a view that stays still are drawn once and copied into each frame after (at first
  // they are); off, every frame draws them, as a comparison needs.
  void SetKeepStillPicture(bool keep);
  // Draws every frame of `engine` in its Draw phase; attach it before the canvas.
  FrameHookToken Attach(Engine& engine, Window& window);

 private:
  struct Programs {
    unsigned merged = 0;
    unsigned flat = 0;
    unsigned instanced = 0;
    unsigned shadow = 0;
  };
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
  };
  struct GpuGroup {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
    int smoothIndexCount = 0;
    std::uint64_t revision = 0;
  };

  // The picture of the merged meshes of a still view, and the depth it leaves, in formats the frame's own can be
  // copied from at the speed of memory.
  struct StillTarget {
    unsigned framebuffer = 0;
    unsigned buffers[2] = {0, 0};  // colour, depth
  };

  explicit SceneRenderer(Programs programs);

  void Upload(PrimitiveShape shape, int detail);
  const GpuGroup& Uploaded(const MergedGroup& group);
  void DropGroupsNotIn(const std::vector<MergedGroup>& groups);
  // Sends every instance of the frame in one upload: the moving meshes shape by
  // shape, the unmirrored ones first, then the shadows.
  void UploadInstances();
  void DrawGroups(const std::vector<const GpuGroup*>& shown, const glm::mat4& viewProjection);
  // Each returns what went wrong, or an empty string; `frame` is the framebuffer the world is drawn into.
  std::string MakeStillTarget(glm::ivec2 screen, unsigned frame);
  // The colour everywhere, the depth only in `depth`.
  std::string CopyStillTarget(glm::ivec2 screen, unsigned frame, unsigned reading, const PixelBox& depth);
  // Where the meshes drawn over the rooms may show: the moving ones, the shadows and the see-through ones.
  PixelBox DrawnOverRooms(const glm::mat4& viewProjection, glm::ivec2 screen) const;
  void ReleaseStillTarget();
  void RefuseStillTarget(const std::string& why);
  // Draws `count` instances of the shape from the instance at `first`; returns first + count.
  std::size_t DrawInstances(PrimitiveShape shape, int detail, std::size_t first, std::size_t count);

  Programs programs_;
  int mergedViewProjection_ = -1;
  int flatViewProjection_ = -1;
  int instancedViewProjection_ = -1;
  int shadowViewProjection_ = -1;
  std::array<GpuMesh, DrawList::kShapeCount * PrimitiveMesh::kDetailLevels> meshes_{};  // by shape, then detail
  std::array<std::pair<glm::vec3, glm::vec3>, DrawList::kShapeCount> shapeBounds_{};  // every detail's, in model space
  unsigned instanceBuffer_ = 0;
  std::unordered_map<std::uint64_t, GpuGroup> groups_;  // by the group's root
  DrawList list_;
  std::vector<float> instanceData_;
  StillLayer still_;
  StillTarget stillTarget_;
};

}  // namespace platform
