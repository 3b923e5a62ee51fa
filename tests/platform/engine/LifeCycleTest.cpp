/*
 * Checks which callbacks a component gets, in what order, and when. Recorder components write
 * "name:Callback" into the journal, which each test compares as a whole, so a missing, doubled or
 * misplaced call fails. Activity of the object and its parents, the enabled flag, build scopes and
 * pending destruction decide what is called. Adding, activating and disabling act at once, Start
 * and the updates need a frame, and Destroy takes effect at the end of one.
 */
#include "platform/engine/BuildScope.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include "support/LogCapture.h"

#include "EngineTest.h"
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifeCycleTest = EngineTest;

TEST_F(LifeCycleTest, ACallsEachStepOfTheLifeCycleInOrder) {
  GameObject& object = Make("dog");
  object.AddComponent<Recorder>(journal, "a");
  // On an active object both callbacks run inside AddComponent, before any frame. Start waits for
  // the first step.
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));

  journal.clear();
  StepFrames(2);
  EXPECT_THAT(journal, ElementsAre("a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"));

  journal.clear();
  object.SetActive(false);
  StepFrames(1);
  object.SetActive(true);
  // The frame stepped while the object was inactive leaves no entry, and coming back brings
  // neither a second Awake nor a second Start.
  EXPECT_THAT(journal, ElementsAre("a:OnDisable", "a:OnEnable"));

  journal.clear();
  Object::Destroy(object);
  // Destroy only marks the object; the callbacks come with the next step.
  EXPECT_THAT(journal, IsEmpty());
  StepFrames(1);
  // Destroy-pending components get no further Update.
  EXPECT_THAT(journal, ElementsAre("a:OnDisable", "a:OnDestroy"));
}

TEST_F(LifeCycleTest, AwakeWaitsForTheObjectToBeActiveAndRunsOnce) {
  GameObject& object = Make("dog");
  object.SetActive(false);
  object.AddComponent<Recorder>(journal, "a");
  StepFrames(1);
  EXPECT_THAT(journal, IsEmpty());

  object.SetActive(true);
  object.SetActive(false);
  object.SetActive(true);
  // Only the first activation wakes the component. After that, switching the object just disables
  // and enables it.
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"));
}

TEST_F(LifeCycleTest, ADisabledComponentAwakesButIsNotEnabledOrUpdated) {
  GameObject& object = Make("dog");
  object.SetActive(false);
  Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
  // Set while the object is inactive, before anything was called. Awake asks only for an active
  // object, but OnEnable, Start and the updates also need the component to be enabled.
  recorder.SetEnabled(false);
  object.SetActive(true);
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("a:Awake"));

  journal.clear();
  recorder.SetEnabled(true);
  StepFrames(1);
  recorder.SetEnabled(false);
  EXPECT_THAT(journal, ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable"));
}

TEST_F(LifeCycleTest, StartRunsOnceBeforeTheFirstUpdateEvenAcrossDeactivation) {
  GameObject& object = Make("dog");
  object.AddComponent<Recorder>(journal, "a");
  StepFrames(1);
  object.SetActive(false);
  object.SetActive(true);
  journal.clear();
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("a:Update", "a:LateUpdate"));
}

TEST_F(LifeCycleTest, UpdatesFollowCreationOrderAcrossObjectsAndScenes) {
  GameObject& first = Make("first");
  GameObject& second = Make("second");
  // Components are added to the second object first, so the expected order s1, f1, k1, s2, c1
  // shows that the age of the component counts, not the age of its object.
  second.AddComponent<Recorder>(journal, "s1");
  first.AddComponent<Recorder>(journal, "f1");
  GameObject& kept = Make("kept");
  Object::DontDestroyOnLoad(kept);
  kept.AddComponent<Recorder>(journal, "k1");
  second.AddComponent<Recorder>(journal, "s2");
  // A child made later updates later, whatever its place in the hierarchy.
  Make("child", &first.transform()).AddComponent<Recorder>(journal, "c1");
  // Moves the object in the hierarchy, which must not change the order of updates.
  second.transform().SetAsFirstSibling();
  StepFrames(1);
  journal.clear();
  StepFrames(1);
  // Every Update comes before the first LateUpdate; the two are not paired up per component.
  EXPECT_THAT(journal, ElementsAre("s1:Update", "f1:Update", "k1:Update", "s2:Update", "c1:Update", "s1:LateUpdate",
                                   "f1:LateUpdate", "k1:LateUpdate", "s2:LateUpdate", "c1:LateUpdate"));
}

TEST_F(LifeCycleTest, AComponentMadeDuringAFrameStartsInTheNextOne) {
  GameObject& object = Make("dog");
  Recorder& maker = object.AddComponent<Recorder>(journal, "maker");
  bool made = false;
  maker.onUpdate = [&](Recorder& self) {
    // Without this flag the callback would add one more component in every frame.
    if (made) return;
    made = true;
    self.gameObject().AddComponent<Recorder>(journal, "made");
  };
  StepFrames(1);
  // The new component wakes in the middle of the update round but gets neither Update nor
  // LateUpdate in that frame.
  EXPECT_THAT(journal, ElementsAre("maker:Awake", "maker:OnEnable", "maker:Start", "maker:Update", "made:Awake",
                                   "made:OnEnable", "maker:LateUpdate"));
  journal.clear();
  StepFrames(1);
  // The waiting Start comes before all updates of the frame, even that of the older component.
  EXPECT_THAT(journal, ElementsAre("made:Start", "maker:Update", "made:Update", "maker:LateUpdate", "made:LateUpdate"));
}

TEST_F(LifeCycleTest, DeactivatingAParentDisablesTheWholeSubtreeButNotAnInactiveChild) {
  GameObject& parent = Make("parent");
  GameObject& child = Make("child", &parent.transform());
  GameObject& sleeper = Make("sleeper", &parent.transform());
  sleeper.SetActive(false);
  parent.AddComponent<Recorder>(journal, "p");
  child.AddComponent<Recorder>(journal, "c");
  // The sleeper is inactive, so its Recorder is not woken here. That Awake is still owed when the
  // parent comes back.
  sleeper.AddComponent<Recorder>(journal, "s");
  journal.clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // Sets only the object's own flag. It stays inactive in the hierarchy as long as its parent is
  // off, so nothing is called yet.
  sleeper.SetActive(true);
  EXPECT_FALSE(sleeper.activeInHierarchy());
  EXPECT_THAT(journal, ElementsAre("p:OnDisable", "c:OnDisable"));

  journal.clear();
  parent.SetActive(true);
  // Parents come before their children. The child is just enabled again, while the sleeper gets
  // its first Awake now.
  EXPECT_THAT(journal, ElementsAre("p:OnEnable", "c:OnEnable", "s:Awake", "s:OnEnable"));
}

// Wires itself to a partner that the builder sets only after adding it.
class Wired : public Component {
 public:
  explicit Wired(Journal& journal) : journal_(journal) {}
  Ref<GameObject> partner;

 protected:
  // Notes what the partner was at the moment of waking. "sees nothing" means that Awake ran before
  // the partner was set, or that none was set at all.
  void Awake() override { journal_.push_back(gameObject().name() + " sees " + (partner ? partner->name() : "nothing")); }

 private:
  Journal& journal_;
};

TEST_F(LifeCycleTest, ABuildScopeHoldsAwakeUntilTheWiringIsDoneThenRunsInCreationOrder) {
  {
    BuildScope outer;
    GameObject& early = Make("early");
    early.SetActive(false);
    early.AddComponent<Wired>(journal);
    GameObject& dog = Make("dog");
    GameObject& ball = Make("ball");
    Wired& dogSide = dog.AddComponent<Wired>(journal);
    Wired& ballSide = ball.AddComponent<Wired>(journal);
    {
      // The end of a nested scope must not wake anything. Only the end of the outermost one does,
      // which the empty journal below proves.
      BuildScope inner;
      Make("bone").AddComponent<Wired>(journal);
    }
    // Made first, woken last: it still takes its place in creation order.
    early.SetActive(true);
    EXPECT_THAT(journal, IsEmpty());
    // Without the scope both sides would have woken inside AddComponent and seen nothing.
    dogSide.partner = ball;
    ballSide.partner = dog;
  }
  EXPECT_THAT(journal, ElementsAre("early sees nothing", "dog sees ball", "ball sees dog", "bone sees nothing"));
}

TEST_F(LifeCycleTest, ABuildScopeSkipsWhatWasDeactivatedBeforeItEnded) {
  {
    BuildScope scope;
    GameObject& hidden = Make("hidden");
    hidden.AddComponent<Recorder>(journal, "h");
    // Inactive when the scope ends, so it is never woken and has no callbacks to get later.
    hidden.SetActive(false);
    GameObject& doomed = Make("doomed");
    doomed.AddComponent<Recorder>(journal, "d");
    Object::Destroy(doomed);
  }
  // Destroy waits for the end of the frame, so the doomed one still wakes.
  EXPECT_THAT(journal, ElementsAre("d:Awake", "d:OnEnable"));
  journal.clear();
  StepFrames(1);
  // The doomed one was awake and enabled, so it gets the matching OnDisable and OnDestroy, but no
  // Start or Update, as its destruction was already pending.
  EXPECT_THAT(journal, ElementsAre("d:OnDisable", "d:OnDestroy"));
}

TEST_F(LifeCycleTest, InstantiateBuildsATemplateUnderItsParentBeforeAnyAwake) {
  GameObject& table = Make("table");
  table.transform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
  // A template is a function that builds objects in the given scene under the given parent and
  // returns the root. The journal is captured by reference, so it must outlive every object built.
  const Template bowl = [&](Scene& in, Transform* parent) -> GameObject& {
    GameObject& root = in.CreateGameObject("bowl", parent);
    GameObject& food = in.CreateGameObject("food", &root.transform());
    // The partner is set after AddComponent returns. "bowl sees food" can only come out if
    // Instantiate holds Awake back until the builder is done.
    root.AddComponent<Wired>(journal).partner = food;
    return root;
  };
  GameObject* made = Object::Instantiate(bowl, &table.transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().parent(), &table.transform());
  // The bowl's own local position is zero, so its world position is that of the table.
  EXPECT_EQ(made->transform().position(), glm::vec3(5.0f, 0.0f, 0.0f));
  EXPECT_THAT(journal, ElementsAre("bowl sees food"));

  // A builder that ignores the parent still has its root put there, keeping local values.
  const Template stray = [](Scene& in, Transform*) -> GameObject& { return in.CreateGameObject("stray"); };
  GameObject* placed = Object::Instantiate(stray, &table.transform());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform().parent(), &table.transform());
  EXPECT_EQ(placed->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(LifeCycleTest, InstantiateRefusesAnEmptyTemplateWithALogLine) {
  testsupport::LogCapture log;
  EXPECT_EQ(Object::Instantiate(Template{}), nullptr);
  EXPECT_TRUE(log.Contains("Instantiate failed: the template is empty"));
}

TEST_F(LifeCycleTest, ACallbackThatDeactivatesItsOwnObjectLeavesConsistentCalls) {
  GameObject& object = Make("dog");
  Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
  // Runs inside the component's own Update, so its object goes inactive while the update round is
  // still going on.
  recorder.onUpdate = [](Recorder& self) { self.gameObject().SetActive(false); };
  object.AddComponent<Recorder>(journal, "b");
  journal.clear();
  StepFrames(2);
  // Both got Start before any Update. Once the object is off, the second component misses its
  // Update, both miss LateUpdate, and the second frame adds nothing.
  EXPECT_THAT(journal, ElementsAre("a:Start", "b:Start", "a:Update", "a:OnDisable", "b:OnDisable"));
}

// Written without the fixture because the test has to end the engine itself and then read what its
// teardown wrote.
TEST(EngineTeardown, EndsEveryObjectAndRefusesASecondLiveEngine) {
  // Declared outside the block so that it outlives the engine, whose teardown still writes to it.
  Journal journal;
  {
    Engine engine;
    EXPECT_EQ(Engine::Current(), &engine);
    {
      testsupport::LogCapture log;
      // The first engine stays the current one; the second can be made, but its Step is refused.
      Engine second;
      EXPECT_EQ(Engine::Current(), &engine);
      EXPECT_TRUE(log.Contains("A second Engine was made while one is live"));
      second.Step(0.1);
      EXPECT_TRUE(log.Contains("Engine::Step refused: this engine is not the live one"));
    }
    GameObject& parent = engine.scenes().GetActiveScene().CreateGameObject("parent");
    parent.AddComponent<Recorder>(journal, "p");
    engine.scenes().GetActiveScene().CreateGameObject("child", &parent.transform()).AddComponent<Recorder>(journal, "c");
    GameObject& kept = engine.scenes().GetActiveScene().CreateGameObject("kept");
    kept.AddComponent<Recorder>(journal, "k");
    Object::DontDestroyOnLoad(kept);
    engine.Step(0.1);
    // Drops the entries from setup and the one frame, so that only the teardown is compared.
    journal.clear();
  }
  EXPECT_EQ(Engine::Current(), nullptr);
  // The parent and its child are both disabled before either is destroyed, parent first each time.
  // The object kept by DontDestroyOnLoad follows after that.
  EXPECT_THAT(journal, ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy", "k:OnDisable",
                                   "k:OnDestroy"));
}

}  // namespace
}  // namespace platform
