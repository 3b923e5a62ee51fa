/*
 * Checks the geometry of the built-in shapes and the choice of how finely to draw them. For each
 * shape the tests walk the positions, normals and indices that PrimitiveMesh::Of returns: that the
 * triangle list is complete and fills its bounding box, and that triangles and normals turn
 * outwards. A second table feeds screen radii to DetailFor, where detail 0 is the finest and
 * higher numbers are coarser.
 */
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
namespace {

struct ShapeCase {
  PrimitiveShape shape;
  glm::vec3 halfExtent;  // of the bounding box
};

// GoogleTest finds this by argument lookup, so it must stay in ShapeCase's namespace; failures
// then name the shape instead of dumping its bytes.
void PrintTo(const ShapeCase& shapeCase, std::ostream* out) { *out << PrimitiveMesh::NameOf(shapeCase.shape); }

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

void ExpectWellFormed(const PrimitiveMesh& mesh, glm::vec3 expected);

TEST_P(PrimitiveMeshTest, IsAWellFormedTriangleListOfTheRightSizeAtEveryDetail) {
  for (int detail = 0; detail < PrimitiveMesh::kDetailLevels; ++detail) {
    // Names the detail in failures raised inside the helper, which knows only the mesh.
    SCOPED_TRACE("detail " + std::to_string(detail));
    ExpectWellFormed(PrimitiveMesh::Of(GetParam().shape, detail), GetParam().halfExtent);
  }
}

// A closed shape's far side is culled, so every triangle must turn its front to the outside.
TEST_P(PrimitiveMeshTest, TrianglesRunCounterClockwiseSeenFromOutside) {
  for (int detail = 0; detail < PrimitiveMesh::kDetailLevels; ++detail) {
    const PrimitiveMesh& mesh = PrimitiveMesh::Of(GetParam().shape, detail);
    const auto& at = mesh.positions();
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round to a huge
    // number for an empty list.
    for (std::size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
      const std::uint32_t a = mesh.indices()[i];
      const std::uint32_t b = mesh.indices()[i + 1];
      const std::uint32_t c = mesh.indices()[i + 2];
      // The cross product points to the side from which a, b, c run counterclockwise, and its
      // length is twice the triangle's area.
      const glm::vec3 facing = glm::cross(at[b] - at[a], at[c] - at[a]);
      if (glm::length(facing) < 1e-7f) continue;  // no area, at a pole
      // The sum of the three corner normals stands for outwards; only the sign matters, so it
      // needn't be unit length.
      ASSERT_GT(glm::dot(facing, mesh.normals()[a] + mesh.normals()[b] + mesh.normals()[c]), 0.0f)
          << "triangle " << i / 3 << " at detail " << detail;
    }
  }
}

void ExpectWellFormed(const PrimitiveMesh& mesh, glm::vec3 expected) {
  // ASSERT leaves only this helper, not the test that called it, so the next detail is still
  // checked.
  ASSERT_FALSE(mesh.positions().empty());
  ASSERT_EQ(mesh.normals().size(), mesh.positions().size());
  ASSERT_FALSE(mesh.indices().empty());
  EXPECT_EQ(mesh.indices().size() % 3, 0u);
  for (std::uint32_t index : mesh.indices()) ASSERT_LT(index, mesh.positions().size());
  glm::vec3 low(1e9f);
  glm::vec3 high(-1e9f);
  for (glm::vec3 point : mesh.positions()) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(high[axis], expected[axis], 1e-4f) << axis;
    EXPECT_NEAR(low[axis], -expected[axis], 1e-4f) << axis;
  }
}

// Normals are unit length and face away from the shape's centre, so lighting is right.
TEST_P(PrimitiveMeshTest, NormalsAreUnitAndPointOutwards) {
  const PrimitiveMesh& mesh = PrimitiveMesh::Of(GetParam().shape);
  for (std::size_t i = 0; i < mesh.normals().size(); ++i) {
    const glm::vec3 normal = mesh.normals()[i];
    ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f) << i;
    // The plane passes through the centre, so no side of it is outwards; FacesUp checks its
    // normals instead.
    if (GetParam().shape == PrimitiveShape::Plane) continue;
    ASSERT_GE(glm::dot(normal, mesh.positions()[i]), 0.0f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, glm::vec3(0.5f)},
                                           ShapeCase{PrimitiveShape::Sphere, glm::vec3(0.5f)},
                                           ShapeCase{PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Cylinder, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Plane, {0.5f, 0.0f, 0.5f}}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                           return std::string(PrimitiveMesh::NameOf(info.param.shape));
                         });

struct DetailCase {
  PrimitiveShape shape;
  float screenRadius;
  int detail;
};

class DetailChoice : public ::testing::TestWithParam<DetailCase> {};

// The outline of the chosen detail stays within a third of a pixel of the full one.
TEST_P(DetailChoice, TakesTheLeastDetailThatStillLooksRound) {
  EXPECT_EQ(PrimitiveMesh::DetailFor(GetParam().shape, GetParam().screenRadius), GetParam().detail);
}

// The sphere turns coarser between radius 16 and 15, and at 3.5 the cylinder is already at detail
// 2, which a sphere of radius zero also gets. Box and plane stay at 0 even at radius 1: they have
// no curve to simplify.
INSTANTIATE_TEST_SUITE_P(Radii, DetailChoice,
                         ::testing::Values(DetailCase{PrimitiveShape::Sphere, 300.0f, 0},
                                           DetailCase{PrimitiveShape::Sphere, 16.0f, 0},
                                           DetailCase{PrimitiveShape::Sphere, 15.0f, 1},
                                           DetailCase{PrimitiveShape::Capsule, 4.0f, 1},
                                           DetailCase{PrimitiveShape::Cylinder, 3.5f, 2},
                                           DetailCase{PrimitiveShape::Sphere, 0.0f, 2},
                                           DetailCase{PrimitiveShape::Box, 1.0f, 0},
                                           DetailCase{PrimitiveShape::Plane, 1.0f, 0}));

TEST(PrimitiveMeshPlaneTest, FacesUp) {
  for (glm::vec3 normal : PrimitiveMesh::Of(PrimitiveShape::Plane).normals()) EXPECT_EQ(normal, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace platform
