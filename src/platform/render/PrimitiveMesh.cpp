#include "platform/render/PrimitiveMesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Around the Y axis at full detail (each level down halves it), and from pole to pole.
constexpr int kFullSegments = 32;
constexpr int kRingsPerQuarter = 8;
constexpr float kRadius = 0.5f;
// The most a silhouette may fall inside the true outline, in pixels, before more detail is drawn.
constexpr float kSilhouetteError = 0.3f;

int SegmentsAt(int detail) { return kFullSegments >> detail; }

// Evenly spaced angles of an arc, both ends included (0 is the top pole, pi/2 the equator).
void AddArc(std::vector<float>& angles, float fromAngle, float toAngle, int rings) {
  for (int ring = 0; ring <= rings; ++ring) {
    angles.push_back(fromAngle + (toAngle - fromAngle) * static_cast<float>(ring) / static_cast<float>(rings));
  }
}

}  // namespace

const PrimitiveMesh& PrimitiveMesh::Of(PrimitiveShape shape, int detail) {
  static const std::array<std::array<PrimitiveMesh, kDetailLevels>, 5> meshes = [] {
    std::array<std::array<PrimitiveMesh, kDetailLevels>, 5> built;
    for (std::size_t kind = 0; kind < built.size(); ++kind) {
      for (int level = 0; level < kDetailLevels; ++level) built[kind][level] = Build(static_cast<PrimitiveShape>(kind), level);
    }
    return built;
  }();
  return meshes.at(static_cast<std::size_t>(shape)).at(static_cast<std::size_t>(std::clamp(detail, 0, kDetailLevels - 1)));
}

// A round outline of n segments falls inside the circle by r (1 - cos(pi / n)) at most. Only the
// segments around the axis come in levels: the rings along it are as they always were.
int PrimitiveMesh::DetailFor(PrimitiveShape shape, float screenRadius) {
  if (!IsRound(shape)) return 0;
  for (int detail = kDetailLevels - 1; detail > 0; --detail) {
    const float segments = static_cast<float>(SegmentsAt(detail));
    if (screenRadius * (1.0f - std::cos(glm::pi<float>() / segments)) <= kSilhouetteError) return detail;
  }
  return 0;
}

bool PrimitiveMesh::IsRound(PrimitiveShape shape) { return shape != PrimitiveShape::Box && shape != PrimitiveShape::Plane; }

std::string_view PrimitiveMesh::NameOf(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return "Box";
    case PrimitiveShape::Sphere: return "Sphere";
    case PrimitiveShape::Capsule: return "Capsule";
    case PrimitiveShape::Cylinder: return "Cylinder";
    case PrimitiveShape::Plane: return "Plane";
  }
  return "Unknown";
}

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape, int detail) {
  const int segments = SegmentsAt(detail);
  const int rings = kRingsPerQuarter;
  PrimitiveMesh mesh = [&] {
    switch (shape) {
      case PrimitiveShape::Box: return Box();
      case PrimitiveShape::Sphere: return Sphere(segments, rings);
      case PrimitiveShape::Capsule: return Capsule(segments, rings);
      case PrimitiveShape::Cylinder: return Cylinder(segments);
      case PrimitiveShape::Plane: return Plane();
    }
    return Box();
  }();
  mesh.FaceOutwards();
  return mesh;
}

bool PrimitiveMesh::IsClosed(PrimitiveShape shape) { return shape != PrimitiveShape::Plane; }

// Each triangle is turned to run counter-clockwise seen from the side its
// normals point to, so that the faces turned away from the camera can be left
// out before they are filled. Triangles with no area (at a pole) stay as they are.
void PrimitiveMesh::FaceOutwards() {
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const glm::vec3 a = positions_[indices_[i]];
    const glm::vec3 b = positions_[indices_[i + 1]];
    const glm::vec3 c = positions_[indices_[i + 2]];
    const glm::vec3 facing = glm::cross(b - a, c - a);
    const glm::vec3 outwards = normals_[indices_[i]] + normals_[indices_[i + 1]] + normals_[indices_[i + 2]];
    if (glm::dot(facing, outwards) < 0.0f) std::swap(indices_[i + 1], indices_[i + 2]);
  }
}

void PrimitiveMesh::AddQuad(glm::vec3 corner, glm::vec3 sideA, glm::vec3 sideB, glm::vec3 normal) {
  const auto first = static_cast<std::uint32_t>(positions_.size());
  for (glm::vec3 point : {corner, corner + sideA, corner + sideA + sideB, corner + sideB}) {
    positions_.push_back(point);
    normals_.push_back(normal);
  }
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

PrimitiveMesh PrimitiveMesh::Box() {
  PrimitiveMesh mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      glm::vec3 sideA(0.0f);
      glm::vec3 sideB(0.0f);
      sideA[(axis + 1) % 3] = 1.0f;
      sideB[(axis + 2) % 3] = 1.0f;
      mesh.AddQuad(normal * 0.5f - (sideA + sideB) * 0.5f, sideA, sideB, normal);
    }
  }
  return mesh;
}

PrimitiveMesh PrimitiveMesh::Plane() {
  PrimitiveMesh mesh;
  mesh.AddQuad({-0.5f, 0.0f, -0.5f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  return mesh;
}

PrimitiveMesh PrimitiveMesh::Sphere(int segments, int rings) {
  std::vector<float> angles;
  AddArc(angles, 0.0f, glm::pi<float>(), rings);
  std::vector<ProfilePoint> profile;
  for (float angle : angles) {
    const glm::vec2 normal{std::cos(angle), std::sin(angle)};
    profile.push_back({normal.x * kRadius, normal.y * kRadius, normal});
  }
  return Lathe(profile, segments);
}

PrimitiveMesh PrimitiveMesh::Capsule(int segments, int rings) {
  // Two half spheres joined by a straight band; the band comes from the gap
  // between the last ring of the top half and the first of the bottom half.
  std::vector<ProfilePoint> profile;
  for (float centreY : {0.5f, -0.5f}) {
    std::vector<float> angles;
    const float from = centreY > 0.0f ? 0.0f : glm::half_pi<float>();
    AddArc(angles, from, from + glm::half_pi<float>(), rings);
    for (float angle : angles) {
      const glm::vec2 normal{std::cos(angle), std::sin(angle)};
      profile.push_back({centreY + normal.x * kRadius, normal.y * kRadius, normal});
    }
  }
  return Lathe(profile, segments);
}

PrimitiveMesh PrimitiveMesh::Cylinder(int segments) {
  PrimitiveMesh mesh = Lathe({{1.0f, kRadius, {0.0f, 1.0f}}, {-1.0f, kRadius, {0.0f, 1.0f}}}, segments);
  mesh.AddCap(1.0f, kRadius, 1.0f, segments);
  mesh.AddCap(-1.0f, kRadius, -1.0f, segments);
  return mesh;
}

void PrimitiveMesh::AddCap(float y, float radius, float normalY, int segments) {
  const auto centre = static_cast<std::uint32_t>(positions_.size());
  positions_.push_back({0.0f, y, 0.0f});
  normals_.push_back({0.0f, normalY, 0.0f});
  for (int segment = 0; segment <= segments; ++segment) {
    const float angle = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
    positions_.push_back({radius * std::cos(angle), y, radius * std::sin(angle)});
    normals_.push_back({0.0f, normalY, 0.0f});
  }
  for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
    indices_.insert(indices_.end(), {centre, centre + 1 + segment, centre + 2 + segment});
  }
}

PrimitiveMesh PrimitiveMesh::Lathe(const std::vector<ProfilePoint>& profile, int segments) {
  PrimitiveMesh mesh;
  for (const ProfilePoint& point : profile) {
    for (int segment = 0; segment <= segments; ++segment) {
      const float angle = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
      const glm::vec2 around{std::cos(angle), std::sin(angle)};
      mesh.positions_.push_back({point.radius * around.x, point.y, point.radius * around.y});
      mesh.normals_.push_back(glm::normalize(glm::vec3(point.normal.y * around.x, point.normal.x, point.normal.y * around.y)));
    }
  }
  const auto rowLength = static_cast<std::uint32_t>(segments) + 1;
  for (std::uint32_t row = 0; row + 1 < profile.size(); ++row) {
    for (std::uint32_t segment = 0; segment + 1 < rowLength; ++segment) {
      const std::uint32_t a = row * rowLength + segment;
      const std::uint32_t b = a + rowLength;
      mesh.indices_.insert(mesh.indices_.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

}  // namespace platform
