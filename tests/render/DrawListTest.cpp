// What the scene renderer draws, worked out without GL: still meshes merged
// per scene root and rebuilt only when one of them changes, moving meshes as
// instances, and the registry of meshes following objects as they go.

#include "platform/render/DrawList.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>

namespace platform {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  MeshRenderer& Mesh(const std::string& name, PrimitiveShape shape, Transform* parent = nullptr) {
    GameObject& object = engine.scenes().GetActiveScene().CreateGameObject(name, parent);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetShape(shape);
    return renderer;
  }

  // Steps frames and collects each, as the renderer does once a frame.
  void Frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
      engine.Step(0.1);
      list.Collect(Time::frameCount(), view);
    }
  }
  void Settle() { Frames(DrawList::kSettleFrames + 1); }

  std::size_t MovingCount() const {
    std::size_t count = 0;
    for (std::size_t shape = 0; shape < DrawList::kShapeCount; ++shape) {
      for (int detail = 0; detail < PrimitiveMesh::kDetailLevels; ++detail) {
        for (bool mirrored : {false, true}) count += list.moving(static_cast<PrimitiveShape>(shape), detail, mirrored).size();
      }
    }
    return count;
  }
  std::size_t MergedMeshCount() const {
    std::size_t count = 0;
    for (const MergedGroup& group : list.groups()) count += group.members.size();
    return count;
  }

  Engine engine;
  DrawList list;
  DrawView view;
};

TEST_F(DrawListTest, StillMeshesMergePerRootAndAMoveTakesOneOutUntilItSettlesAgain) {
  GameObject& room = engine.scenes().GetActiveScene().CreateGameObject("room");
  MeshRenderer& floor = Mesh("floor", PrimitiveShape::Box, &room.transform());
  Mesh("rug", PrimitiveShape::Cylinder, &room.transform());
  Mesh("lamp", PrimitiveShape::Sphere);
  Frames(1);
  EXPECT_TRUE(list.groups().empty());
  EXPECT_EQ(MovingCount(), 3u);

  Settle();
  ASSERT_EQ(list.groups().size(), 2u);  // the room's two meshes, and the lamp on its own
  EXPECT_EQ(list.groups()[0].members.size(), 2u);
  EXPECT_EQ(MovingCount(), 0u);
  const std::uint64_t built = list.groups()[0].revision;
  Frames(5);
  EXPECT_EQ(list.groups()[0].revision, built) << "nothing changed, so nothing is rebuilt";

  // Moving the room moves its meshes: they leave the merged buffer and come back once still.
  room.transform().SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
  Frames(1);
  EXPECT_EQ(MovingCount(), 2u);
  EXPECT_EQ(MergedMeshCount(), 1u);
  Settle();
  ASSERT_EQ(MergedMeshCount(), 3u);
  const MergedGroup& group = list.groups()[1].members.size() == 2 ? list.groups()[1] : list.groups()[0];
  EXPECT_NE(group.revision, built);
  EXPECT_GE(group.min.x, 0.4f) << "the merged vertices are where the room is now";

  // Setting what it already has is no change; a new colour is.
  floor.SetColor(floor.color());
  floor.transform().SetLocalPosition(floor.transform().localPosition());
  Frames(1);
  EXPECT_EQ(MovingCount(), 0u);
  floor.SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  Frames(1);
  EXPECT_EQ(MovingCount(), 1u);
}

struct LeaveCase {
  const char* name;
  std::function<void(MeshRenderer&)> leave;
};

class MeshLeaves : public DrawListTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MeshLeaves, AndTheMergedBufferIsRebuiltWithoutIt) {
  GameObject& room = engine.scenes().GetActiveScene().CreateGameObject("room");
  Mesh("floor", PrimitiveShape::Box, &room.transform());
  MeshRenderer& chair = Mesh("chair", PrimitiveShape::Box, &room.transform());
  Settle();
  ASSERT_EQ(MergedMeshCount(), 2u);
  const std::size_t indices = list.groups()[0].indices.size();
  GetParam().leave(chair);
  Frames(1);
  EXPECT_EQ(MergedMeshCount(), 1u);
  EXPECT_EQ(MovingCount(), 0u);
  EXPECT_EQ(list.groups()[0].indices.size(), indices / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MeshLeaves,
    ::testing::Values(LeaveCase{"Destroyed", [](MeshRenderer& mesh) { Object::Destroy(mesh.gameObject()); }},
                      LeaveCase{"Deactivated", [](MeshRenderer& mesh) { mesh.gameObject().SetActive(false); }},
                      LeaveCase{"Disabled", [](MeshRenderer& mesh) { mesh.SetEnabled(false); }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(DrawListTest, ABoxIsMergedLitAndFlatAndASphereIsLeftToBeLitPerPixel) {
  MeshRenderer& box = Mesh("box", PrimitiveShape::Box);
  box.SetColor(glm::vec4(0.5f, 0.4f, 0.3f, 1.0f));
  Mesh("ball", PrimitiveShape::Sphere);
  Settle();
  ASSERT_EQ(list.groups().size(), 2u);
  const MergedGroup& boxGroup = list.groups()[0];
  EXPECT_EQ(boxGroup.smoothIndexCount, 0u);
  EXPECT_EQ(boxGroup.indices.size(), PrimitiveMesh::Of(PrimitiveShape::Box).indices().size());
  const MergedVertex& top = boxGroup.vertices[boxGroup.indices.back()];
  EXPECT_EQ(top.colour, SceneLight::Lit(box.color(), top.normal));
  const MergedGroup& ballGroup = list.groups()[1];
  EXPECT_EQ(ballGroup.smoothIndexCount, ballGroup.indices.size());
}

TEST_F(DrawListTest, MirroredMeshesKeepFacingOutAndPlanesAreMergedBothWays) {
  MeshRenderer& mirrored = Mesh("mirrored", PrimitiveShape::Box);
  mirrored.transform().SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
  Mesh("plane", PrimitiveShape::Plane);
  Frames(1);
  EXPECT_EQ(list.moving(PrimitiveShape::Box, 0, true).size(), 1u);
  EXPECT_EQ(list.moving(PrimitiveShape::Box, 0, false).size(), 0u);
  Settle();
  ASSERT_EQ(list.groups().size(), 2u);
  // The mirrored box's first triangle, in world space, runs the other way round from the mesh's own.
  const MergedGroup& box = list.groups()[0];
  const glm::vec3 a = box.vertices[box.indices[0]].position;
  const glm::vec3 b = box.vertices[box.indices[1]].position;
  const glm::vec3 c = box.vertices[box.indices[2]].position;
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), box.vertices[box.indices[0]].normal), 0.0f);
  EXPECT_EQ(list.groups()[1].indices.size(), 2 * PrimitiveMesh::Of(PrimitiveShape::Plane).indices().size());
}

TEST_F(DrawListTest, ASmallFarMovingMeshIsDrawnWithLessDetailAndCastersGetAShadow) {
  view.view = glm::lookAt(glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  view.pixelsAtUnitDepth = 600.0f;
  MeshRenderer& near = Mesh("near", PrimitiveShape::Sphere);
  near.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 8.0f));
  near.SetCastsShadow(true);
  MeshRenderer& far = Mesh("far", PrimitiveShape::Sphere);
  far.transform().SetLocalScale(glm::vec3(0.05f));
  Frames(1);
  EXPECT_EQ(list.moving(PrimitiveShape::Sphere, 0, false).size(), 1u);
  EXPECT_EQ(list.moving(PrimitiveShape::Sphere, 2, false).size(), 1u);
  ASSERT_EQ(list.shadows().size(), 1u);
  EXPECT_FLOAT_EQ(list.shadows()[0].model[3].z, 8.0f);
}

// Still meshes merge in full unless asked for the detail their size needs; then the view coming nearer
// rebuilds the group in full, and going away again brings the lower detail back.
TEST_F(DrawListTest, StillMeshesMergeAtTheDetailTheirSizeNeedsOnlyWhenAskedAndFollowTheView) {
  const auto far = glm::lookAt(glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const auto near = glm::lookAt(glm::vec3(0.0f, 0.0f, 0.5f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  view.pixelsAtUnitDepth = 600.0f;
  MeshRenderer& pebble = Mesh("pebble", PrimitiveShape::Sphere);
  pebble.transform().SetLocalScale(glm::vec3(0.05f));
  const std::size_t full = PrimitiveMesh::Of(PrimitiveShape::Sphere, 0).indices().size();
  const std::size_t least = PrimitiveMesh::Of(PrimitiveShape::Sphere, 2).indices().size();
  ASSERT_LT(least, full);
  const auto merged = [this] { return list.groups().at(0).indices.size(); };

  view.view = far;
  Settle();
  ASSERT_EQ(list.groups().size(), 1u);
  EXPECT_EQ(merged(), full) << "in full unless asked";

  struct Step {
    bool stillDetail;
    glm::mat4 view;
    std::size_t indices;
    bool rebuilt;
  };
  const Step steps[] = {
      {true, far, least, true},    // asked: the far pebble needs little
      {true, far, least, false},   // nothing changed: the buffer is kept
      {true, near, full, true},    // the view came near
      {true, far, least, true},    // and went away again
      {false, far, full, true},    // no longer asked
  };
  for (const Step& step : steps) {
    const std::uint64_t before = list.groups().at(0).revision;
    list.SetStillDetail(step.stillDetail);
    view.view = step.view;
    Frames(1);
    ASSERT_EQ(list.groups().size(), 1u);
    EXPECT_EQ(merged(), step.indices);
    EXPECT_EQ(list.groups()[0].revision != before, step.rebuilt);
    EXPECT_EQ(MovingCount(), 0u) << "a change of detail is no move";
  }
}

}  // namespace
}  // namespace platform
