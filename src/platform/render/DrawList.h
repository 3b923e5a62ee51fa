#pragma once
// What the scene renderer draws in a frame, worked out without GL, so that it
// can be tested headless. Meshes that have kept still for a while (their
// placement, shape and colour unchanged) are merged, per scene root, into one
// buffer of world-space vertices that is drawn in one call and rebuilt only
// when one of its meshes moves, changes, goes or comes; a room is such a
// root. Meshes that move are drawn as instances of their shape, with their
// matrices worked out here once per mesh instead of once per vertex. Every
// shadow caster gets a soft round shadow on the ground below it.
// Triangles keep facing outwards in world space, so the renderer can leave out
// the far side of closed shapes: a mirrored mesh (negative scale) is listed
// apart, and a plane, seen from both sides, is merged with both windings.
// A moving round mesh that is small on the screen is drawn at a lower level of
// detail, as long as its outline stays within a third of a pixel of the full one.
// Still meshes may be merged at such a detail too (SetStillDetail): then a
// group is rebuilt when the view changes the detail one of its meshes needs.
// See-through meshes (colour alpha below 1) are neither merged nor grouped:
// they are drawn one by one after everything solid, farthest first, so that
// nearer glass blends over what lies behind it; a fully clear one is not drawn.
// A merged triangle that is flat (one normal at all three corners, as every
// face of a box is) has one light all over, so its lit colour is worked out
// here once and the renderer only paints it; the rest are lit per pixel.

#include "platform/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

class MeshRenderer;

// One mesh drawn as an instance of its shape.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};  // turns the shape's normals into world normals
  glm::vec4 colour{1.0f};
  // Its model matrix turns space inside out (an odd number of negative scales), and with it the triangles' winding.
  bool mirrored = false;
  int detail = 0;
};

// How the camera sees the world, for the detail of moving meshes.
struct DrawView {
  glm::vec3 eye{0.0f};   // the camera's position
  glm::mat4 view{1.0f};  // world to view space, looking down -Z
  float pixelsAtUnitDepth = 0;  // a unit length at depth 1, in pixels (half the screen height over tan of half the field of view)
};

struct MergedVertex {
  glm::vec3 position;
  glm::vec3 normal;  // not normalised, as a vertex shader would have passed it on
  glm::vec4 colour;
};

// The light of the scene: from above and a little in front, with a high ambient
// term, so that shapes read as soft rather than hard-edged. The shaders use
// the same numbers.
struct SceneLight {
  static constexpr glm::vec3 kToLight{0.3f, 1.0f, -0.5f};
  static constexpr float kAmbient = 0.62f;
  static constexpr float kDiffuse = 0.38f;
  static glm::vec4 Lit(glm::vec4 colour, glm::vec3 normal);
};

// The still meshes under one scene root, in world space: the triangles lit
// per pixel first, then the flat ones, whose vertices carry their lit colour.
struct MergedGroup {
  std::uint64_t root = 0;              // the root's key
  std::vector<std::uint64_t> members;  // the meshes' keys, in creation order
  std::vector<int> details;            // the detail each was merged at, in the same order
  std::vector<MergedVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::size_t smoothIndexCount = 0;  // indices[0, smoothIndexCount) are lit per pixel, the rest are flat
  glm::vec3 min{0.0f};  // world bounds, for leaving out what the camera cannot see
  glm::vec3 max{0.0f};
  std::uint64_t revision = 0;  // grows with each rebuild
};

class DrawList {
 public:
  // Frames a mesh must keep still before it is merged.
  static constexpr std::int64_t kSettleFrames = 30;
  static constexpr std::size_t kShapeCount = 5;

  // Sorts the live engine's active meshes for frame `frame`.
  void Collect(std::int64_t frame, const DrawView& view);
  // Whether still meshes are merged at the detail their size on the screen needs, as moving ones are drawn;
  // otherwise (at first) always in full.
  void SetStillDetail(bool onScreenSize) { stillDetail_ = onScreenSize; }

  const std::vector<MergedGroup>& groups() const { return groups_; }
  // The moving meshes of a shape at a detail, mirrored or not, in creation order.
  const std::vector<MeshInstance>& moving(PrimitiveShape shape, int detail, bool mirrored) const {
    return moving_[ListOf(shape, detail, mirrored)];
  }
  // Instances of the plane, one a shadow caster.
  const std::vector<MeshInstance>& shadows() const { return shadows_; }
  // The see-through meshes, farthest from the eye first, with their shapes.
  const std::vector<MeshInstance>& seeThrough() const { return seeThrough_; }
  const std::vector<PrimitiveShape>& seeThroughShapes() const { return seeThroughShapes_; }

 private:
  struct Tracked {
    std::uint64_t stamp = 0;
    std::uint64_t version = 0;
    std::int64_t stillSince = 0;
    std::int64_t seen = 0;
  };

  static constexpr std::size_t kListCount = kShapeCount * PrimitiveMesh::kDetailLevels * 2;
  static std::size_t ListOf(PrimitiveShape shape, int detail, bool mirrored) {
    return (static_cast<std::size_t>(shape) * PrimitiveMesh::kDetailLevels + static_cast<std::size_t>(detail)) * 2 +
           (mirrored ? 1 : 0);
  }

  void Regroup(const std::vector<std::pair<const MeshRenderer*, int>>& settled);
  void Forget(std::int64_t frame, std::size_t live);

  std::unordered_map<std::uint64_t, Tracked> tracked_;
  std::vector<MergedGroup> groups_;
  std::array<std::vector<MeshInstance>, kListCount> moving_;
  std::vector<MeshInstance> shadows_;
  std::vector<MeshInstance> seeThrough_;
  std::vector<PrimitiveShape> seeThroughShapes_;
  std::uint64_t nextRevision_ = 1;
  bool stillDetail_ = false;
};

}  // namespace platform
