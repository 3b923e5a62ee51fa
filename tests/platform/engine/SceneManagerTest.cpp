/*
 * Drives scene loading through SceneManager: registration hands out build indices, LoadScene files
 * a request, and the swap happens at the end of the frame. The fixture registers two scenes whose
 * builders make a root with a Recorder and a child, so the journal shows when a scene wakes and
 * dies. Tests therefore load, step a frame and then look at the active scene, at Refs into the old
 * one or at the journal.
 */
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

#include "EngineTest.h"
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

class SceneManagerTest : public EngineTest {
 protected:
  // The order matters: the first registration gets index 0 and the second 1, which later tests
  // rely on. Registering builds nothing; each builder runs when its scene is loaded.
  void SetUp() override {
    home = scenes().Register("MainScene", [this](Scene& scene) { Build(scene, "home"); });
    shop = scenes().Register("ShopScene", [this](Scene& scene) { Build(scene, "shop"); });
  }

  // Counts its runs per label, so a test can tell a rebuilt scene from one left in place. The root
  // alone has a Recorder, which gives one journal entry per life-cycle call and scene.
  void Build(Scene& scene, const std::string& label) {
    ++builds[label];
    GameObject& root = scene.CreateGameObject(label + " root");
    root.AddComponent<Recorder>(journal, label);
    scene.CreateGameObject(label + " child", &root.transform());
  }

  SceneManager& scenes() { return engine.scenes(); }

  // Starts at -1, the value Register returns on refusal, so an index that was not handed out
  // matches no registered scene.
  int home = -1;
  int shop = -1;
  std::map<std::string, int> builds;
};

TEST_F(SceneManagerTest, BuildIndicesFollowRegistrationAndTheStartSceneIsEmpty) {
  EXPECT_EQ(home, 0);
  EXPECT_EQ(shop, 1);
  EXPECT_EQ(scenes().sceneCountInBuildSettings(), 2);
  EXPECT_EQ(scenes().GetActiveScene().name(), "Untitled");
  EXPECT_EQ(scenes().GetActiveScene().buildIndex(), -1);
  EXPECT_EQ(scenes().GetActiveScene().rootCount(), 0);
}

TEST_F(SceneManagerTest, ALoadReplacesTheActiveSceneAtTheEndOfTheFrame) {
  scenes().LoadScene("MainScene");
  StepFrames(1);
  ASSERT_EQ(scenes().GetActiveScene().name(), "MainScene");
  const Ref<GameObject> oldRoot = GameObject::Find("home root");
  ASSERT_TRUE(oldRoot);
  journal.clear();

  bool stillHomeInDraw = false;
  // Hooks stay installed, so the frame number picks the one frame to act in. MainScene came in at
  // the end of frame 1, which makes frame 2 its first full frame.
  engine.AddFrameHook(FramePhase::Pointer, [&](double) {
    if (Time::frameCount() == 2) scenes().LoadScene(shop);
  });
  engine.AddFrameHook(FramePhase::Draw, [&](double) {
    if (Time::frameCount() == 2) stillHomeInDraw = oldRoot && scenes().GetActiveScene().name() == "MainScene";
  });
  StepFrames(1);
  EXPECT_TRUE(stillHomeInDraw);
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(scenes().GetActiveScene().name(), "ShopScene");
  EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(GameObject::Find("home child"), nullptr);
  EXPECT_NE(GameObject::Find("shop child"), nullptr);
  // The old scene still gets its whole frame, Start included, before it is torn down. The new one
  // wakes within the same step, but its Start has to wait for the next frame.
  EXPECT_THAT(journal, ElementsAre("home:Start", "home:Update", "home:LateUpdate", "home:OnDisable", "home:OnDestroy",
                                   "shop:Awake", "shop:OnEnable"));
}

TEST_F(SceneManagerTest, AnObjectKeptOnLoadSurvivesEveryLoad) {
  scenes().LoadScene("MainScene");
  StepFrames(1);
  GameObject& kept = scenes().GetActiveScene().CreateGameObject("kept");
  kept.AddComponent<Recorder>(journal, "kept");
  GameObject& keptChild = scenes().GetActiveScene().CreateGameObject("kept child", &kept.transform());
  // Moves the object and its subtree into a scene of their own, which loads do not replace.
  Object::DontDestroyOnLoad(kept);
  EXPECT_EQ(kept.scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(&keptChild.scene(), &kept.scene());

  scenes().LoadScene("ShopScene");
  StepFrames(1);
  // A second load shows that the object is kept for good and not just carried over once.
  scenes().LoadScene("MainScene");
  StepFrames(1);
  EXPECT_EQ(GameObject::Find("kept"), &kept);
  EXPECT_EQ(GameObject::Find("kept child"), &keptChild);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:OnDestroy"), 0);
}

TEST_F(SceneManagerTest, OnlyARootCanBeKeptOnLoad) {
  testsupport::LogCapture log;
  GameObject& parent = Make("parent");
  GameObject& child = Make("child", &parent.transform());
  Object::DontDestroyOnLoad(child);
  EXPECT_TRUE(log.Contains("DontDestroyOnLoad ignored 'child': only root objects can be kept"));
  EXPECT_EQ(&child.scene(), &scenes().GetActiveScene());
}

TEST_F(SceneManagerTest, LoadingTheActiveSceneBuildsItAfresh) {
  scenes().LoadScene("MainScene");
  StepFrames(1);
  const Ref<GameObject> first = GameObject::Find("home root");
  scenes().LoadScene("MainScene");
  StepFrames(1);
  EXPECT_FALSE(first);
  EXPECT_NE(GameObject::Find("home root"), nullptr);
  EXPECT_EQ(builds["home"], 2);
  // One root, not two: the old copy left before the count was taken.
  EXPECT_EQ(scenes().GetActiveScene().rootCount(), 1);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsRefusedWithALogLineAndChangesNothing) {
  testsupport::LogCapture log;
  // A valid request goes first and the refused ones follow. Had any of them replaced or cancelled
  // the pending load, ShopScene would not be active after the step.
  scenes().LoadScene("ShopScene");
  scenes().LoadScene("UserLogin");
  scenes().LoadScene(7);
  scenes().LoadScene(-1);
  StepFrames(1);
  EXPECT_TRUE(log.Contains("LoadScene(\"UserLogin\") refused: no scene of that name is registered"));
  EXPECT_TRUE(log.Contains("LoadScene(7) refused: build indices run from 0 to 1"));
  EXPECT_EQ(scenes().GetActiveScene().name(), "ShopScene");
}

TEST_F(SceneManagerTest, RegisterRefusesTakenOrEmptyNamesAndEmptyBuilders) {
  testsupport::LogCapture log;
  EXPECT_EQ(scenes().Register("MainScene", [](Scene&) {}), -1);
  EXPECT_EQ(scenes().Register("", [](Scene&) {}), -1);
  EXPECT_EQ(scenes().Register("ARScene", nullptr), -1);
  EXPECT_TRUE(log.Contains("a scene of that name is already registered"));
  EXPECT_EQ(scenes().sceneCountInBuildSettings(), 2);
  // The three refusals used up no index, so this third accepted scene gets 2.
  EXPECT_EQ(scenes().Register("ARScene", [](Scene&) {}), 2);
}

TEST_F(SceneManagerTest, TheLoadedEventComesAfterTheNewScenesAwake) {
  std::vector<std::string> heard;
  scenes().sceneLoaded.Subscribe([&](Scene& scene) {
    // Reads the last journal entry at the moment of the event, so the text shows what had already
    // run. The journal must not be empty here; the builder's Recorder sees to that.
    heard.push_back(scene.name() + " after " + journal.back());
  });
  scenes().LoadScene(home);
  StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("MainScene after home:OnEnable"));
}

TEST_F(SceneManagerTest, ASequenceOfTheOldSceneEndsWithIt) {
  scenes().LoadScene("MainScene");
  StepFrames(1);
  bool ended = false;
  struct Guard {
    bool& flag;
    // The loop below has no exit, so this destructor runs when the coroutine frame is destroyed
    // and not by the body finishing.
    ~Guard() { flag = true; }
  };
  auto forever = [&]() -> Sequence {
    Guard guard{ended};
    for (;;) co_await NextFrame{};
  };
  GameObject::Find("home root")->GetComponent<Recorder>()->StartSequence(forever());
  scenes().LoadScene("ShopScene");
  StepFrames(1);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace platform
