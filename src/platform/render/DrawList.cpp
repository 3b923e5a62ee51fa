/*
 * Sorts the live meshes of a frame into merged groups, moving instances, shadows and see-through
 * instances. Collect drives it all: it compares each mesh's stamp and version with the entry in
 * tracked_ to learn how long the mesh has kept still, fills the lists, and has Regroup carry over
 * or rebuild the groups before Forget trims the table. tracked_ and groups_ live on between calls,
 * so frame numbers must rise from one call to the next; the other lists are filled afresh.
 */
#include "platform/render/DrawList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Lifts the shadow off the ground so the floor does not hide it.
constexpr float kShadowLift = 0.005f;
constexpr glm::vec4 kShadowColour{0.15f, 0.12f, 0.2f, 0.35f};

// Names an object across frames without holding a pointer that could dangle. The tables count on
// no two live objects sharing a generation.
std::uint64_t KeyOf(const Object& object) { return object.instanceId().generation; }

// A transform without a parent is its own root, so a lone mesh forms a group by itself.
const Transform& RootOf(const Transform& transform) {
  const Transform* at = &transform;
  while (at->parent() != nullptr) at = at->parent();
  return *at;
}

// The inverse transpose keeps normals upright on their surface under uneven scale: a scale of (2,
// 1, 1) halves their x. A negative determinant marks a mirrored mesh: (-1, 1, 1) gives -1, while
// (-1, -1, 1) gives 1. The detail stays 0, the full mesh, unless the caller sets it.
MeshInstance InstanceOf(const MeshRenderer& renderer) {
  MeshInstance instance;
  instance.model = renderer.transform().localToWorldMatrix();
  instance.normalMatrix = glm::mat3(glm::transpose(glm::inverse(instance.model)));
  instance.colour = renderer.color();
  instance.mirrored = glm::determinant(glm::mat3(instance.model)) < 0.0f;
  return instance;
}

// Estimates the radius on the screen in pixels: 0.5 at depth 10, with 1000 pixels at unit depth,
// is 50. The largest axis counts, so a stretched mesh is not judged by its thin side. Shapes that
// are not round, and a view without a pixel scale, get the full mesh.
int DetailOf(const MeshRenderer& renderer, const DrawView& view) {
  if (!PrimitiveMesh::IsRound(renderer.shape()) || view.pixelsAtUnitDepth <= 0.0f) return 0;
  const Transform& transform = renderer.transform();
  // The view looks down -Z, so the sign is turned to make depth positive in front of the camera.
  const float depth = -(view.view * glm::vec4(transform.position(), 1.0f)).z;
  const glm::vec3 scale = glm::abs(transform.lossyScale());
  const float radius = 0.5f * std::max({scale.x, scale.y, scale.z});
  // Near the camera, or behind it, the full mesh.
  if (depth <= radius) return 0;
  return PrimitiveMesh::DetailFor(renderer.shape(), radius / depth * view.pixelsAtUnitDepth);
}

// A flat disc on the ground under the object, as wide as the object.
MeshInstance ShadowOf(const MeshRenderer& renderer) {
  const glm::vec3 position = renderer.transform().position();
  const glm::vec3 scale = renderer.transform().lossyScale();
  // A fifth wider than the larger horizontal scale, so a rim shows around the object: (2, 5, 1)
  // gives 2.4.
  const float width = std::max(std::abs(scale.x), std::abs(scale.z)) * 1.2f;
  MeshInstance shadow;
  // The height is fixed whatever the object's own, which takes the ground to be at y = 0. The
  // scale is multiplied in after the translation, so it acts on the vertices first and leaves the
  // position alone.
  shadow.model = glm::translate(glm::mat4(1.0f), glm::vec3(position.x, kShadowLift, position.z));
  shadow.model = glm::scale(shadow.model, glm::vec3(width, 1.0f, width));
  shadow.colour = kShadowColour;
  return shadow;
}

// A mesh's triangles, facing outwards in world space: reversed when the
// mesh is mirrored, and twice (once each way) when it has no inside.
template <class Visit>
void ForEachTriangle(const MeshRenderer& renderer, int detail, bool mirrored, Visit visit) {
  const std::vector<std::uint32_t>& indices = PrimitiveMesh::Of(renderer.shape(), detail).indices();
  const bool closed = PrimitiveMesh::IsClosed(renderer.shape());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (!mirrored || !closed) visit(indices[i], indices[i + 1], indices[i + 2]);
    // Swapping the last two corners reverses the winding.
    if (mirrored || !closed) visit(indices[i], indices[i + 2], indices[i + 1]);
  }
}

// Appends the smooth triangles of the mesh to `group`, and its flat ones, lit, to `flat`.
void Append(MergedGroup& group, MergedGroup& flat, const MeshRenderer& renderer, int detail) {
  const PrimitiveMesh& mesh = PrimitiveMesh::Of(renderer.shape(), detail);
  const MeshInstance placed = InstanceOf(renderer);
  // The mesh counts its vertices from 0, so its indices are shifted: after 24 vertices already in
  // the group, its corner 5 is 29.
  const auto first = static_cast<std::uint32_t>(group.vertices.size());
  for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
    const glm::vec3 position = glm::vec3(placed.model * glm::vec4(mesh.positions()[i], 1.0f));
    group.vertices.push_back(MergedVertex{position, placed.normalMatrix * mesh.normals()[i], placed.colour});
    group.min = glm::min(group.min, position);
    group.max = glm::max(group.max, position);
  }
  ForEachTriangle(renderer, detail, placed.mirrored, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // These references hold because the visitor adds to the group's indices and to `flat`, but not
    // to the group's vertices.
    const MergedVertex& va = group.vertices[first + a];
    const MergedVertex& vb = group.vertices[first + b];
    const MergedVertex& vc = group.vertices[first + c];
    // Exact comparison works here: equal normals go through the same matrix and come out equal.
    if (va.normal != vb.normal || va.normal != vc.normal) {
      group.indices.insert(group.indices.end(), {first + a, first + b, first + c});
      return;
    }
    const glm::vec4 lit = SceneLight::Lit(placed.colour, va.normal);
    const auto at = static_cast<std::uint32_t>(flat.vertices.size());
    // Each flat triangle gets three vertices of its own, since the lit colour belongs to the face
    // and not to a shared corner.
    for (const MergedVertex* corner : {&va, &vb, &vc}) flat.vertices.push_back(MergedVertex{corner->position, corner->normal, lit});
    flat.indices.insert(flat.indices.end(), {at, at + 1, at + 2});
  });
}

}  // namespace

// A face turned away from the light keeps 0.62 of its colour, one facing it gets 0.62 + 0.38 = 1,
// so light does not push a colour above itself. The normal may have any length but zero; alpha
// passes through.
glm::vec4 SceneLight::Lit(glm::vec4 colour, glm::vec3 normal) {
  const float diffuse = std::max(glm::dot(glm::normalize(normal), glm::normalize(kToLight)), 0.0f);
  return glm::vec4(glm::vec3(colour) * (kAmbient + kDiffuse * diffuse), colour.a);
}

void DrawList::Collect(std::int64_t frame, const DrawView& view) {
  for (auto& instances : moving_) instances.clear();
  shadows_.clear();
  std::vector<std::pair<const MeshRenderer*, int>> settled;
  std::vector<std::pair<float, const MeshRenderer*>> seeThrough;
  const std::vector<MeshRenderer*> renderers = Object::FindObjectsOfType<MeshRenderer>();
  for (const MeshRenderer* renderer : renderers) {
    const std::uint64_t stamp = renderer->transform().worldChangeStamp();
    // An entry that exists is left as it was; a new one starts its wait now, so a mesh first seen
    // in frame 100 is merged in frame 130 at the earliest.
    const auto [at, made] = tracked_.try_emplace(KeyOf(*renderer), Tracked{stamp, renderer->version(), frame, frame});
    Tracked& tracked = at->second;
    // Any change restarts the wait, which also takes the mesh out of its group in this very frame.
    if (!made && (tracked.stamp != stamp || tracked.version != renderer->version())) {
      tracked = Tracked{stamp, renderer->version(), frame, frame};
    }
    tracked.seen = frame;
    // Asked before the alpha is looked at, so see-through meshes can have shadows too.
    if (renderer->castsShadow()) shadows_.push_back(ShadowOf(*renderer));
    const float alpha = renderer->color().a;
    if (alpha < 1.0f) {
      const glm::vec3 offset = renderer->transform().position() - view.eye;
      // The squared distance sorts the same as the distance and saves the root.
      if (alpha > 0.0f) seeThrough.emplace_back(glm::dot(offset, offset), renderer);
      continue;
    }
    if (frame - tracked.stillSince >= kSettleFrames) {
      settled.emplace_back(renderer, stillDetail_ ? DetailOf(*renderer, view) : 0);
    } else {
      MeshInstance instance = InstanceOf(*renderer);
      instance.detail = DetailOf(*renderer, view);
      moving_[ListOf(renderer->shape(), instance.detail, instance.mirrored)].push_back(instance);
    }
  }
  Regroup(settled);
  // Stable, so meshes equally far away keep the order they were found in and do not swap between
  // frames.
  std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  seeThrough_.clear();
  seeThroughShapes_.clear();
  for (const auto& [distance, renderer] : seeThrough) {
    seeThrough_.push_back(InstanceOf(*renderer));
    seeThroughShapes_.push_back(renderer->shape());
  }
  Forget(frame, renderers.size());
}

// A group is rebuilt only when the list of its still meshes, or the detail of one, differs from the one it was
// built from.
void DrawList::Regroup(const std::vector<std::pair<const MeshRenderer*, int>>& settled) {
  // The map has no order of its own, so the roots are listed as they first appear. Members keep
  // the order of `settled`, which lets their keys be compared as plain lists.
  std::vector<std::uint64_t> roots;
  std::unordered_map<std::uint64_t, std::vector<std::pair<const MeshRenderer*, int>>> byRoot;
  for (const auto& mesh : settled) {
    const std::uint64_t root = KeyOf(RootOf(mesh.first->transform()));
    auto [at, made] = byRoot.try_emplace(root);
    if (made) roots.push_back(root);
    at->second.push_back(mesh);
  }
  std::vector<MergedGroup> regrouped;
  regrouped.reserve(roots.size());
  for (std::uint64_t root : roots) {
    const std::vector<std::pair<const MeshRenderer*, int>>& members = byRoot[root];
    std::vector<std::uint64_t> keys;
    std::vector<int> details;
    keys.reserve(members.size());
    details.reserve(members.size());
    for (const auto& [renderer, detail] : members) {
      keys.push_back(KeyOf(*renderer));
      details.push_back(detail);
    }
    const auto kept = std::find_if(groups_.begin(), groups_.end(), [&](const MergedGroup& group) {
      return group.root == root && group.members == keys && group.details == details;
    });
    if (kept != groups_.end()) {
      // Leaves an emptied group behind in groups_, which does no harm as each root is looked up
      // once.
      regrouped.push_back(std::move(*kept));
      continue;
    }
    MergedGroup group;
    group.root = root;
    group.members = std::move(keys);
    group.details = std::move(details);
    // The bounds start inside out, so the first vertex sets both.
    group.min = glm::vec3(std::numeric_limits<float>::max());
    group.max = glm::vec3(std::numeric_limits<float>::lowest());
    MergedGroup flat;
    for (const auto& [renderer, detail] : members) Append(group, flat, *renderer, detail);
    // Taken before the flat triangles join, as this count is the border between the two kinds.
    group.smoothIndexCount = group.indices.size();
    const auto offset = static_cast<std::uint32_t>(group.vertices.size());
    group.vertices.insert(group.vertices.end(), flat.vertices.begin(), flat.vertices.end());
    for (std::uint32_t index : flat.indices) group.indices.push_back(offset + index);
    // A rebuilt group gets a number not given out before, while a kept one holds on to its own, so
    // comparing revisions shows what changed.
    group.revision = nextRevision_++;
    regrouped.push_back(std::move(group));
  }
  // Groups whose root has no settled mesh left were not carried over and end here.
  groups_ = std::move(regrouped);
}

// Meshes that went (destroyed, inactive, disabled) are forgotten now and then, so the table stays the size of the scene.
void DrawList::Forget(std::int64_t frame, std::size_t live) {
  // With 100 live meshes the table is swept only once it passes 216 entries. The sweep must follow
  // Collect's loop, which stamps the live ones with this frame.
  if (tracked_.size() <= 2 * live + 16) return;
  std::erase_if(tracked_, [frame](const auto& entry) { return entry.second.seen != frame; });
}

}  // namespace platform
