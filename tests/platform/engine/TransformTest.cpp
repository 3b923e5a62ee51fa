/*
 * Checks how position, rotation and scale combine down a parent chain, and how parenting, sibling
 * order, scene membership and activation follow from a change of parent. The fixture's helper
 * parent has an offset, a turn and a scale at once, so composing them in the wrong order gives a
 * different result. The later tests are table-driven: Euler angles are written, read back and
 * written again, and a change stamp is read before and after an action. Vectors are compared
 * within a tolerance, because the turns go through floating-point quaternions.
 */
#include "platform/engine/Transform.h"
#include "support/LogCapture.h"

#include "EngineTest.h"
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/epsilon.hpp>

namespace platform {
namespace {

using ::testing::ElementsAre;

// Compares component by component, so one component that is off by 1e-4 or more fails the match.
// The tolerance is absolute: it is the same for positions in the tens and for angles in the
// hundreds of degrees.
MATCHER_P(Near, expected, "") { return glm::all(glm::epsilonEqual(arg, expected, 1e-4f)); }

// glm::angleAxis takes radians and a unit axis, hence the conversion; tests can then speak in
// degrees.
glm::quat TurnY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TransformTest : public EngineTest {
 protected:
  // A parent at (10, 0, 0), turned 90 degrees about Y and scaled by 2.
  GameObject& MakeParent() {
    GameObject& parent = Make("parent");
    parent.transform().SetLocalPosition(glm::vec3(10, 0, 0));
    parent.transform().SetLocalRotation(TurnY(90));
    parent.transform().SetLocalScale(glm::vec3(2));
    return parent;
  }

  // Walks the children by index, so the returned names show sibling order and can be compared with
  // ElementsAre.
  std::vector<std::string> Names(const Transform& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.childCount(); ++i) names.push_back(parent.GetChild(i)->gameObject().name());
    return names;
  }
};

// Places a child under the turned and scaled parent and checks reads in both directions. The
// child's local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then offset to (10, 0,
// -2).
TEST_F(TransformTest, WorldValuesComposeThroughTheParents) {
  Transform& parent = MakeParent().transform();
  Transform& child = Make("child", &parent).transform();
  child.SetLocalPosition(glm::vec3(1, 0, 0));
  child.SetLocalRotation(TurnY(90));
  child.SetLocalScale(glm::vec3(3));

  // A quarter turn about Y takes +X to -Z.
  EXPECT_THAT(child.position(), Near(glm::vec3(10, 0, -2)));
  // The two quarter turns add up to 180 degrees about Y, which flips forward and right and leaves
  // up alone. The scales multiply: 2 * 3 = 6.
  EXPECT_THAT(child.forward(), Near(glm::vec3(0, 0, -1)));
  EXPECT_THAT(child.right(), Near(glm::vec3(-1, 0, 0)));
  EXPECT_THAT(child.up(), Near(glm::vec3(0, 1, 0)));
  EXPECT_THAT(child.lossyScale(), Near(glm::vec3(6)));
  // One step along the child's forward is 6 world units along -Z.
  EXPECT_THAT(child.TransformPoint(glm::vec3(0, 0, 1)), Near(glm::vec3(10, 0, -8)));
  // The matrix must agree with TransformPoint; w = 1 makes the vector a point, so the translation
  // applies.
  const glm::vec4 byMatrix = child.localToWorldMatrix() * glm::vec4(0, 0, 1, 1);
  EXPECT_THAT(glm::vec3(byMatrix), Near(glm::vec3(10, 0, -8)));
  EXPECT_THAT(child.InverseTransformPoint(glm::vec3(10, 0, -8)), Near(glm::vec3(0, 0, 1)));
  EXPECT_THAT(child.InverseTransformDirection(child.TransformDirection(glm::vec3(0.3f, 0.4f, 0.5f))),
              Near(glm::vec3(0.3f, 0.4f, 0.5f)));

  // World setters must solve for the local value. (10, 4, 0) less the parent's position is (0, 4,
  // 0), the turn about Y leaves it alone, and dividing by the scale 2 gives (0, 2, 0).
  child.SetPosition(glm::vec3(10, 4, 0));
  EXPECT_THAT(child.localPosition(), Near(glm::vec3(0, 2, 0)));
  // An identity world rotation has to cancel the parent's 90 degrees, so forward is +Z again.
  child.SetRotation(glm::quat(1, 0, 0, 0));
  EXPECT_THAT(child.forward(), Near(glm::vec3(0, 0, 1)));
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalOnesAsAsked) {
  Transform& parent = MakeParent().transform();
  Transform& stays = Make("stays").transform();
  stays.SetLocalPosition(glm::vec3(12, 2, 0));
  // Without a second argument SetParent keeps the world placement and rewrites the local values:
  // under a parent scaled by 2, a world scale of 1 becomes a local 0.5.
  stays.SetParent(&parent);
  EXPECT_THAT(stays.position(), Near(glm::vec3(12, 2, 0)));
  EXPECT_THAT(stays.lossyScale(), Near(glm::vec3(1)));
  EXPECT_THAT(stays.forward(), Near(glm::vec3(0, 0, 1)));
  EXPECT_THAT(stays.localScale(), Near(glm::vec3(0.5f)));

  Transform& local = Make("local").transform();
  local.SetLocalPosition(glm::vec3(1, 0, 0));
  // With false the local values stay and the world ones change, so local (1, 0, 0) lands at (10,
  // 0, -2).
  local.SetParent(&parent, false);
  EXPECT_THAT(local.localPosition(), Near(glm::vec3(1, 0, 0)));
  EXPECT_THAT(local.position(), Near(glm::vec3(10, 0, -2)));

  // Leaving the parent keeps world values again, so the inherited scale of 2 moves into the local
  // scale.
  local.SetParent(nullptr);
  EXPECT_EQ(local.parent(), nullptr);
  EXPECT_THAT(local.position(), Near(glm::vec3(10, 0, -2)));
  EXPECT_THAT(local.localScale(), Near(glm::vec3(2)));
}

TEST_F(TransformTest, ChildrenAndRootsKeepASiblingOrder) {
  Transform& parent = Make("parent").transform();
  for (const char* name : {"a", "b", "c", "d"}) Make(name, &parent);
  EXPECT_THAT(Names(parent), ElementsAre("a", "b", "c", "d"));

  // GetChild looks at the current order, so each index depends on the move before it: d goes first
  // (d a b c), then a, now at index 1, goes last (d b c a).
  parent.GetChild(3)->SetAsFirstSibling();
  parent.GetChild(1)->SetAsLastSibling();
  EXPECT_THAT(Names(parent), ElementsAre("d", "b", "c", "a"));
  // The index is the final place after the move: d taken from the front and set to 2 gives b c d
  // a.
  parent.GetChild(0)->SetSiblingIndex(2);
  EXPECT_THAT(Names(parent), ElementsAre("b", "c", "d", "a"));
  // Indices out of range are clamped. 99 sends b to the end (c d a b), and -5 leaves c at the
  // front where it already is.
  parent.GetChild(0)->SetSiblingIndex(99);
  parent.GetChild(0)->SetSiblingIndex(-5);
  EXPECT_THAT(Names(parent), ElementsAre("c", "d", "a", "b"));
  EXPECT_EQ(parent.Find("a")->GetSiblingIndex(), 2);
  EXPECT_EQ(parent.Find("nobody"), nullptr);

  // Objects without a parent are ordered among the scene's roots in the same way, so moving this
  // one first pushes the other root to index 1.
  Transform& other = Make("other").transform();
  other.SetAsFirstSibling();
  EXPECT_EQ(parent.GetSiblingIndex(), 1);
  ASSERT_EQ(scene().rootCount(), 2);
  EXPECT_EQ(scene().GetRootGameObjects().front(), &other.gameObject());
}

TEST_F(TransformTest, AParentingLoopOrABadChildIndexIsRefusedWithALogLine) {
  testsupport::LogCapture log;
  Transform& parent = Make("parent").transform();
  Transform& child = Make("child", &parent).transform();
  // Both the indirect loop and the direct one must leave the hierarchy as it was.
  parent.SetParent(&child);
  parent.SetParent(&parent);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_TRUE(log.Contains("SetParent refused: 'parent' cannot go under itself or its own child 'child'"));
  // With one child only index 0 is valid; index 1 gives null and a log line.
  EXPECT_EQ(parent.GetChild(1), nullptr);
  EXPECT_TRUE(log.Contains("GetChild(1) on 'parent' is out of range: it has 1 children"));
}

// Changing the parent changes whether the object is effectively active, and the component hears
// it. Awake appears once, on the first activation; the later changes bring only OnDisable and
// OnEnable.
TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  GameObject& hidden = Make("hidden");
  hidden.SetActive(false);
  GameObject& dog = Make("dog");
  dog.AddComponent<Recorder>(journal, "dog");
  dog.transform().SetParent(&hidden.transform());
  dog.transform().SetParent(nullptr);
  EXPECT_THAT(journal, ElementsAre("dog:Awake", "dog:OnEnable", "dog:OnDisable", "dog:OnEnable"));
}

TEST_F(TransformTest, AParentInAnotherSceneTakesTheChildIntoItsScene) {
  GameObject& kept = Make("kept");
  // This takes the object out of the test's scene, which is why the scene ends up with no roots
  // once the dog follows it.
  Object::DontDestroyOnLoad(kept);
  GameObject& dog = Make("dog");
  GameObject& collar = Make("collar", &dog.transform());
  dog.transform().SetParent(&kept.transform());
  EXPECT_EQ(&dog.scene(), &kept.scene());
  EXPECT_EQ(&collar.scene(), &kept.scene());
  EXPECT_EQ(scene().rootCount(), 0);
  // An object created under a moved one must start in the parent's scene, not in the scene that
  // was asked to create it.
  EXPECT_EQ(&Make("tag", &collar.transform()).scene(), &kept.scene());
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTargetWithUpKeptUp) {
  Transform& dog = Make("dog").transform();
  dog.SetPosition(glm::vec3(1, 0, 1));
  // The offset is (3, 0, 4), of length 5, so forward becomes (0.6, 0, 0.8).
  dog.LookAt(glm::vec3(4, 0, 5));
  EXPECT_THAT(dog.forward(), Near(glm::vec3(0.6f, 0.0f, 0.8f)));
  EXPECT_THAT(dog.up(), Near(glm::vec3(0, 1, 0)));

  // The target is straight above, so the view direction is parallel to the up axis and up cannot
  // be kept; only forward is checked.
  dog.LookAt(glm::vec3(1, 10, 1));
  EXPECT_THAT(dog.forward(), Near(glm::vec3(0, 1, 0)));
  const glm::quat before = dog.rotation();
  // Looking at its own position gives no direction, so the rotation must stay exactly as it was,
  // hence the comparison without tolerance.
  dog.LookAt(dog.position());
  EXPECT_EQ(dog.rotation(), before);
}

struct EulerCase {
  glm::vec3 given;
  glm::vec3 readBack;
};

class EulerAngles : public TransformTest, public ::testing::WithParamInterface<EulerCase> {};

// The angles read back may differ from the ones given, but setting them again must give the same
// turn. A quaternion and its negative are the same rotation, so the absolute dot product is
// compared with 1.
TEST_P(EulerAngles, ReadBackInZeroTo360AndRebuildTheSameRotation) {
  Transform& dog = Make("dog").transform();
  dog.SetLocalEulerAngles(GetParam().given);
  EXPECT_THAT(dog.localEulerAngles(), Near(GetParam().readBack));
  const glm::quat rotation = dog.localRotation();
  dog.SetLocalEulerAngles(dog.localEulerAngles());
  EXPECT_NEAR(std::abs(glm::dot(rotation, dog.localRotation())), 1.0f, 1e-5f);
}

// Negative angles and those past a full turn wrap: -10 reads as 350 and 370 as 10. In the last
// case X at 90 lines the Z axis up against Y, so Y reads 30 - 20 = 10 and Z reads 0.
INSTANTIATE_TEST_SUITE_P(Cases, EulerAngles,
                         ::testing::Values(EulerCase{{30, 45, 60}, {30, 45, 60}}, EulerCase{{0, 180, 0}, {0, 180, 0}},
                                           EulerCase{{-10, 370, 0}, {350, 10, 0}},
                                           EulerCase{{0, 0, -90}, {0, 0, 270}},
                                           // Straight down: the turn about Z folds into Y.
                                           EulerCase{{90, 30, 20}, {90, 10, 0}}));

TEST_F(TransformTest, WorldEulerAnglesAddUpThroughTheParent) {
  Transform& parent = MakeParent().transform();
  Transform& child = Make("child", &parent).transform();
  child.SetLocalEulerAngles(glm::vec3(0, 30, 0));
  // Turns about the same axis add: 90 + 30 = 120. Setting a world angle of 45 then needs 45 - 90 =
  // -45 locally, which reads as 315.
  EXPECT_THAT(child.eulerAngles(), Near(glm::vec3(0, 120, 0)));
  child.SetEulerAngles(glm::vec3(0, 45, 0));
  EXPECT_THAT(child.localEulerAngles(), Near(glm::vec3(0, 315, 0)));
}

TEST_F(TransformTest, AZeroScaleMapsBackToZeroRatherThanInfinity) {
  Transform& flat = Make("flat").transform();
  flat.SetLocalScale(glm::vec3(1, 0, 1));
  // X and Z divide by 1, while Y would divide by 0; that component must come back as 0, not as
  // infinity or NaN.
  EXPECT_THAT(flat.InverseTransformPoint(glm::vec3(2, 3, 4)), Near(glm::vec3(2, 0, 4)));
}

struct StampCase {
  const char* name;
  std::function<void(Transform& parent, Transform& child)> change;
  bool moves;  // the child's world placement
};

class ChangeStamps : public TransformTest, public ::testing::WithParamInterface<StampCase> {};

// What keeps something made from a world placement (a merged mesh, a body) trusts the stamp to tell it moved.
TEST_P(ChangeStamps, MoveWithEveryChangeAboveAndOnlyThen) {
  Transform& parent = Make("parent").transform();
  Transform& child = Make("child", &parent).transform();
  Transform& other = Make("other").transform();
  // Values other than the defaults are set first, so that the case that sets the same values again
  // repeats real ones.
  parent.SetLocalPosition(glm::vec3(1, 2, 3));
  child.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
  const std::uint64_t before = child.worldChangeStamp();
  GetParam().change(parent, child);
  EXPECT_EQ(child.worldChangeStamp() != before, GetParam().moves);
  other.SetLocalPosition(glm::vec3(5, 0, 0));
  EXPECT_EQ(child.worldChangeStamp() != before, GetParam().moves) << "another object's move is not this one's";
}

// A child that leaves its parent gets a new stamp although SetParent keeps its world values, so a
// new stamp means it may have moved. Setting equal values must not change the stamp, or holders
// would rebuild for nothing.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeStamps,
    ::testing::Values(
        StampCase{"ParentMoves", [](Transform& parent, Transform&) { parent.SetPosition(glm::vec3(0, 0, 1)); }, true},
        StampCase{"ParentTurns", [](Transform& parent, Transform&) { parent.SetLocalEulerAngles(glm::vec3(0, 90, 0)); }, true},
        StampCase{"ParentGrows", [](Transform& parent, Transform&) { parent.SetLocalScale(glm::vec3(2)); }, true},
        StampCase{"ChildLeavesItsParent", [](Transform&, Transform& child) { child.SetParent(nullptr); }, true},
        StampCase{"ChildLooksAway", [](Transform&, Transform& child) { child.LookAt(glm::vec3(-9, 0, 0)); }, true},
        StampCase{"SameValuesAgain",
                  [](Transform& parent, Transform& child) {
                    parent.SetLocalPosition(parent.localPosition());
                    parent.SetLocalScale(parent.localScale());
                    child.SetLocalRotation(child.localRotation());
                  },
                  false},
        StampCase{"ItsOwnChildMoves",
                  [](Transform&, Transform& child) {
                    // A grandchild made under it and moved changes nothing above.
                    child.gameObject().scene().CreateGameObject("grandchild", &child).transform().SetLocalPosition(
                        glm::vec3(1, 0, 0));
                  },
                  false}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
