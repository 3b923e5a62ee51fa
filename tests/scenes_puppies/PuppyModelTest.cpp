/*
 * Builds puppy models in a bare engine, poses them through their animator and measures the
 * resulting shapes in world space. Most tests run once for every breed and sweep the animation
 * states at fixed moments, looking for paws under the floor, floating bodies or a moved root. Pose
 * sets a state and applies it with a step of no length, so the measurements do not depend on
 * running time. Only the walking test lets time run. The last tests cover how a breed's name is
 * matched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/puppies/PuppyModel.h"
#include "support/LogCapture.h"

namespace {

// Every animator must have all of these, and the floor tests sweep the same list.
const std::vector<std::string> kStates = {"Idle",       "Idle1", "Idle2", "Idle3",   "Idle4",  "Idle5",
                                          "Walk",       "Run",   "Swim",  "Sleep",   "Toilet", "Sit",
                                          "LookAtFood", "Eat",   "Jump",  "Barking", "Play"};

// The lowest world height of a primitive, exact for any rotation and scale of
// the shape: spheres and capsule ends are ellipsoids under scaling.
float LowestPoint(const platform::MeshRenderer& mesh) {
  const glm::mat4 m = mesh.transform().localToWorldMatrix();
  // The part of the matrix that makes world height: how much each local axis adds to y. The matrix
  // is indexed by column first, so the 1 comes second.
  const glm::vec3 row{m[0][1], m[1][1], m[2][1]};
  auto at = [&](glm::vec3 local) { return (m * glm::vec4(local, 1.0f)).y; };
  switch (mesh.shape()) {
    case platform::PrimitiveShape::Sphere:
      // The lowest point of a stretched ball is its centre less the radius 0.5 times the length of
      // that row. Centred at height 1 and scaled to 0.4 upright, it reaches down to 1 - 0.2 = 0.8.
      return at(glm::vec3(0.0f)) - 0.5f * glm::length(row);
    case platform::PrimitiveShape::Capsule:
      // The same rule for the balls at the two ends, whose centres lie at 0.5 and -0.5 along the
      // local y axis. The lower one decides.
      return std::min(at({0, 0.5f, 0}), at({0, -0.5f, 0})) - 0.5f * glm::length(row);
    case platform::PrimitiveShape::Cylinder: {
      // The end discs are flat, so only the local x and z axes can take the rim lower. Upright
      // this is 0 and the lower disc's centre is the answer.
      const float across = 0.5f * std::hypot(row.x, row.z);
      return std::min(at({0, 1, 0}), at({0, -1, 0})) - across;
    }
    case platform::PrimitiveShape::Box:
    case platform::PrimitiveShape::Plane:
      break;
  }
  float lowest = std::numeric_limits<float>::max();
  // Height changes evenly across a box, so its lowest point is one of the eight corners.
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) lowest = std::min(lowest, at({x, y, z}));
  return lowest;
}

class PuppyModelTest : public ::testing::Test {
 protected:
  // Puts the puppy in the active scene without a parent, so its own position is its world
  // position.
  platform::GameObject& Build(const std::string& breed) {
    return art::BuildPuppyModel(engine.scenes().GetActiveScene(), nullptr, breed);
  }

  // Shows the state at normalised time `t` without letting time run.
  void Pose(platform::GameObject& puppy, const std::string& state, float t) {
    // Play alone only chooses state and moment; the zero-length step after it is what puts the
    // parts in place.
    puppy.GetComponent<platform::Animator>()->Play(state, -1, t);
    engine.Step(0.0);
  }

  static float Lowest(const platform::GameObject& puppy) { return LowestPart(puppy).height; }

  // Starts at the largest float, so the first shape measured always replaces it.
  struct Low {
    float height = std::numeric_limits<float>::max();
    std::string part;
  };
  // The lowest shape, named with its parent so a failure says which part went under.
  static Low LowestPart(const platform::GameObject& puppy) {
    Low lowest;
    for (const platform::MeshRenderer* mesh : puppy.GetComponentsInChildren<platform::MeshRenderer>()) {
      const float height = LowestPoint(*mesh);
      // On equal heights the first shape found keeps the name.
      if (height >= lowest.height) continue;
      lowest = {height, mesh->transform().parent()->gameObject().name() + "/" + mesh->gameObject().name()};
    }
    return lowest;
  }

  // A missing part is recorded as a failure, yet the root is returned so that the caller can go on
  // and report more. If a name occurs twice, the last one found is used.
  static platform::Transform& Part(platform::GameObject& puppy, const std::string& name) {
    platform::Transform* found = nullptr;
    for (platform::Transform* part : Subtree(puppy.transform())) {
      if (part->gameObject().name() == name) found = part;
    }
    EXPECT_NE(found, nullptr) << puppy.name() << " has no " << name;
    return found != nullptr ? *found : puppy.transform();
  }

  // Breadth first, with the root included. The list grows while it is walked, so the loop goes by
  // index; iterators would not survive the growth.
  static std::vector<platform::Transform*> Subtree(platform::Transform& root) {
    std::vector<platform::Transform*> all{&root};
    for (std::size_t i = 0; i < all.size(); ++i) {
      for (int c = 0; c < all[i]->childCount(); ++c) all.push_back(all[i]->GetChild(c));
    }
    return all;
  }

  platform::Engine engine;
};

// The fixture already brings the test base class, so only the parameter interface is added to it.
class EveryBreed : public PuppyModelTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryBreed, HasTheRigPartsTheDogTagAndEveryAnimatorState) {
  platform::GameObject& puppy = Build(GetParam());
  EXPECT_EQ(puppy.name(), GetParam());
  EXPECT_TRUE(puppy.CompareTag("Dog"));
  // Part is called just for the failure it records when a name is missing.
  for (const char* part :
       {"Body", "Head", "Jaw", "Tail", "EarL", "EarR", "LegFL", "LegFR", "LegBL", "LegBR", "EyeL", "EyeR"})
    Part(puppy, part);
  const auto* animator = puppy.GetComponent<platform::Animator>();
  ASSERT_NE(animator, nullptr);
  for (const std::string& state : kStates) EXPECT_TRUE(animator->HasState(state)) << state;
  // Nothing has been played yet, so this is the state a new puppy starts in.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  const auto meshes = puppy.GetComponentsInChildren<platform::MeshRenderer>();
  EXPECT_LE(meshes.size(), 40u) << "a puppy is drawn every frame, so it stays a few dozen shapes";
  EXPECT_TRUE(std::any_of(meshes.begin(), meshes.end(), [](auto* mesh) { return mesh->castsShadow(); }));
}

TEST_P(EveryBreed, StandsWithItsFeetExactlyOnTheFloorAroundTheRoot) {
  platform::GameObject& puppy = Build(GetParam());
  // Moved sideways but kept at height 0, so the floor is still at 0 for the measurement.
  puppy.transform().SetPosition({2, 0, -1});
  Pose(puppy, "Idle", 0.0f);
  EXPECT_NEAR(Lowest(puppy), 0.0f, 0.002f);
  const glm::vec3 size = art::PuppyBodySize(GetParam());
  EXPECT_GT(size.y, 0.1f);
  EXPECT_GT(size.z, size.x) << "a puppy is longer than it is wide";
}

// Every state at many moments: nothing under the floor, and the root left where movement code put it.
TEST_P(EveryBreed, NoStateSinksIntoTheFloorOrMovesTheRoot) {
  platform::GameObject& puppy = Build(GetParam());
  // Placed away from the origin and turned by 90 degrees, so a state that wrote to the root would
  // show up.
  const glm::vec3 placed{1.5f, 0.0f, 3.0f};
  puppy.transform().SetPosition(placed);
  puppy.transform().SetLocalEulerAngles({0, 90, 0});
  for (const std::string& state : kStates) {
    // 25 moments from 0 to 1, both ends included.
    for (int step = 0; step <= 24; ++step) {
      const float t = static_cast<float>(step) / 24.0f;
      Pose(puppy, state, t);
      const Low lowest = LowestPart(puppy);
      EXPECT_GE(lowest.height, -0.003f) << state << " at " << t << ": " << lowest.part;
      // Compared exactly, with no tolerance: a pose must leave the root alone, not merely put it
      // back nearly right.
      EXPECT_EQ(puppy.transform().position(), placed) << state << " at " << t;
    }
  }
}

// A puppy that stands, sits, lies, walks or runs keeps a paw or its belly on the ground at every moment, or it
// floats over the floor or its stand. Only a jump leaves the ground, and a swim lies low in the water.
TEST_P(EveryBreed, EveryStateButAJumpKeepsThePuppyOnTheGround) {
  platform::GameObject& puppy = Build(GetParam());
  for (const std::string& state : kStates) {
    if (state == "Jump" || state == "Swim") continue;
    for (int step = 0; step <= 24; ++step) {
      const float t = static_cast<float>(step) / 24.0f;
      Pose(puppy, state, t);
      const Low lowest = LowestPart(puppy);
      // Together with the limit of -0.003 in the test above, this holds the lowest shape of these
      // states within a narrow band around the floor.
      EXPECT_LT(lowest.height, 0.01f) << state << " at " << t << " floats; lowest " << lowest.part;
    }
  }
}

TEST_P(EveryBreed, JumpLeavesTheGroundAndLandsBackOnIt) {
  platform::GameObject& puppy = Build(GetParam());
  // Halfway through the puppy is in the air, and at the end of the state it must be down again.
  Pose(puppy, "Jump", 0.5f);
  EXPECT_GT(Lowest(puppy), 0.1f);
  Pose(puppy, "Jump", 1.0f);
  EXPECT_NEAR(Lowest(puppy), 0.0f, 0.002f);
}

// One run per breed, under the breed's name. Spaces are not allowed in test names, so "Golden
// Retriever" becomes "GoldenRetriever".
INSTANTIATE_TEST_SUITE_P(PuppyCatalog, EveryBreed, ::testing::ValuesIn(art::PuppyBreeds()), [](const auto& info) {
  std::string name = info.param;
  std::erase(name, ' ');
  return name;
});

// The order matters as well as the names, because the first breed is the one an unknown name falls
// back to.
TEST_F(PuppyModelTest, TheBreedsAreTheCatalogsEightBeagleFirst) {
  const std::vector<std::string> expected = {"Beagle",           "Pug",   "Corgi",    "Poodle", "Dalmatian",
                                             "Golden Retriever", "Husky", "Shiba Inu"};
  EXPECT_EQ(art::PuppyBreeds(), expected);
}

TEST_F(PuppyModelTest, WalkingSwingsTheLegsAsTimeRuns) {
  platform::GameObject& puppy = Build("Corgi");
  puppy.GetComponent<platform::Animator>()->Play("Walk", -1, 0.0f);
  platform::Transform& leg = Part(puppy, "LegFL");
  std::vector<float> heights;
  for (int frame = 0; frame < 48; ++frame) {
    // 48 frames at 60 a second let 0.8 seconds of the walk pass.
    engine.Step(1.0 / 60.0);
    // The height of a unit vector along the leg's z axis is the sine of the angle by which it
    // tips.
    heights.push_back((leg.rotation() * glm::vec3(0, 0, 1)).y);
  }
  // The limit of 0.3 is the sine of about 17.5 degrees, which leaves room below a full swing of 24
  // degrees with a sine of about 0.41.
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  // The leg's forward axis tips up and down by the swing's sine: about 24 degrees each way.
  EXPECT_LT(*low, -0.3f);
  EXPECT_GT(*high, 0.3f);
}

TEST_F(PuppyModelTest, SleepClosesTheEyesAndWakingOpensThemAgain) {
  platform::GameObject& puppy = Build("Husky");
  platform::Transform& eye = Part(puppy, "EyeL");
  Pose(puppy, "Idle", 0.0f);
  // Eyes close by flattening in y, so the open height is taken from Idle before any other state is
  // played.
  const float open = eye.localScale().y;
  const float standing = Part(puppy, "Body").position().y;
  Pose(puppy, "Sleep", 0.3f);
  EXPECT_LT(eye.localScale().y, 0.2f * open);
  EXPECT_LT(Part(puppy, "Body").position().y, standing - 0.1f) << "asleep it lies down";
  // Walk has to restore the full height, or a puppy that had slept would walk about with its eyes
  // shut.
  Pose(puppy, "Walk", 0.3f);
  EXPECT_FLOAT_EQ(eye.localScale().y, open);
}

TEST_F(PuppyModelTest, BarkingOpensTheJawWhereIdleKeepsItShut) {
  platform::GameObject& puppy = Build("Beagle");
  platform::Transform& jaw = Part(puppy, "Jaw");
  Pose(puppy, "Idle", 0.5f);
  const glm::quat shut = jaw.localRotation();
  Pose(puppy, "Barking", 0.08f);
  // Undoing the shut rotation leaves just the turn made by barking, and its angle does not depend
  // on how the jaw is set at rest.
  EXPECT_GT(glm::degrees(glm::angle(jaw.localRotation() * glm::inverse(shut))), 20.0f);
}

// The name asked for and the breed that must be built for it.
struct NameCase {
  std::string asked;
  std::string built;
};

// The quotes make the empty name visible in the output.
void PrintTo(const NameCase& names, std::ostream* out) { *out << "'" << names.asked << "' builds " << names.built; }

class BreedNames : public PuppyModelTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BreedNames, MatchIgnoringCaseAndUnknownOnesFallBackToTheFirst) {
  // Has to exist before the puppy is built, since the message is logged during the build.
  const testsupport::LogCapture log;
  EXPECT_EQ(Build(GetParam().asked).name(), GetParam().built);
  // A row that builds Beagle without asking for "beagle" is a fallback and must be logged; every
  // other row must not be. The comparison is exact, so lower case is the one spelling of Beagle
  // that counts as known here.
  const bool unknown = GetParam().built == "Beagle" && GetParam().asked != "beagle";
  EXPECT_EQ(log.Contains("no puppy model for the breed '" + GetParam().asked + "'"), unknown);
}

// Covers other casing, a name that is not a breed, an empty one, and "Shiba", which shows that the
// start of a breed's name is not enough.
INSTANTIATE_TEST_SUITE_P(PuppyNames, BreedNames,
                         ::testing::Values(NameCase{"beagle", "Beagle"},
                                           NameCase{"GOLDEN RETRIEVER", "Golden Retriever"},
                                           NameCase{"shiba inu", "Shiba Inu"}, NameCase{"Wolf", "Beagle"},
                                           NameCase{"", "Beagle"}, NameCase{"Shiba", "Beagle"}));

}  // namespace
