/*
 * Checks when engine objects die and what a Ref resolves to afterwards. Most tests take Refs, ask
 * for a destroy, step frames and then test the Refs, because Object::Destroy marks at once but
 * removes at the end of a frame. Recorder components write their life-cycle calls into the
 * fixture's shared journal, which shows the order of teardown. Refused requests are read back
 * through a LogCapture, which is set up before the calls it has to hear.
 */
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "support/LogCapture.h"

#include "EngineTest.h"
#include "Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;

// Two empty, unrelated types, so a test can look one up while the other, or a Recorder, sits on
// the same object.
class Bark : public Component {};
class Wag : public Component {};

using ObjectLifetimeTest = EngineTest;

TEST_F(ObjectLifetimeTest, ADestroyedObjectStaysUntilTheEndOfTheFrameAndIsAbsentAfter) {
  GameObject& doomed = Make("doomed");
  const Ref<GameObject> object = doomed;
  const Ref<Transform> transform = doomed.transform();
  const Ref<Bark> bark = doomed.AddComponent<Bark>();
  Recorder& killer = Make("killer").AddComponent<Recorder>(journal, "killer");
  // The destroy comes from inside Update, so the object has to outlast the rest of that same
  // frame. Testing the Ref first keeps the callback from dereferencing one that no longer
  // resolves.
  killer.onUpdate = [&](Recorder&) {
    if (object) Object::Destroy(*object);
  };
  bool seenInDraw = false;
  engine.AddFrameHook(FramePhase::Draw, [&](double) {
    // Sampled during Draw because the asserts after StepFrames run too late to see it. It also
    // requires the pending mark to have reached the component, though just the object was passed
    // to Destroy.
    seenInDraw = object && bark && transform && object->destroyPending() && bark->destroyPending();
  });

  StepFrames(1);
  EXPECT_TRUE(seenInDraw);
  EXPECT_FALSE(object);
  EXPECT_FALSE(transform);
  EXPECT_FALSE(bark);
  EXPECT_EQ(scene().rootCount(), 1);
}

TEST_F(ObjectLifetimeTest, AnIdOfAReusedSlotFindsNothing) {
  GameObject& first = Make("first");
  const Ref<GameObject> old = first;
  Object::Destroy(first);
  StepFrames(1);
  GameObject& second = Make("second");
  const Ref<GameObject> fresh = second;
  // The premise of the test: both ids share an index, so a lookup by index alone would make the
  // old Ref find the second object.
  EXPECT_EQ(fresh.id().index, old.id().index) << "the freed slot is expected to be reused";
  EXPECT_FALSE(old);
  EXPECT_EQ(fresh.get(), &second);
  EXPECT_NE(old, fresh);
}

// Uses plain TEST, as it needs two engines of its own, one gone before the other is made. Both
// objects land on the same index, so something beyond the index has to tell the ids apart.
TEST(ObjectIds, ARefFromAnEarlierEngineFindsNothingInTheNextOne) {
  Ref<GameObject> earlier;
  {
    Engine engine;
    earlier = engine.scenes().GetActiveScene().CreateGameObject("dog");
    EXPECT_TRUE(earlier);
  }
  EXPECT_FALSE(earlier);
  Engine engine;
  const Ref<GameObject> later = engine.scenes().GetActiveScene().CreateGameObject("dog");
  EXPECT_EQ(later.id().index, earlier.id().index);
  EXPECT_FALSE(earlier);
  EXPECT_TRUE(later);
}

TEST_F(ObjectLifetimeTest, DestroyingAnObjectDestroysItsSubtreeParentsFirst) {
  GameObject& parent = Make("parent");
  GameObject& child = Make("child", &parent.transform());
  GameObject& grandchild = Make("grandchild", &child.transform());
  parent.AddComponent<Recorder>(journal, "p");
  child.AddComponent<Recorder>(journal, "c");
  grandchild.AddComponent<Recorder>(journal, "g");
  const Ref<GameObject> last = grandchild;
  StepFrames(1);
  journal.clear();

  Object::Destroy(parent);
  // The mark reaches the whole subtree inside the Destroy call, before a frame is stepped.
  EXPECT_TRUE(grandchild.destroyPending());
  StepFrames(1);
  EXPECT_FALSE(last);
  EXPECT_EQ(scene().rootCount(), 0);
  // OnDisable runs through the whole tree before the first OnDestroy, and each pass goes from
  // parent to child. No Update appears, since the objects were already marked when the frame
  // began.
  EXPECT_THAT(journal, ElementsAre("p:OnDisable", "c:OnDisable", "g:OnDisable", "p:OnDestroy", "c:OnDestroy",
                                   "g:OnDestroy"));
}

TEST_F(ObjectLifetimeTest, DestroyingAComponentLeavesItsObject) {
  GameObject& object = Make("dog");
  Recorder& recorder = object.AddComponent<Recorder>(journal, "r");
  object.AddComponent<Bark>();
  const Ref<Recorder> ref = recorder;
  Object::Destroy(recorder);
  EXPECT_EQ(object.GetComponent<Recorder>(), &recorder);
  StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(object.GetComponent<Bark>(), nullptr);
  // There is no Start, because the component was marked before its first frame; it still gets the
  // OnDisable and OnDestroy that pair with its Awake and OnEnable.
  EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"));
}

TEST_F(ObjectLifetimeTest, ADelayedDestroyWaitsForItsGameTime) {
  GameObject& object = Make("dog");
  const Ref<GameObject> ref = object;
  Object::Destroy(object, 0.5);
  // Four default steps fall short of the 0.5 delay and the fifth reaches it. Until then the object
  // is not even marked as pending.
  StepFrames(4);
  EXPECT_TRUE(ref);
  EXPECT_FALSE(ref->destroyPending());
  StepFrames(1);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectLifetimeTest, ADestroyPendingComponentGetsNoFurtherUpdate) {
  GameObject& object = Make("dog");
  Recorder& first = object.AddComponent<Recorder>(journal, "first");
  Recorder& second = object.AddComponent<Recorder>(journal, "second");
  // Both components have run Start by now, so the second misses its Update purely because the
  // first marks it earlier in the same pass. Its OnDisable waits until after LateUpdate.
  first.onUpdate = [&second](Recorder&) { Object::Destroy(second); };
  journal.clear();
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("first:Start", "second:Start", "first:Update", "first:LateUpdate", "second:OnDisable",
                                   "second:OnDestroy"));
}

// On its way out, tries every way of keeping its object or a child alive.
class Clinger : public Component {
 protected:
  // Both requests would outlive this call if they were accepted: a sequence without an end and a
  // delayed callback.
  void OnDisable() override {
    StartSequence(Forever());
    Invoke("later", 0.0, [] {});
  }
  // Needs at least one child, as the result of GetChild(0) is dereferenced unchecked. It tries to
  // move that child out of the dying tree and to add a new one to it.
  void OnDestroy() override {
    Transform& child = *transform().GetChild(0);
    child.SetParent(nullptr);
    gameObject().scene().CreateGameObject("orphan", &transform());
  }

 private:
  Sequence Forever() {
    for (;;) co_await NextFrame{};
  }
};

TEST_F(ObjectLifetimeTest, CallbacksOfADyingObjectCannotKeepItOrItsChildrenAlive) {
  testsupport::LogCapture log;
  GameObject& doomed = Make("doomed");
  const Ref<GameObject> child = Make("child", &doomed.transform());
  doomed.AddComponent<Clinger>();
  Object::Destroy(doomed);
  StepFrames(2);
  EXPECT_FALSE(child);
  EXPECT_TRUE(log.Contains("StartSequence refused on 'doomed': it is being destroyed"));
  EXPECT_TRUE(log.Contains("Invoke(\"later\") refused on 'doomed': it is being destroyed"));
  EXPECT_TRUE(log.Contains("SetParent refused for 'child': it or its new parent is being destroyed"));
  EXPECT_TRUE(log.Contains("the parent 'doomed' is being destroyed, so the object is made a root instead"));
  // The one root is the orphan, made despite its dying parent; the child whose SetParent was
  // refused went with the tree.
  ASSERT_EQ(scene().rootCount(), 1);
  EXPECT_EQ(scene().GetRootGameObjects().front()->name(), "orphan");
}

TEST_F(ObjectLifetimeTest, WhatCannotBeDestroyedIsRefusedWithALogLine) {
  testsupport::LogCapture log;
  GameObject& object = Make("dog");
  Object::Destroy(object.transform());
  EXPECT_TRUE(log.Contains("Destroy refused for a Transform"));
  // Built on the stack and not through AddComponent, so the engine has no record of it to destroy.
  Bark loose;
  Object::Destroy(loose);
  EXPECT_TRUE(log.Contains("Destroy refused: the object was not made by the engine"));
  StepFrames(1);
  EXPECT_TRUE(Ref<GameObject>(object));
}

TEST_F(ObjectLifetimeTest, ARefWidensToItsBaseAndComparesByIdentity) {
  GameObject& object = Make("dog");
  Bark& bark = object.AddComponent<Bark>();
  const Ref<Bark> narrow = bark;
  const Ref<Component> wide = narrow;
  EXPECT_EQ(wide.get(), &bark);
  EXPECT_EQ(wide, Ref<Component>(&bark));
  // Both components sit on the same object, so equality goes by the component and not by its
  // owner.
  EXPECT_NE(wide, Ref<Component>(object.AddComponent<Wag>()));
  EXPECT_FALSE(Ref<Bark>());
  EXPECT_FALSE(Ref<Bark>(nullptr));
}

}  // namespace
}  // namespace platform
