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

void PrintTo(const ShapeCase& shapeCase, std::ostream* out) { *out << PrimitiveMesh::NameOf(shapeCase.shape); }

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, IsAWellFormedTriangleListOfTheRightSize) {
  const PrimitiveMesh& mesh = PrimitiveMesh::Of(GetParam().shape);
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
  const glm::vec3 expected = GetParam().halfExtent;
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

TEST(PrimitiveMeshPlaneTest, FacesUp) {
  for (glm::vec3 normal : PrimitiveMesh::Of(PrimitiveShape::Plane).normals()) EXPECT_EQ(normal, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace platform
