/*
 * Checks the carousel controller through the fixture's hand-built scene: which puppy is focused,
 * which is chosen, and what is stored on leaving. Focus and choice are separate states here: moves
 * change currentIndex, the lit dot, the strip and the scales, while pressing a panel changes
 * selectedPuppy and the captions. A test sets up the record first, then calls Build, and usually
 * Settle, since moves made too soon after the start or after another move are ignored. Two
 * parameterized suites cover loading and moving; the single tests cover timing, odd panel counts
 * and proceeding.
 */
#include "CarouselFixture.h"

#include "home/UserAssets.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Panel = PuppySelectionPanelController;

// The packed catalog, in its order.
const std::vector<std::string> kPuppies{"Beagle", "Pug",   "Corgi", "Poodle", "Dalmatian", "Golden Retriever",
                                        "Husky",  "Shiba Inu"};

// One starting record and the state expected once the packed catalog has loaded. The petsAfter
// list differs from selectedPets only where loading itself writes to the record, as it does for a
// new player.
struct LoadCase {
  std::string name;
  std::vector<std::string> selectedPets;
  int focused;  // -1: none
  std::string selectedPuppy;
  std::vector<std::string> petsAfter;
};

// Without this overload googletest would print the struct as raw bytes when a case fails.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class CarouselLoad : public CarouselFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(CarouselLoad, TheLocalCatalogFocusesAndChoosesTheRecordsPuppy) {
  const LoadCase c = GetParam();
  User().selectedPets = c.selectedPets;
  Build();
  Settle();

  // Has to be an ASSERT, as the loop below indexes the panels by catalog position and makes sense
  // only if all eight puppies arrived.
  ASSERT_EQ(carousel->petInfos.size(), kPuppies.size());
  for (std::size_t i = 0; i < kPuppies.size(); ++i) {
    EXPECT_EQ(panels[i]->titleText->text(), kPuppies[i]);
    EXPECT_EQ(panels[i]->costText->text(), Panel::kUnlockedText);
  }
  EXPECT_EQ(carousel->selectedPuppy(), c.selectedPuppy);
  EXPECT_EQ(User().selectedPets, c.petsAfter);
  EXPECT_FALSE(loading->activeSelf());
  // A record naming a puppy outside the catalog keeps its name as the choice, but no dot is lit,
  // no caption reads as chosen and the strip stays where Build put it. The position checks further
  // down would not apply, hence the early return.
  if (c.focused < 0) {
    EXPECT_TRUE(LitIndicators().empty());
    EXPECT_TRUE(ChosenLabels().empty());
    EXPECT_FLOAT_EQ(StripX(), 25);
    return;
  }
  EXPECT_EQ(carousel->currentIndex, c.focused);
  EXPECT_EQ(LitIndicators(), std::vector<int>{c.focused});
  EXPECT_EQ(ChosenLabels(), std::vector<int>{c.focused});
  // For Poodle, index 3, the strip ends at 25 - 450 * 3 = -1325 and the dots at -5 - 30 * 3 = -95,
  // so both rows move by whole cells including the gap.
  EXPECT_FLOAT_EQ(StripX(), 25 - (kCellWidth + kCellGap) * static_cast<float>(c.focused));
  EXPECT_FLOAT_EQ(RowX(), -5 - (kDotWidth + kDotGap) * static_cast<float>(c.focused));
  EXPECT_FLOAT_EQ(ScaleOf(c.focused), 1.0f);
}

// The last argument turns each case's name into part of the test name, so the names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    DogSelectionController, CarouselLoad,
    ::testing::Values(LoadCase{"NewRecordGetsTheFirstPuppy", {}, 0, "Beagle", {"Beagle"}},
                      LoadCase{"RecordsPuppyIsFocused", {"Poodle", "Pug"}, 3, "Poodle", {"Poodle", "Pug"}},
                      LoadCase{"UnknownPuppyFocusesNothing", {"Wolf"}, -1, "Wolf", {"Wolf"}}),
    [](const auto& info) { return info.param.name; });

// The move is a plain function pointer, which the lambdas in the table convert to because they
// capture nothing.
struct MoveCase {
  std::string name;
  std::string start;
  void (*move)(DogSelectionController&);
  int focusedAfter;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class CarouselMove : public CarouselFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CarouselMove, TheFocusMovesOnePanelAndWrapsAround) {
  const MoveCase c = GetParam();
  User().selectedPets = {c.start};
  Build();
  Settle();
  // Taken from the controller rather than from the case, so it also shows that the start puppy was
  // focused; it is the panel that should have shrunk after the move.
  const int before = carousel->currentIndex;

  c.move(*carousel);
  Settle();

  EXPECT_EQ(carousel->currentIndex, c.focusedAfter);
  EXPECT_EQ(LitIndicators(), std::vector<int>{c.focusedAfter});
  EXPECT_FLOAT_EQ(StripX(), 25 - (kCellWidth + kCellGap) * static_cast<float>(c.focusedAfter));
  EXPECT_FLOAT_EQ(ScaleOf(c.focusedAfter), 1.0f);
  // Vertical swipes leave the focus on panel 1, which then rightly stays at full size, so the
  // check for the small scale is skipped.
  if (before != c.focusedAfter) {
    EXPECT_FLOAT_EQ(ScaleOf(before), 0.7f);
  }
  EXPECT_EQ(carousel->selectedPuppy(), c.start) << "moving the focus chooses nothing";
}

INSTANTIATE_TEST_SUITE_P(
    DogSelectionController, CarouselMove,
    ::testing::Values(MoveCase{"Next", "Pug", [](DogSelectionController& c) { c.Next(); }, 2},
                      MoveCase{"NextOnTheLastWraps", "Shiba Inu", [](DogSelectionController& c) { c.Next(); }, 0},
                      MoveCase{"Previous", "Pug", [](DogSelectionController& c) { c.Previous(); }, 0},
                      MoveCase{"PreviousOnTheFirstWraps", "Beagle", [](DogSelectionController& c) { c.Previous(); }, 7},
                      MoveCase{"SwipeLeftIsNext", "Pug",
                               [](DogSelectionController& c) { c.Swipe(SwipeDirection::Left); }, 2},
                      MoveCase{"SwipeRightIsPrevious", "Pug",
                               [](DogSelectionController& c) { c.Swipe(SwipeDirection::Right); }, 0},
                      MoveCase{"SwipeUpMovesNothing", "Pug",
                               [](DogSelectionController& c) { c.Swipe(SwipeDirection::Up); }, 1},
                      MoveCase{"SwipeDownMovesNothing", "Pug",
                               [](DogSelectionController& c) { c.Swipe(SwipeDirection::Down); }, 1}),
    [](const auto& info) { return info.param.name; });

class Carousel : public CarouselFixture {};

// The second call comes 0.4 s after the first and is dropped. The third comes 0.55 s after the
// first but only 0.15 s after the dropped one, so it also proves that an ignored move does not
// start the wait again.
TEST_F(Carousel, ASecondMoveWithinHalfASecondIsIgnored) {
  Build();
  Settle();
  carousel->Next();
  StepSeconds(0.4);
  carousel->Next();
  EXPECT_EQ(carousel->currentIndex, 1);
  StepSeconds(0.15);
  carousel->Next();
  EXPECT_EQ(carousel->currentIndex, 2);
  EXPECT_EQ(LitIndicators(), std::vector<int>{2});
}

// Build has run just two frames, about 0.03 s, so the guard must already count from the start of
// the scene. This is why the other tests call Settle before they move.
TEST_F(Carousel, MovesRightAfterTheSceneStartsAreIgnored) {
  Build();
  carousel->Next();
  EXPECT_EQ(carousel->currentIndex, 0);
}

TEST_F(Carousel, PressingAnUnfocusedPanelFocusesAndChoosesIt) {
  Build();
  Settle();
  PanelAt(4).button->onClick.Invoke();
  Settle();

  EXPECT_EQ(carousel->currentIndex, 4);
  EXPECT_EQ(carousel->selectedPuppy(), "Dalmatian");
  EXPECT_EQ(ChosenLabels(), std::vector<int>{4});
  EXPECT_EQ(Label(0), Panel::kSelectText);
  EXPECT_FLOAT_EQ(ScaleOf(4), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(0), 0.7f);
  EXPECT_EQ(LitIndicators(), std::vector<int>{4});
}

// The guard holds back only the slide: one frame after Next, pressing panel 5 still changes the
// choice while the focus stays on panel 1.
TEST_F(Carousel, PressingAPanelTooSoonChoosesItWithoutMovingTheFocus) {
  Build();
  Settle();
  carousel->Next();
  Step();
  PanelAt(5).OnClickSelectPuppy();

  EXPECT_EQ(carousel->currentIndex, 1);
  EXPECT_EQ(carousel->selectedPuppy(), "Golden Retriever");
  EXPECT_EQ(ChosenLabels(), std::vector<int>{5});
}

TEST_F(Carousel, TheChosenPanelKeepsItsLabelWhenTheFocusComesBack) {
  Build();
  Settle();
  carousel->Next();
  Settle();
  EXPECT_EQ(Label(1), Panel::kSelectText) << "focusing another panel shows Select";
  carousel->Previous();
  Settle();
  EXPECT_EQ(ChosenLabels(), std::vector<int>{0});
}

TEST_F(Carousel, AFocusRequestForNoPanelIsRefusedWithALogLine) {
  Build();
  Settle();
  testsupport::LogCapture log;
  // One index past the eight panels and one below zero, so both ends of the range check are
  // exercised.
  carousel->FocusToSelectedDog(12);
  carousel->FocusToSelectedDog(-1);
  EXPECT_EQ(carousel->currentIndex, 0);
  EXPECT_TRUE(log.Contains("FocusToSelectedDog(12)"));
}

TEST_F(Carousel, APanelWithoutAPuppyIgnoresSelection) {
  Build();
  Settle();
  Panel& empty = PanelAt(2);
  // With the puppy gone, the marker texts reveal any write by either call, and
  // lastSelectedController must still be the panel chosen at load.
  empty.petInfo.reset();
  empty.buttonSelectText->SetText("untouched");
  empty.costText->SetText("untouched");
  empty.SelectPanel();
  empty.SelectedPanel();
  EXPECT_EQ(empty.buttonSelectText->text(), "untouched");
  EXPECT_EQ(empty.costText->text(), "untouched");
  EXPECT_EQ(carousel->lastSelectedController.get(), &PanelAt(0));
}

// A panel hears of its carousel only from the carousel: one that no carousel took in chooses nothing.
TEST_F(Carousel, APanelNoCarouselHoldsIsPressedInVain) {
  Build();
  Settle();
  platform::GameObject& stray = engine.scenes().GetActiveScene().CreateGameObject("StrayPanel");
  Panel& panel = stray.AddComponent<Panel>();
  panel.buttonSelectText = stray.AddComponent<platform::Text>();
  PetCollectionInfo info;
  info.assetName = "Stray";
  // Setting a puppy rules out the empty-panel case above, so the missing carousel is the one
  // reason left for the press to do nothing.
  panel.Set(info);
  testsupport::LogCapture log;
  panel.OnClickSelectPuppy();
  EXPECT_TRUE(log.Contains("pressed with no carousel"));
  EXPECT_EQ(panel.buttonSelectText->text(), Panel::kSelectText);
  EXPECT_EQ(carousel->selectedPuppy(), "Beagle");
  EXPECT_EQ(carousel->lastSelectedController.get(), &PanelAt(0));
}

TEST_F(Carousel, TheChosenPanelStillReadsSelectedAfterTheCurrencyPanel) {
  Build();
  Settle();
  carousel->OnClickShowCurrencyPanel();
  EXPECT_TRUE(currencyPanel->activeSelf());
  EXPECT_FALSE(carouselPanel->activeSelf());
  carousel->OnClickCloseCurrencyPanel();
  EXPECT_FALSE(currencyPanel->activeSelf());
  EXPECT_TRUE(carouselPanel->activeSelf());
  EXPECT_EQ(ChosenLabels(), std::vector<int>{0});
}

TEST_F(Carousel, ProceedingStoresTheChoiceAndLoadsTheHomeAfterTheDelay) {
  User().selectedPets = {"Beagle", "Pug"};
  User().lastSelectedRoom = "Bathroom";
  Build();
  Settle();
  PanelAt(6).OnClickSelectPuppy();
  // The record is written and the loading screen shown at once; only the scene change waits. At
  // 0.9 s the old scene must still be active and at 1.1 s the new one. Husky takes Beagle's place
  // at the front, and Pug behind it is kept.
  carousel->OnClickSelectNextScene(1.0f);

  EXPECT_EQ(User().selectedPets, (std::vector<std::string>{"Husky", "Pug"}));
  EXPECT_EQ(User().lastSelectedRoom, "");
  EXPECT_TRUE(loading->activeSelf());
  StepSeconds(0.9);
  EXPECT_NE(ActiveScene(), kHome);
  StepSeconds(0.2);
  EXPECT_EQ(ActiveScene(), kHome);
}

TEST_F(Carousel, ProceedingWithNothingChosenStoresTheFocusedPuppy) {
  User().selectedPets = {"Wolf"};
  Build();
  Settle();
  // The unknown Wolf was taken over as the choice, so it has to be cleared before the focused
  // puppy can be stored instead. Next then goes to panel 1, which shows that the index rested at 0
  // although nothing was lit.
  carousel->SetPuppyName("");
  carousel->Next();
  carousel->OnClickSelectNextScene(0);
  EXPECT_EQ(User().selectedPets, std::vector<std::string>{"Pug"});
}

TEST_F(Carousel, ProceedingWithoutARecordStaysAndSaysWhy) {
  Build();
  Settle();
  UserInfo::instance.reset();
  testsupport::LogCapture log;
  carousel->OnClickSelectNextScene(0);
  // The delay is zero, so a scene change wrongly asked for would have come through within these
  // frames.
  Step(3);
  EXPECT_NE(ActiveScene(), kHome);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(log.Contains("cannot proceed without a player record"));
}

TEST_F(Carousel, MorePuppiesThanPanelsShowsWhatFitsAndWrapsOverThose) {
  // Must exist before Build, because the catalog loads, and the line is logged, during the frames
  // that Build and Settle run.
  testsupport::LogCapture log;
  Build(3);
  Settle();
  EXPECT_TRUE(log.Contains("lists 8 puppies but the scene has 3 panels"));
  EXPECT_EQ(carousel->PanelCount(), 3);
  carousel->Previous();
  EXPECT_EQ(carousel->currentIndex, 2);
  EXPECT_EQ(carousel->FocusedPuppy(), "Corgi");
}

// The two panels and dots beyond the catalog's eight are switched off and left out of the count,
// so going back from the first lands on 7 and not on 9.
TEST_F(Carousel, SurplusPanelsAndIndicatorsAreHidden) {
  Build(10);
  Settle();
  EXPECT_EQ(carousel->PanelCount(), 8);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(PanelAt(i).gameObject().activeSelf(), i < 8) << i;
    EXPECT_EQ(indicators[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i < 8) << i;
  }
  carousel->Previous();
  EXPECT_EQ(carousel->currentIndex, 7);
}

TEST_F(Carousel, BalanceChangesReachTheSelectionTexts) {
  Build();
  Settle();
  // Writing the fields directly only sets the starting balance; the texts are checked after the
  // UserAssets calls, giving 10 + 5 = 15 and 2 + 3 = 5.
  User().coins = 10;
  User().bucks = 2;
  UserAssets::AddCoins(5);
  UserAssets::AddBucks(3);
  EXPECT_EQ(coinsText->text(), "15");
  EXPECT_EQ(bucksText->text(), "5");
}

}  // namespace
