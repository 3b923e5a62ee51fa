#pragma once
// The triangle meshes of the primitive shapes, built once each on first use.
// Sizes in local units: the box is 1 on every side, the sphere 1 across, the
// capsule and cylinder 1 across and 2 tall, the plane 1 by 1 lying flat and
// facing up. Every shape is centred on its origin. Triangles run counter-
// clockwise seen from outside, so a closed shape's far side can be culled.
// Round shapes come in three levels of detail; a shape a few pixels across
// looks the same with far fewer triangles, which a software renderer feels.

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

class PrimitiveMesh {
 public:
  static constexpr int kDetailLevels = 3;

  // Detail 0 is the full mesh; each level up has half the segments around the axis.
  static const PrimitiveMesh& Of(PrimitiveShape shape, int detail = 0);
  // The lowest detail whose outline stays within a third of a pixel of the
  // true one, for a shape `screenRadius` pixels in radius on the screen.
  static int DetailFor(PrimitiveShape shape, float screenRadius);
  // Whether the shape has curved sides (and so levels of detail).
  static bool IsRound(PrimitiveShape shape);
  static std::string_view NameOf(PrimitiveShape shape);
  // Whether the shape has an inside that no camera outside it sees: every shape but the plane,
  // which is seen from both sides.
  static bool IsClosed(PrimitiveShape shape);

  // One normal, of unit length, per position.
  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  // Three per triangle.
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  // A point of a shape's outline seen from the side: height, distance from the
  // axis and the outline's normal there (up, outwards).
  struct ProfilePoint {
    float y;
    float radius;
    glm::vec2 normal;
  };

  static PrimitiveMesh Build(PrimitiveShape shape, int detail);
  static PrimitiveMesh Box();
  static PrimitiveMesh Plane();
  static PrimitiveMesh Sphere(int segments, int rings);
  static PrimitiveMesh Capsule(int segments, int rings);
  static PrimitiveMesh Cylinder(int segments);
  // Turns the outline about the Y axis in `segments` steps.
  static PrimitiveMesh Lathe(const std::vector<ProfilePoint>& profile, int segments);

  void FaceOutwards();
  void AddQuad(glm::vec3 corner, glm::vec3 sideA, glm::vec3 sideB, glm::vec3 normal);
  void AddCap(float y, float radius, float normalY, int segments);

  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace platform
