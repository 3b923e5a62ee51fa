/*
 * Checks which contact events two objects hear when their colliders meet, stay together and part.
 * The shared fixture builds the floor, boxes and balls, steps the simulation and collects what the
 * recorders hear in one list. The tests clear that list between phases, so a comparison covers
 * only the events since then. The last part ends a contact from within its own callback and checks
 * who still hears the exit.
 */
#include "PhysicsTestSupport.h"

#include "platform/engine/Object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using PhysicsContactTest = PhysicsTest;

TEST_F(PhysicsContactTest, AFallingBallLandsOnTheFloorAndBothHearTheOthersTag) {
  MakeFloor();
  Rigidbody& ball = MakeBall({0.0f, 3.0f, 0.0f});
  StepFrames(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "resting on the top at y = 0";
  // The list must hold exactly one enter per side after 100 frames, so resting on the floor must
  // not report the contact again. The order of the two sides is left open.
  EXPECT_THAT(heard, UnorderedElementsAre("Ball: collision enter Floor", "Floor: collision enter Ball"));
  heard.clear();

  // Placing the ball through its transform, rather than through physics, must still end the
  // contact at the next step.
  ball.transform().SetPosition({0.0f, 5.0f, 0.0f});
  StepFrames(1);
  EXPECT_THAT(heard, UnorderedElementsAre("Ball: collision exit Floor", "Floor: collision exit Ball"));
}

TEST_F(PhysicsContactTest, AContactStaysWhileTheBallTurnsKinematicAndEndsWhenItIsMovedOff) {
  MakeFloor();
  // Starts 0.1 above its resting height of 0.5, so the contact begins within the 30 frames and its
  // enter lines are cleared below.
  Rigidbody& ball = MakeBall({0.0f, 0.6f, 0.0f});
  StepFrames(30);
  heard.clear();

  // Turning kinematic changes how the body is simulated but not where it is, so neither an exit
  // nor a second enter may appear.
  ball.SetIsKinematic(true);
  StepFrames(5);
  EXPECT_THAT(heard, IsEmpty());
  ball.MovePosition({20.0f, 0.5f, 0.0f});
  StepFrames(1);
  EXPECT_THAT(heard, UnorderedElementsAre("Ball: collision exit Floor", "Floor: collision exit Ball"));
}

TEST_F(PhysicsContactTest, ATriggerReportsEnterAndExitWithoutBlocking) {
  GameObject& zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  Rigidbody& ball = MakeBall({0.0f, 2.0f, 0.0f});
  StepFrames(120);
  EXPECT_LT(ball.transform().position().y, -5.0f) << "it fell through";
  // Order counts here: enter comes before exit, and in both pairs the zone hears first.
  EXPECT_THAT(heard, ElementsAre("Zone: trigger enter Ball", "Ball: trigger enter Zone", "Zone: trigger exit Ball",
                                 "Ball: trigger exit Zone"));
}

TEST_F(PhysicsContactTest, AKinematicBodyEnteringAStaticTriggerIsReported) {
  GameObject& zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
  Rigidbody& ball = MakeBall({5.0f, 0.0f, 0.0f});
  ball.SetIsKinematic(true);
  StepFrames(2);
  EXPECT_THAT(heard, IsEmpty());
  // Neither side is moved by forces here: the zone has no body and the ball is kinematic. The
  // overlap must be noticed all the same.
  ball.MovePosition({0.0f, 0.0f, 0.0f});
  StepFrames(2);
  EXPECT_THAT(heard, UnorderedElementsAre("Zone: trigger enter Ball", "Ball: trigger enter Zone"));
}

TEST_F(PhysicsContactTest, TwoStaticCollidersNeverTouch) {
  MakeFloor();
  // The crate is centred on the height of the floor's top, so the two overlap from the start and
  // still nothing may be reported.
  MakeBox("Crate", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  StepFrames(5);
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(PhysicsContactTest, AChildColliderNeverTouchesTheBodyOfItsParent) {
  Rigidbody& crate = MakeBall({0.0f, 3.0f, 0.0f}, "Crate");
  // The lid sits exactly where the crate is, so if the two could collide they would be pushed
  // apart. It is attached before the first step, so they are never simulated as separate objects.
  GameObject& lid = MakeBox("Lid", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  lid.transform().SetParent(&crate.transform());
  StepFrames(10);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-4f) << "not pushed sideways by its own child";
  EXPECT_LT(crate.velocity().y, -1.0f) << "it falls freely";
}

TEST_F(PhysicsContactTest, DisabledComponentsHearNothing) {
  // Only the floor's recorder is switched off. Its collider still works, so the ball goes on
  // hearing the floor.
  MakeFloor().GetComponent<ContactRecorder>()->SetEnabled(false);
  MakeBall({0.0f, 0.6f, 0.0f});
  StepFrames(10);
  EXPECT_THAT(heard, ElementsAre("Ball: collision enter Floor"));
}

// Ends the contact from inside it: destroys its object, or makes the other body kinematic and moves it off.
class Spoiler : public Component {
 public:
  enum class Act { DestroySelf, DestroyOther, MoveOtherOff };
  explicit Spoiler(Act act) : act_(act) {}

  // Runs while the contact is being reported. On a null other the ASSERT returns from this method,
  // so the lines below can dereference it.
  void OnCollisionEnter(const Contact& contact) override {
    GameObject* other = contact.other.get();
    ASSERT_NE(other, nullptr);
    if (act_ == Act::DestroySelf) Destroy(gameObject());
    if (act_ == Act::DestroyOther) Destroy(*other);
    if (act_ == Act::MoveOtherOff) {
      // Made kinematic before it is moved, so that it stays where it is put and does not fall.
      other->GetComponent<Rigidbody>()->SetIsKinematic(true);
      other->transform().SetPosition({30.0f, 0.0f, 0.0f});
    }
  }

 private:
  Act act_;
};

// A destroyed object hears nothing more, so the expected list names only the survivors.
struct SpoilCase {
  const char* name;
  Spoiler::Act act;
  bool onFloor;  // else on the ball
  std::vector<std::string> after;  // the ends heard afterwards
};

// Must stay in the namespace of SpoilCase, where googletest looks for it.
void PrintTo(const SpoilCase& c, std::ostream* out) { *out << c.name; }


class PhysicsContactCallbackTest : public PhysicsTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(PhysicsContactCallbackTest, ACallbackMayEndTheContactItHears) {
  const SpoilCase& spoil = GetParam();
  GameObject& floor = MakeFloor();
  Rigidbody& ball = MakeBall({0.0f, 0.6f, 0.0f});
  (spoil.onFloor ? floor : ball.gameObject()).AddComponent<Spoiler>(spoil.act);
  StepFrames(10);
  // Keeps only the exit lines, because this test is about how the contact ends; the enter lines
  // are left out of the comparison.
  std::vector<std::string> exits;
  for (const std::string& line : heard) {
    if (line.find("exit") != std::string::npos) exits.push_back(line);
  }
  EXPECT_THAT(exits, ::testing::UnorderedElementsAreArray(spoil.after));
}

// Destroying one side leaves a single exit, heard by the other. In the last case both objects
// survive, so both hear it.
INSTANTIATE_TEST_SUITE_P(
    PhysicsSpoilers, PhysicsContactCallbackTest,
    ::testing::Values(
        SpoilCase{"FloorDestroysTheBall", Spoiler::Act::DestroyOther, true, {"Floor: collision exit Ball"}},
        SpoilCase{"BallDestroysItself", Spoiler::Act::DestroySelf, false, {"Floor: collision exit Ball"}},
        SpoilCase{"BallDestroysTheFloor", Spoiler::Act::DestroyOther, false, {"Ball: collision exit Floor"}},
        SpoilCase{"FloorMovesTheBallOff",
                  Spoiler::Act::MoveOtherOff,
                  true,
                  {"Ball: collision exit Floor", "Floor: collision exit Ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
