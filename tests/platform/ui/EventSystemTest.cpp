/*
 * Drives the pointer system with synthetic presses, moves and releases and checks which object is
 * hit, which handlers run and in what order. Raycast answers at once, while PointerDown,
 * PointerUp, PointerMove and a successful ClickButton only queue work that the next StepFrames
 * delivers, so a test must step a frame before it looks at the results. Results gather in two
 * fixture lists: `clicks` holds the names of clicked buttons, and `journal` holds what PointerLog
 * components heard. Both keep growing within a test until they are cleared.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"

#include "support/LogCapture.h"

#include "PointerLog.h"
#include "UiTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The middle of the 1920 by 1080 canvas, where a widget with the default placing sits.
constexpr glm::vec2 kCentre{960.0f, 540.0f};

class EventSystemTest : public UiTest {
 protected:
  // A button with its own image; its clicks are counted in `clicks`.
  Button& MakeButton(std::string name, GameObject& parent, const Placing& placing = {}) {
    // The picture gives the button something that can be hit; a button on its own takes no pointer
    // input, as the "Bare" case below shows.
    GameObject& object = Picture(name, parent, placing);
    Button& button = object.AddComponent<Button>();
    // The name is captured by value because the handler runs in a later frame, long after this
    // call's parameter is gone.
    button.onClick.Subscribe([this, name] { clicks.push_back(name); });
    return button;
  }
  void Click(glm::vec2 at) { Click(at, at); }
  // Both events are queued before the single frame, so a whole click, or a press and a release in
  // different places, is handled in one StepFrames.
  void Click(glm::vec2 pressAt, glm::vec2 releaseAt) {
    EventSystem::PointerDown(pressAt);
    EventSystem::PointerUp(releaseAt);
    StepFrames();
  }

  GameObject& canvas = MakeCanvas();
  std::vector<std::string> clicks;
  Journal journal;
};

TEST_F(EventSystemTest, TheTopmostWidgetThatTakesThePointerIsHit) {
  // Three pictures are nested by size: the back fills the canvas, the card spans 760 to 1160
  // across and 340 to 740 up, and the badge is a smaller child of the card. A child is drawn over
  // its parent, so the deepest one wins at the centre.
  GameObject& back = Picture("back", canvas, kStretch);
  GameObject& card = Picture("card", canvas, {.sizeDelta = glm::vec2(400.0f)});
  GameObject& badge = Picture("badge", card);
  Widget("label", badge, kStretch).AddComponent<Text>();
  EXPECT_EQ(EventSystem::Raycast(kCentre), &badge) << "a text is not a target, so the badge under it is hit";
  // 150 units off the centre is past the badge but within the card's half-size of 200.
  EXPECT_EQ(EventSystem::Raycast(kCentre + glm::vec2(150.0f)), &card);
  EXPECT_EQ(EventSystem::Raycast({10.0f, 10.0f}), &back);

  // Layers are peeled off from the top, first by making an object inactive and then by switching
  // off only the image's raycast target, which leaves the card visible but lets the pointer
  // through.
  badge.SetActive(false);
  EXPECT_EQ(EventSystem::Raycast(kCentre), &card);
  card.GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(EventSystem::Raycast(kCentre), &back);
  // The card must take hits again, or the last check below would find the back instead.
  card.GetComponent<Image>()->SetRaycastTarget(true);

  // A later sibling is drawn over the earlier ones, and moving it first puts it under them.
  GameObject& cover = Picture("cover", canvas, {.sizeDelta = glm::vec2(50.0f)});
  EXPECT_EQ(EventSystem::Raycast(kCentre), &cover);
  cover.transform().SetAsFirstSibling();
  EXPECT_EQ(EventSystem::Raycast(kCentre), &card);
}

TEST_F(EventSystemTest, AFullScreenBlockerStopsClicksOnWhatLiesBehindIt) {
  testsupport::LogCapture log;
  MakeButton("Play", canvas);
  GameObject& blocker = Picture("Blocker", canvas, kStretch);
  // The blocker is fully clear, yet it still blocks: a hit depends on the raycast target setting
  // and not on the colour's alpha.
  blocker.GetComponent<Image>()->SetColor(glm::vec4(0.0f));

  // ClickButton first checks that the pointer could reach the button. When something covers it,
  // nothing is queued, and the log names the object in the way.
  EXPECT_FALSE(EventSystem::ClickButton("Play"));
  EXPECT_TRUE(log.Contains("cannot click 'Play': 'Blocker' is on top of it"));
  // A real press at the same spot must agree with ClickButton's refusal.
  Click(kCentre);
  EXPECT_THAT(clicks, IsEmpty());

  blocker.SetActive(false);
  // True means only that the click was accepted; the handler has not run yet.
  EXPECT_TRUE(EventSystem::ClickButton("Play"));
  EXPECT_THAT(clicks, IsEmpty()) << "the click waits for the next frame";
  StepFrames();
  EXPECT_THAT(clicks, ElementsAre("Play"));
}

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  // With 200 unit squares, A spans 300 to 500 and B 1400 to 1600 across, both from 440 to 640 up,
  // so the third point at height 100 misses both.
  const glm::vec2 onA{400.0f, 540.0f};
  const glm::vec2 onB{1500.0f, 540.0f};
  const glm::vec2 onNothing{960.0f, 100.0f};
  const struct {
    const char* label;
    glm::vec2 press;
    glm::vec2 release;
    std::vector<std::string> clicked;
  } cases[] = {
      {"press and release on A", onA, onA, {"A"}},
      {"press A, release B", onA, onB, {}},
      {"press B, release A", onB, onA, {}},
      {"press on nothing, release A", onNothing, onA, {}},
  };
  // Anchored positions count from the canvas centre, so the screen point has the centre taken off:
  // A lands at (-560, 0) and B at (540, 0).
  MakeButton("A", canvas, {.anchoredPosition = onA - kCentre, .sizeDelta = glm::vec2(200.0f)});
  MakeButton("B", canvas, {.anchoredPosition = onB - kCentre, .sizeDelta = glm::vec2(200.0f)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The buttons and the list outlive one case, so a click left from the case before would spoil
    // the comparison.
    clicks.clear();
    Click(c.press, c.release);
    EXPECT_EQ(clicks, c.clicked);
  }
}

TEST_F(EventSystemTest, ThePressedObjectHearsTheReleaseWhereverThePointerGoes) {
  // A and B are 1000 units apart, so the release lands on a different object from the press.
  GameObject& a = Picture("A", canvas, {.anchoredPosition = glm::vec2(-500.0f, 0.0f)});
  a.AddComponent<PointerLog>(journal);
  GameObject& b = Picture("B", canvas, {.anchoredPosition = glm::vec2(500.0f, 0.0f)});
  b.AddComponent<PointerLog>(journal);
  Click(kCentre + glm::vec2(-500.0f, 0.0f), kCentre + glm::vec2(500.0f, 0.0f));
  // The release first moves the pointer, which gives A its exit and B its enter, and only then is
  // the up sent. It goes to A, which holds the press; B hears no up, and neither hears a click.
  EXPECT_THAT(journal, ElementsAre("A:enter", "A:down", "A:exit", "B:enter", "A:up"));
}

TEST_F(EventSystemTest, AHitOnAChildGraphicReachesTheButtonAboveIt) {
  testsupport::LogCapture log;
  // The button's object has no image of its own. The hit lands on the icon, which has no click
  // handler, and passes up the parents until the button takes it.
  GameObject& object = Widget("Shop", canvas, {.sizeDelta = glm::vec2(300.0f)});
  object.AddComponent<Button>().onClick.Subscribe([this] { clicks.push_back("Shop"); });
  Picture("icon", object, kStretch);
  // Neither this object nor a child has a graphic, so a ray cannot find it and ClickButton has no
  // way to reach it.
  Widget("Bare", canvas, {.anchoredPosition = glm::vec2(600.0f, 0.0f)}).AddComponent<Button>();

  Click(kCentre);
  EXPECT_THAT(clicks, ElementsAre("Shop"));
  EXPECT_FALSE(EventSystem::ClickButton("Bare"));
  EXPECT_TRUE(log.Contains("cannot click 'Bare': nothing under it takes pointer input"));
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableStillTakesTheClickFromWhatIsUnderIt) {
  MakeButton("Under", canvas, {.sizeDelta = glm::vec2(400.0f)});
  // Made later, so it is drawn over the larger button below. Switched off it still absorbs the
  // click, and the one underneath must not receive it instead.
  Button& over = MakeButton("Over", canvas);
  over.SetInteractable(false);
  Click(kCentre);
  EXPECT_THAT(clicks, IsEmpty());
  over.SetInteractable(true);
  Click(kCentre);
  EXPECT_THAT(clicks, ElementsAre("Over"));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerOntoAndOffEachObjectOnItsPath) {
  // The icon is a child of the panel, so a pointer over the icon is inside both, and both are
  // told, the innermost first.
  GameObject& panel = Picture("panel", canvas, {.sizeDelta = glm::vec2(400.0f)});
  panel.AddComponent<PointerLog>(journal);
  GameObject& icon = Picture("icon", panel);
  icon.AddComponent<PointerLog>(journal);

  EventSystem::PointerMove(kCentre);
  StepFrames();
  EXPECT_THAT(journal, ElementsAre("icon:enter", "panel:enter"));

  journal.clear();
  // The first move stays on the icon and yields no event. The second is 150 from the centre, off
  // the icon but inside the panel's half-size of 200, so only the icon is left.
  EventSystem::PointerMove(kCentre + glm::vec2(5.0f));
  EventSystem::PointerMove(kCentre + glm::vec2(150.0f));
  StepFrames();
  EXPECT_THAT(journal, ElementsAre("icon:exit")) << "moving within the icon is no news, and the panel is not left";

  journal.clear();
  EventSystem::PointerMove({10.0f, 10.0f});
  StepFrames();
  EXPECT_THAT(journal, ElementsAre("panel:exit"));
}

TEST_F(EventSystemTest, PointerEventsArriveInThePointerPhaseBeforeUpdate) {
  Button& button = MakeButton("OK", canvas);
  button.gameObject().AddComponent<PointerLog>(journal).noteUpdates = true;
  // This frame lets the new components start up; clearing afterwards drops the Update they noted,
  // so the journal below holds a single frame.
  StepFrames();
  journal.clear();
  button.onClick.Subscribe([this] { journal.push_back("OK:onClick"); });

  EventSystem::PointerDown(kCentre);
  EventSystem::PointerUp(kCentre);
  // Queuing alone must not call handlers, otherwise they would run at whatever point in the frame
  // the input arrived.
  EXPECT_THAT(journal, IsEmpty());
  StepFrames();
  EXPECT_THAT(journal, ElementsAre("OK:enter", "OK:down", "OK:up", "OK:onClick", "OK:click", "OK:Update"))
      << "the button comes before the log on its object, so it hears the click first";
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrderThenHierarchyOrder) {
  // Both canvases have the same sorting order at first, so the one later in the hierarchy is on
  // top. The steps below reverse that order, then let a higher sorting order outweigh it, then
  // disable the canvas so that its widgets stop taking hits.
  GameObject& overlay = MakeCanvas("Overlay");
  GameObject& top = Picture("top", overlay, kStretch);
  GameObject& bottom = Picture("bottom", canvas, kStretch);
  EXPECT_EQ(EventSystem::Raycast(kCentre), &top);

  overlay.transform().SetAsFirstSibling();
  EXPECT_EQ(EventSystem::Raycast(kCentre), &bottom);

  overlay.GetComponent<Canvas>()->SetSortingOrder(1);
  EXPECT_EQ(EventSystem::Raycast(kCentre), &top);

  overlay.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(EventSystem::Raycast(kCentre), &bottom);
}

TEST_F(EventSystemTest, ACanvasInsideAnotherFillsTheScreenAndHidesItsWidgetsWhenDisabled) {
  GameObject& panel = Picture("panel", canvas, {.sizeDelta = glm::vec2(200.0f)});
  // The popup's own size of 10 and the 200 unit panel around it would leave (10, 10) uncovered. A
  // canvas component makes the object take the full screen, so its stretched child is hit there.
  GameObject& popup = Widget("popup", panel, {.sizeDelta = glm::vec2(10.0f)});
  Canvas& inner = popup.AddComponent<Canvas>();
  GameObject& shade = Picture("shade", popup, kStretch);
  EXPECT_EQ(EventSystem::Raycast({10.0f, 10.0f}), &shade) << "the inner canvas ignores the small panel it sits in";
  ExpectRect(RectOf(shade), {0.0f, 0.0f}, {1920.0f, 1080.0f});

  // The inner canvas stops taking its widgets into account, and the hit falls through to the panel
  // on the outer one.
  inner.SetEnabled(false);
  EXPECT_EQ(EventSystem::Raycast(kCentre), &panel);
}

TEST_F(EventSystemTest, HitsFollowTheScreenScaleAndTheLayout) {
  // Twice the 1920 by 1080 reference, so one canvas unit is two screen pixels and pointer
  // positions must be halved to match the layout.
  Canvas::SetScreenSize(3840, 2160);
  GameObject& shelf = Widget("shelf", canvas, {.sizeDelta = glm::vec2(300.0f, 100.0f)});
  auto& grid = shelf.AddComponent<GridLayoutGroup>();
  grid.SetCellSize(glm::vec2(100.0f));
  // The buttons ask for 10 by 10, but the grid gives them 100 by 100 cells; hits have to use the
  // cell and not the widget's own size.
  for (const char* name : {"Bone", "Ball", "Bed"}) MakeButton(name, shelf, {.sizeDelta = glm::vec2(10.0f)});

  // Canvas (1010, 540) is the middle of the right-hand cell; the screen is at twice the scale.
  Click({2020.0f, 1080.0f});
  EXPECT_THAT(clicks, ElementsAre("Bed"));
  EXPECT_TRUE(EventSystem::ClickButton("Bone"));
  StepFrames();
  EXPECT_THAT(clicks, ElementsAre("Bed", "Bone"));
}

TEST_F(EventSystemTest, AButtonDestroyedWhilePressedIsNotClickedAndNothingBreaks) {
  Button& button = MakeButton("Gone", canvas);
  button.gameObject().AddComponent<PointerLog>(journal);
  EventSystem::PointerDown(kCentre);
  // The press is delivered while the button is alive, so the event system is holding it as the
  // pressed and hovered object when it is destroyed.
  StepFrames();
  Object::Destroy(button.gameObject());
  StepFrames();
  // Drops the enter and down heard before the destruction, leaving room only for events wrongly
  // sent afterwards.
  journal.clear();

  // Up, click and exit would all be due to the pressed object now; with it gone, they must be
  // dropped without touching it.
  EventSystem::PointerUp(kCentre);
  EventSystem::PointerMove({10.0f, 10.0f});
  StepFrames();
  EXPECT_THAT(clicks, IsEmpty());
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(EventSystemTest, ClickButtonSaysWhenThereIsNoSuchActiveButton) {
  testsupport::LogCapture log;
  // An inactive button and a name that does not exist give the same answer: false and a log line
  // with the name asked for.
  MakeButton("Hidden", canvas).gameObject().SetActive(false);
  EXPECT_FALSE(EventSystem::ClickButton("Hidden"));
  EXPECT_FALSE(EventSystem::ClickButton("Nowhere"));
  EXPECT_TRUE(log.Contains("found no active button named 'Hidden'"));
  EXPECT_TRUE(log.Contains("found no active button named 'Nowhere'"));
}

// A plain TEST without the UI fixture, so no Engine is alive. The event is logged and dropped, and
// a raycast finds nothing instead of failing.
TEST(EventSystemWithoutEngineTest, PointerEventsAreDroppedWithALogLine) {
  testsupport::LogCapture log;
  EventSystem::PointerDown({1.0f, 1.0f});
  EXPECT_TRUE(log.Contains("PointerDown needs a live Engine"));
  EXPECT_EQ(EventSystem::Raycast({1.0f, 1.0f}), nullptr);
}

}  // namespace
}  // namespace platform
