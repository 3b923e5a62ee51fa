/*
 * Checks placement around the puppy: which model a holder gets, when a room puts the puppy out,
 * where the camera goes and which way a shown puppy turns. Most tests add one component to the
 * fixture's small world, step the engine in fixed frames and read the transforms back. The
 * components are not handed the puppy, the home or the camera, so a test steers them by changing
 * that world. The random number test needs no world: it works on numbers shared by the whole
 * process and empties them first.
 */
#include "puppy/PuppyFixture.h"

#include "platform/engine/Scene.h"
#include "puppy/CameraFollow.h"
#include "puppy/PetLookAt.h"
#include "puppy/PlayerLoader.h"
#include "puppy/PlayerShifter.h"
#include "puppy/RandomNumber.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <set>

namespace {

// The name is captured by value because the string passed in is a temporary, gone before the
// loader calls the builder.
platform::Template Model(const std::string& name) {
  return [name](platform::Scene& scene, platform::Transform* parent) -> platform::GameObject& {
    return scene.CreateGameObject(name, parent);
  };
}

class PetPlacement : public PuppyFixture {};

struct LoaderCase {
  std::string name;
  std::vector<std::string> selectedPets;
  std::string built;
  bool logged;
};

class Loader : public PuppyFixture, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(Loader, BuildsTheSelectedPuppyOnceTheRecordIsIn) {
  const LoaderCase c = GetParam();
  platform::GameObject& holder = MakeEmpty("PuppyHolder", {});
  auto& loader = holder.AddComponent<PlayerLoader>();
  // Beagle stands first, so the husky case can pass only through a real match of "husky" with
  // "HUSKY"; a fallback to the first entry would build the Beagle model.
  loader.PetModels = {{Model("Beagle model"), "Beagle"}, {Model("Husky model"), "HUSKY"}};
  UserInfo::Instance().selectedPets = c.selectedPets;
  testsupport::LogCapture log;
  Step(3);
  EXPECT_EQ(holder.transform().childCount(), 0) << "waits for the record";
  home->recordLoaded = true;
  Step(2);
  ASSERT_EQ(holder.transform().childCount(), 1);
  EXPECT_EQ(holder.transform().GetChild(0)->gameObject().name(), c.built);
  EXPECT_EQ(log.Contains("no puppy model for the selected puppy"), c.logged);
  Step(3);
  EXPECT_EQ(holder.transform().childCount(), 1) << "only once";
}

INSTANTIATE_TEST_SUITE_P(PetPlacement, Loader,
                         ::testing::Values(LoaderCase{"MatchIgnoresCase", {"husky", "beagle"}, "Husky model", false},
                                           LoaderCase{"UnknownGetsTheFirst", {"poodle"}, "Beagle model", true},
                                           LoaderCase{"NoneSelectedGetsTheFirst", {}, "Beagle model", true}),
                         [](const auto& info) { return info.param.name; });

class Shifter : public PuppyFixture, public ::testing::WithParamInterface<float> {};

TEST_P(Shifter, AShownRoomWithAFullActivityPutsThePuppyOutAtOnce) {
  const float fill = GetParam();
  const bool full = fill >= 0.98f;
  platform::GameObject& bed = MakeEmpty("Bed", {});
  // Switched off before the component is added, so that the shifter's activation comes later, when
  // the activity is open and its fill is set.
  bed.SetActive(false);
  auto& shifter = bed.AddComponent<PlayerShifter>();
  shifter.getInPosition = MakeEmpty("In", {1.0f, 0.0f, 0.0f}).transform();
  platform::GameObject& out = MakeEmpty("Out", {0.0f, 0.0f, 3.0f});
  out.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  shifter.getOutPosition = out.transform();
  Step();
  Open("Sleep");
  SetFill("Sleep", fill);
  bed.SetActive(true);
  EXPECT_EQ(puppy->playerShifter.get(), &shifter);
  // No frame runs after the bed is switched on, so the move must happen during the activation
  // itself. At 0.97 the puppy stays at the origin and is not taken to the in place at x = 1
  // either.
  EXPECT_EQ(PuppyAt(), full ? glm::vec3(0.0f, 0.0f, 3.0f) : glm::vec3(0.0f));
  if (full) {
    EXPECT_NEAR(puppy->transform().eulerAngles().y, 90.0f, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(PetPlacement, Shifter, ::testing::Values(0.97f, 0.98f),
                         [](const auto& info) { return info.param >= 0.98f ? "Full" : "NotFull"; });

TEST(PetRandomNumber, GivesEachOfSevenNumbersOncePerCycleAndMinusOneWithoutRefill) {
  // Empties what earlier draws in this process left over. Starting in mid-cycle, seven draws would
  // span two cycles and could repeat a number, leaving fewer than seven in the set.
  while (RandomNumber::GetUniqueRandom(false) != -1) {
  }
  for (int cycle = 0; cycle < 2; ++cycle) {
    std::set<int> drawn;
    for (int i = 0; i < 7; ++i) drawn.insert(RandomNumber::GetUniqueRandom(true));
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  }
  EXPECT_EQ(RandomNumber::GetUniqueRandom(false), -1);
  EXPECT_NE(RandomNumber::GetUniqueRandom(true), -1);
}

class Follow : public PuppyFixture, public ::testing::WithParamInterface<float> {};

TEST_P(Follow, TheCameraEasesTowardsThePuppyAtItsSpeed) {
  const float speed = GetParam();
  auto& follow = camera->gameObject().AddComponent<CameraFollow>();
  follow.speed = speed;
  follow.dynamicOffset = true;
  // This frame lets the component start while the puppy is still at the origin. The expected end
  // (5, 1, -10) is the puppy's new place plus the camera's starting gap of (0, 1, -10).
  Step();
  puppy->transform().SetPosition({5.0f, 0.0f, 0.0f});
  StepSeconds(10);
  const glm::vec3 expected = speed == 0 ? glm::vec3(0.0f, 1.0f, -10.0f) : glm::vec3(5.0f, 1.0f, -10.0f);
  EXPECT_NEAR(camera->transform().position().x, expected.x, 1e-3);
  EXPECT_NEAR(camera->transform().position().z, expected.z, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(PetPlacement, Follow, ::testing::Values(0.0f, 3.0f),
                         [](const auto& info) { return info.param == 0 ? "StandsStill" : "Follows"; });

TEST_F(PetPlacement, TheCameraFindsAPuppyMadeAfterItStarted) {
  // Without its "Dog" tag the fixture's puppy no longer counts as one. It stays at x = 0, so a
  // camera at x = 2 can only have followed the late puppy.
  puppy->gameObject().SetTag("Untagged");
  auto& follow = camera->gameObject().AddComponent<CameraFollow>();
  follow.speed = 3;
  Step(3);
  EXPECT_EQ(camera->transform().position(), glm::vec3(0.0f, 1.0f, -10.0f));
  platform::GameObject& late = MakeEmpty("LatePuppy", {2.0f, 0.0f, 0.0f});
  late.SetTag("Dog");
  StepSeconds(10);
  EXPECT_NEAR(camera->transform().position().x, 2.0f, 1e-3);
}

// A showcase puppy turns round to face the camera above it, but stays upright: tipped towards the camera, it
// would lift its paws off its stand.
TEST_F(PetPlacement, ALookingPuppyTurnsToTheCameraWithoutTippingOver) {
  platform::GameObject& shown = MakeEmpty("ShowcasePuppy", {4.0f, -2.0f, 6.0f});
  shown.AddComponent<PetLookAt>();
  Step(2);
  const glm::vec3 forward = shown.transform().forward();
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "upright";
  // From (4, -2, 6) to the camera at (0, 1, -10) is (-4, 3, -16). The height of 3 is dropped,
  // which leaves a flat direction of about (-0.24, -0.97) to compare with the puppy's forward.
  const glm::vec3 toCamera = camera->transform().position() - shown.transform().position();
  const glm::vec2 flat = glm::normalize(glm::vec2(toCamera.x, toCamera.z));
  EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)), flat), 1.0f, 1e-4f) << "facing the camera";
}

}  // namespace
