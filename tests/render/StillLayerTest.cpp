// When the world's merged meshes may be copied from a picture kept of them
// instead of drawn: the picture must never outlive the view it was made of
// (a stale room after the camera moved, a puppy left merged where it stood, a
// resized window), and it must not be made while the view keeps changing.

#include "platform/render/StillLayer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

// The view each case starts from. A case changes one part of it, so a different plan can be put
// down to that part. Each group is a pair of an id and a revision.
StillView Home() {
  StillView view;
  view.camera = 7;
  view.viewProjection = glm::perspective(1.0f, 16.0f / 9.0f, 0.3f, 100.0f);
  view.screen = {1280, 720};
  view.clearColour = {0.36f, 0.27f, 0.2f, 1.0f};
  view.solidClear = true;
  view.groups = {{11, 1}, {12, 2}, {13, 3}};  // two rooms and a still puppy
  return view;
}

// A run of frames with one view each; `steps` has a letter a frame: D draw, F fill, C copy, and the same in
// lower case where the target is given back first.
struct FrameRun {
  // The frame number starts at 0 again in each run, while the layer keeps its state from one run
  // to the next.
  std::function<StillView(int frame)> view;
  int frames;
  std::string steps;
};

struct StillCase {
  const char* name;
  std::vector<FrameRun> runs;
  std::function<void(StillLayer&)> before = nullptr;  // done once before the runs
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure, not
// the raw bytes of the struct.
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

char Letter(const StillLayer::Plan& plan) {
  const char letter = plan.step == StillLayer::Step::Draw ? 'D' : plan.step == StillLayer::Step::Fill ? 'F' : 'C';
  // The step and the release are separate answers, so one letter has to carry both: a Draw with a
  // release turns 'D' into 'd'.
  return plan.release ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::string Repeat(char letter, int count) { return std::string(static_cast<std::size_t>(count), letter); }

StillView Same(int) { return Home(); }

// Still for long enough: a picture made, then copied frame after frame.
const std::string kSettles = Repeat('D', StillLayer::kMakeAfterFrames) + "FCCC";
// The 4 stands for the "FCCC" at the end of kSettles. The count and the string must keep the same
// length, or each case that settles first would fail.
const int kSettleFrames = StillLayer::kMakeAfterFrames + 4;

class StillLayerCases : public ::testing::TestWithParam<StillCase> {};

// Plays the runs through one layer and writes a letter for each plan. Next is called once a frame
// because it moves the layer's count of still frames on as well as answering.
TEST_P(StillLayerCases, PlanEachFrame) {
  StillLayer layer;
  if (GetParam().before) GetParam().before(layer);
  std::string steps;
  std::string expected;
  for (const FrameRun& run : GetParam().runs) {
    for (int frame = 0; frame < run.frames; ++frame) {
      const StillLayer::Plan plan = layer.Next(run.view(frame));
      // Plays the renderer's part: a Fill is a request, and Filled reports that the picture has
      // now been made, after which the same view can be copied.
      if (plan.step == StillLayer::Step::Fill) layer.Filled();
      steps += Letter(plan);
    }
    expected += run.steps;
    // The space closes the run in both strings, so a failure shows which run went wrong and a step
    // cannot slip unnoticed into the next one.
    steps += ' ';
    expected += ' ';
  }
  EXPECT_EQ(steps, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, StillLayerCases,
    ::testing::Values(
        StillCase{"AStillViewIsCopiedOnceItHasStayedAWhile", {{Same, kSettleFrames, kSettles}}},
        StillCase{"ACameraSlidingToAnotherRoomNeverMakesOne",
                  {{[](int frame) {
                      StillView view = Home();
                      // Frame 0 is the home view and each later frame lies 0.01 further along, so
                      // no two frames in a row match and the wait never completes.
                      view.viewProjection = glm::translate(view.viewProjection, glm::vec3(0.01f * frame, 0, 0));
                      return view;
                    },
                    60, Repeat('D', 60)}}},
        StillCase{"ACameraThatStopsAgainDrawsUntilStillThenRedrawsThePicture",
                  {{Same, kSettleFrames, kSettles},
                   {[](int frame) {
                      StillView view = Home();
                      // The + 1 makes even the first frame differ from the settled view; with the
                      // bare frame number it would match the picture and be copied. The last frame
                      // is shifted by 0.05 * 10 = 0.5.
                      view.viewProjection = glm::translate(view.viewProjection, glm::vec3(0.05f * (frame + 1), 0, 0));
                      return view;
                    },
                    10, Repeat('D', 10)},
                   {[](int) {
                      StillView view = Home();
                      // A shift of 1.0 is a change from the 0.5 the slide ended on. With a target
                      // already held, two draws are enough before the Fill, and the capital
                      // letters show that the target is reused, not given back.
                      view.viewProjection = glm::translate(view.viewProjection, glm::vec3(1.0f, 0, 0));
                      return view;
                    },
                    5, "DDFCC"}}},
        // The picture is of that very view and of the same groups' revisions.
        StillCase{"AViewThatComesBackIsCopiedAtOnce",
                  {{Same, kSettleFrames, kSettles},
                   {[](int) {
                      StillView view = Home();
                      // One frame elsewhere is too short for a refill, so the picture still shows
                      // the home view and needs no new wait when that view returns.
                      view.viewProjection = glm::translate(view.viewProjection, glm::vec3(1.0f, 0, 0));
                      return view;
                    },
                    1, "D"},
                   {Same, 4, "CCCC"}}},
        StillCase{"AGroupRebuiltAsThePuppyWalksOffIsDrawnUntilItStaysThenRedrawn",
                  {{Same, kSettleFrames, kSettles},
                   {[](int) {
                      StillView view = Home();
                      // The id stays 13 and the revision goes from 3 to 4: the same group with new
                      // contents must not be shown from the old picture.
                      view.groups[2].second = 4;
                      return view;
                    },
                    4, "DDFC"}}},
        StillCase{"AGroupDroppedOrAddedIsAChange",
                  {{Same, kSettleFrames, kSettles},
                   {[](int) {
                      StillView view = Home();
                      // Leaves groups 11 and 12, so the picture would still show the one that has
                      // gone.
                      view.groups.pop_back();
                      return view;
                    },
                    4, "DDFC"},
                   {[](int) {
                      StillView view = Home();
                      // Built from the home view again, so after the run with two groups this one
                      // has four: 11, 12, 13 and 14.
                      view.groups.emplace_back(14, 5);
                      return view;
                    },
                    4, "DDFC"}}},
        StillCase{"TheSameGroupsInAnotherOrderAreAChange",
                  {{Same, kSettleFrames, kSettles},
                   {[](int) {
                      StillView view = Home();
                      // The ids and revisions are the same as before, but the list is compared in
                      // order, so a swap is enough to stop the copying.
                      std::swap(view.groups[0], view.groups[1]);
                      return view;
                    },
                    1, "D"}}},
        StillCase{"AResizedWindowGivesThePictureBackAndWaitsAgain",
                  {{Same, kSettleFrames, kSettles},
                   {[](int) {
                      StillView view = Home();
                      // A target of the old size cannot be refilled for the new one. It is given
                      // back on the first frame, which also counts as the first of a full new
                      // wait: only the first 'D' of kSettles changes, to 'd'.
                      view.screen = {1920, 1080};
                      return view;
                    },
                    kSettleFrames, "d" + kSettles.substr(1)}}},
        StillCase{"AnotherScenesCameraGivesThePictureBack",
                  {{Same, kSettleFrames, kSettles},
                   {[](int) {
                      StillView view = Home();
                      // The camera's id alone decides here: matrix, screen and groups are
                      // unchanged, yet the target is released at once and not kept for a refill.
                      view.camera = 8;
                      return view;
                    },
                    1, "d"}}},
        StillCase{"ANewClearColourIsRedrawn",
                  {{Same, kSettleFrames, kSettles},
                   {[](int) {
                      StillView view = Home();
                      // The clear colour is part of the picture, so it has to be filled again, but
                      // the target still has the right size and is kept.
                      view.clearColour = {0, 0, 0, 1};
                      return view;
                    },
                    4, "DDFC"}}},
        StillCase{"AFrameThatKeepsWhatIsUnderTheWorldIsAlwaysDrawn",
                  {{Same, kSettleFrames, kSettles},
                   {[](int) {
                      StillView view = Home();
                      // A picture covers whatever lies under it, so such a frame can be neither
                      // copied nor filled. The 40 frames leave the kept picture alone, which is
                      // why the home view is copied straight afterwards.
                      view.solidClear = false;
                      return view;
                    },
                    40, Repeat('D', 40)},
                   {Same, 4, "CCCC"}}},
        StillCase{"NothingMergedIsNothingToKeep",
                  {{[](int) {
                      StillView view = Home();
                      // With no groups the view is perfectly still, yet staying still for 40
                      // frames must not lead to a Fill.
                      view.groups.clear();
                      return view;
                    },
                    40, Repeat('D', 40)}}},
        StillCase{"ARefusedPictureIsNeverTriedAgain",
                  {{Same, 100, Repeat('D', 100)}},
                  [](StillLayer& layer) { layer.Refuse(); }},
        StillCase{"TurnedOffItDrawsEveryFrame",
                  {{Same, 100, Repeat('D', 100)}},
                  [](StillLayer& layer) { layer.SetAllowed(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StillLayer, LeavingTheWorldGivesThePictureBackAndAComingBackWaitsAgain) {
  StillLayer layer;
  // The <= gives one frame more than the wait: kMakeAfterFrames draws and then the Fill, so the
  // next call is the first that can copy.
  for (int frame = 0; frame <= StillLayer::kMakeAfterFrames; ++frame) {
    if (layer.Next(Home()).step == StillLayer::Step::Fill) layer.Filled();
  }
  ASSERT_EQ(layer.Next(Home()).step, StillLayer::Step::Copy);
  EXPECT_TRUE(layer.Leave().release);
  EXPECT_FALSE(layer.hasTarget());
  EXPECT_FALSE(layer.Leave().release) << "nothing is held to give back twice";
  // The view is the very one that was copied before, but its picture went with the target, so the
  // whole wait runs again before the next Fill.
  for (int frame = 0; frame < StillLayer::kMakeAfterFrames; ++frame) {
    EXPECT_EQ(layer.Next(Home()).step, StillLayer::Step::Draw) << frame;
  }
  EXPECT_EQ(layer.Next(Home()).step, StillLayer::Step::Fill);
}

TEST(StillLayer, TurningItOffGivesThePictureBack) {
  StillLayer layer;
  for (int frame = 0; frame <= StillLayer::kMakeAfterFrames; ++frame) {
    if (layer.Next(Home()).step == StillLayer::Step::Fill) layer.Filled();
  }
  layer.SetAllowed(false);
  // SetAllowed hands back no plan. The release arrives with the next call of Next, so a caller has
  // to ask for one more frame to learn that the target must go.
  const StillLayer::Plan plan = layer.Next(Home());
  EXPECT_TRUE(plan.release);
  EXPECT_EQ(plan.step, StillLayer::Step::Draw);
  EXPECT_FALSE(layer.hasTarget());
}

// A camera at the origin looking down -Z, as GL's view space does, on a 1280x720 screen.
struct CoverCase {
  const char* name;
  glm::mat4 model;
  PixelBox expected;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

// A box that reaches behind the eye has no usable perspective divide for all its corners, so those
// cases expect the whole screen, which can be too large but never too small.
class Covered : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Covered, PixelsWithAPixelToSpare) {
  const glm::ivec2 screen{1280, 720};
  // With a 90 degree field of view the tangent of the half angle is 1, so one unit at depth 1
  // covers 360 pixels upwards, and 640 / (16 / 9) = 360 sideways as well.
  const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 16.0f / 9.0f, 0.3f, 100.0f);
  const PixelBox box = CoveredPixels(projection, GetParam().model, glm::vec3(-0.5f), glm::vec3(0.5f), screen);
  // The lower edge is rounded down and moved out by one pixel: 640 - 18.95 = 621.05 becomes 621,
  // then 620.
  EXPECT_EQ(box.min, GetParam().expected.min);
  // The upper edge is rounded up and moved out by one: 658.95 becomes 659, then 660. An edge
  // already on a whole pixel, such as 680 in the scaled case, just gains the spare one and gives
  // 681.
  EXPECT_EQ(box.max, GetParam().expected.max);
}

// A point at (x, y, -z) shows at pixel (640 + 360 x / z, 360 + 360 y / z): the unit box at depth 10 spreads widest
// on its near face, at 9.5, 0.5 * 360 / 9.5 = 18.95 pixels from the middle.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Covered,
    ::testing::Values(
        CoverCase{"InTheMiddle", glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10)), {{620, 340}, {660, 380}}},
        CoverCase{"BehindTheEyeIsTheWholeScreen", glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 10)),
                  {{0, 0}, {1280, 720}}},
        CoverCase{"AroundTheEyeIsTheWholeScreen", glm::mat4(1.0f), {{0, 0}, {1280, 720}}},
        CoverCase{"PartlyOffTheLeftIsCut", glm::translate(glm::mat4(1.0f), glm::vec3(-17.8f, 0, -10)),
                  {{0, 340}, {48, 380}}},  // its right edge at the far face: 640 - 17.3 * 360 / 10.5
        CoverCase{"OffTheScreenIsNothing", glm::translate(glm::mat4(1.0f), glm::vec3(40, 0, -10)), {{0, 0}, {0, 0}}},
        CoverCase{"FarOffTheScreenIsNothingToo", glm::translate(glm::mat4(1.0f), glm::vec3(1e7f, 0, -1)),
                  {{0, 0}, {0, 0}}},
        CoverCase{"ScaledAndRaised", glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, -10)), glm::vec3(2)),
                  {{599, 489}, {681, 601}}}),  // x from -1 to 1 at depth 9, y from 4 at depth 11 to 6 at 9
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelBox, AddingTakesInBothAndNothingChangesNothing) {
  PixelBox box;
  box.Add(PixelBox{});
  EXPECT_TRUE(box.empty());
  // An empty box takes over the other as it is. Joining it with its own zero corner would have
  // stretched the result to begin at (0, 0).
  box.Add(PixelBox{{10, 20}, {30, 40}});
  EXPECT_EQ(box, (PixelBox{{10, 20}, {30, 40}}));
  // Each axis is joined separately: x runs from min(10, 5) to max(30, 12), y from min(20, 30) to
  // max(40, 60).
  box.Add(PixelBox{{5, 30}, {12, 60}});
  EXPECT_EQ(box, (PixelBox{{5, 20}, {30, 60}}));
  // No width makes it empty despite its height of 100; counted in, it would have pushed the
  // maximum to (100, 200).
  box.Add(PixelBox{{100, 100}, {100, 200}});
  EXPECT_EQ(box, (PixelBox{{5, 20}, {30, 60}})) << "an empty box takes no room";
}

}  // namespace
}  // namespace platform
