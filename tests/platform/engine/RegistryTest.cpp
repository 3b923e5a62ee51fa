// The registries the frame reads instead of walking every object: the lists
// of components that tick, the components by type and the objects by tag.
// Each must follow objects as they come, go inactive and are destroyed.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include "EngineTest.h"
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Bowl : public Component {};
class WaterBowl : public Bowl {};
class Idle : public Component {};

// Runs `act` in its next Update, once.
class Switcher : public Component {
 public:
  explicit Switcher(Journal& journal) : journal_(journal) {}
  std::function<void()> act;

 protected:
  void Update() override {
    journal_.push_back("switch:Update");
    if (act) std::exchange(act, nullptr)();
  }

 private:
  Journal& journal_;
};

using RegistryTest = EngineTest;

TEST_F(RegistryTest, ComponentsWithNothingToDoLeaveTheFrameAndInactiveOnesNeverJoin) {
  for (int i = 0; i < 50; ++i) Make("idle").AddComponent<Idle>();
  GameObject& hidden = Make("hidden");
  hidden.SetActive(false);
  for (int i = 0; i < 50; ++i) hidden.AddComponent<Recorder>(journal, "hidden");
  Make("dog").AddComponent<Recorder>(journal, "dog");
  StepFrames(1);
  // After one frame only the recorder on the active object is walked.
  EXPECT_EQ(engine.ticking().starting, 0u);
  EXPECT_EQ(engine.ticking().updating, 1u);
  EXPECT_EQ(engine.ticking().lateUpdating, 1u);

  hidden.SetActive(true);
  EXPECT_EQ(engine.ticking().starting, 50u);
  StepFrames(1);
  EXPECT_EQ(engine.ticking().updating, 51u);
  hidden.SetActive(false);
  EXPECT_EQ(engine.ticking().updating, 1u);
  // An idle component that comes back stays out: it still has nothing to do.
  Make("late idle").AddComponent<Idle>();
  StepFrames(2);
  EXPECT_EQ(engine.ticking().updating, 1u);
}

struct PassCase {
  const char* name;
  bool enable;         // enable the target, else disable it
  bool madeEarlier;    // the target was made before the switcher
  bool startedBefore;  // the target has run Start already
  std::vector<std::string> frame;
};

class SwitchDuringUpdate : public RegistryTest, public ::testing::WithParamInterface<PassCase> {};

// A walk over every component in creation order would reach a component switched on
// ahead of it in the same pass and one behind it only in the next; the lists keep that.
TEST_P(SwitchDuringUpdate, KeepsTheOrderOfAWalkOverEveryComponent) {
  const PassCase& given = GetParam();
  Recorder* target = nullptr;
  auto makeTarget = [&] { target = &Make("target").AddComponent<Recorder>(journal, "t"); };
  if (given.madeEarlier) makeTarget();
  Switcher& switcher = Make("switch").AddComponent<Switcher>(journal);
  if (!given.madeEarlier) makeTarget();
  if (given.startedBefore) {
    StepFrames(1);
  }
  // The target starts out the opposite of what the switch makes it.
  target->SetEnabled(!given.enable);
  switcher.act = [&] { target->SetEnabled(given.enable); };
  journal.clear();
  StepFrames(1);
  std::erase_if(journal, [](const std::string& entry) { return entry.ends_with("LateUpdate"); });
  EXPECT_EQ(journal, given.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchDuringUpdate,
    ::testing::Values(
        PassCase{"EnabledBehindWaits", true, true, true, {"switch:Update", "t:OnEnable"}},
        PassCase{"EnabledAheadUpdatesNow", true, false, true, {"switch:Update", "t:OnEnable", "t:Update"}},
        PassCase{"NeverStartedWaitsForStart", true, false, false, {"switch:Update", "t:OnEnable"}},
        PassCase{"DisabledAheadIsSkipped", false, false, true, {"switch:Update", "t:OnDisable"}},
        PassCase{"DisabledBehindHadItsTurn", false, true, true, {"t:Update", "switch:Update", "t:OnDisable"}}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, StartFollowsCreationOrderWhateverOrderComponentsWokeIn) {
  GameObject& first = Make("first");
  first.SetActive(false);
  first.AddComponent<Recorder>(journal, "first");
  Make("second").AddComponent<Recorder>(journal, "second");
  first.SetActive(true);
  journal.clear();
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("first:Start", "second:Start", "first:Update", "second:Update",
                                   "first:LateUpdate", "second:LateUpdate"));
}

TEST_F(RegistryTest, ATypeSearchFollowsComponentsAddedAndDestroyedAfterTheFirstSearch) {
  EXPECT_EQ(Object::FindObjectOfType<Bowl>(), nullptr);
  GameObject& kitchen = Make("kitchen");
  Bowl& bowl = kitchen.AddComponent<Bowl>();
  WaterBowl& water = Make("bath").AddComponent<WaterBowl>();
  EXPECT_THAT(Object::FindObjectsOfType<Bowl>(), ElementsAre(&bowl, &water));
  EXPECT_THAT(Object::FindObjectsOfType<WaterBowl>(), ElementsAre(&water));

  Object::Destroy(bowl);
  EXPECT_EQ(Object::FindObjectOfType<Bowl>(), &bowl);  // destroys wait for the end of the frame
  StepFrames(1);
  EXPECT_EQ(Object::FindObjectOfType<Bowl>(), &water);
  Object::Destroy(water.gameObject());
  StepFrames(1);
  EXPECT_THAT(Object::FindObjectsOfType<Bowl>(), IsEmpty());
  // A type first searched for after its components were made finds them all.
  Bowl& again = kitchen.AddComponent<Bowl>();
  EXPECT_THAT(Object::FindObjectsOfType<Component>(), ElementsAre(&again));
}

TEST_F(RegistryTest, ASceneThatUnloadsTakesItsComponentsAndTagsOutOfTheRegistries) {
  engine.scenes().Register("Home", [](Scene& scene) {
    GameObject& dog = scene.CreateGameObject("dog");
    dog.SetTag("Puppy");
    dog.AddComponent<Bowl>();
  });
  engine.scenes().Register("Shop", [](Scene&) {});
  engine.scenes().LoadScene("Home");
  StepFrames(1);
  ASSERT_NE(Object::FindObjectOfType<Bowl>(), nullptr);
  ASSERT_NE(GameObject::FindWithTag("Puppy"), nullptr);
  engine.scenes().LoadScene("Shop");
  StepFrames(1);
  EXPECT_EQ(Object::FindObjectOfType<Bowl>(), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Puppy"), nullptr);
}

// What the last tree of an unloading scene still finds as it is destroyed.
struct Found {
  bool bowl = true;
  bool byName = true;
  bool untagged = true;
};

class LastToGo : public Component {
 public:
  explicit LastToGo(Found& found) : found_(found) {}

 protected:
  void OnDestroy() override {
    found_.bowl = Object::FindObjectOfType<Bowl>() != nullptr;
    found_.byName = GameObject::Find("kitchen 0") != nullptr;
    const GameObject* untagged = GameObject::FindWithTag("Untagged");
    found_.untagged = untagged != nullptr && untagged != &gameObject();
  }

 private:
  Found& found_;
};

// A scene's trees go one after the other and the lists let go of them all at
// the end; meanwhile nothing of a tree that went may be found.
TEST_F(RegistryTest, WhatAnUnloadTookIsNotFoundByTheTreesThatGoAfterIt) {
  Found found;
  engine.scenes().Register("Home", [&](Scene& scene) {
    for (int i = 0; i < 20; ++i) {
      GameObject& kitchen = scene.CreateGameObject("kitchen " + std::to_string(i));
      kitchen.AddComponent<Bowl>();
      kitchen.AddComponent<Recorder>(journal, "kitchen");
    }
    scene.CreateGameObject("last").AddComponent<LastToGo>(found);
  });
  engine.scenes().Register("Shop", [&](Scene& scene) {
    scene.CreateGameObject("till").AddComponent<Recorder>(journal, "till");
  });
  engine.scenes().LoadScene("Home");
  StepFrames(2);
  ASSERT_NE(Object::FindObjectOfType<Bowl>(), nullptr);
  ASSERT_EQ(engine.ticking().updating, 20u);
  engine.scenes().LoadScene("Shop");
  StepFrames(2);
  EXPECT_FALSE(found.bowl);
  EXPECT_FALSE(found.byName);
  EXPECT_FALSE(found.untagged);
  EXPECT_EQ(Object::FindObjectOfType<Bowl>(), nullptr);
  EXPECT_EQ(GameObject::Find("kitchen 0"), nullptr);
  EXPECT_NE(GameObject::Find("till"), nullptr);
  EXPECT_EQ(engine.ticking().updating, 1u);
  EXPECT_EQ(engine.ticking().lateUpdating, 1u);
}

TEST_F(RegistryTest, ATagSearchFollowsRetaggingInCreationOrderAndLeavesWithTheObject) {
  GameObject& first = Make("first");
  GameObject& second = Make("second");
  GameObject& third = Make("third");
  third.SetTag("Toy");
  first.SetTag("Toy");
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Toy"), ElementsAre(&first, &third));
  first.SetTag("Food");
  second.SetTag("Toy");
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Toy"), ElementsAre(&second, &third));
  EXPECT_EQ(GameObject::FindWithTag("Food"), &first);
  // Untagged objects are found too, though the index does not keep them.
  EXPECT_EQ(GameObject::FindWithTag("Untagged"), nullptr);
  first.SetTag("Untagged");
  EXPECT_EQ(GameObject::FindWithTag("Untagged"), &first);
  EXPECT_EQ(GameObject::FindWithTag("Food"), nullptr);

  Object::Destroy(second);
  StepFrames(1);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Toy"), ElementsAre(&third));
}

}  // namespace
}  // namespace platform
