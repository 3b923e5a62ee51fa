/*
 * Plays the selection scene inside the whole game: a new player starts, reaches the carousel, and
 * the tests click buttons by object name or drag across the screen. Results are read from the live
 * controller, the objects' screen rectangles, the player file and the cloud database. Most tests
 * begin with EnterAsNewPlayer, which returns once loading is over and the carousel accepts moves.
 * The catalog tests put a local HTTP server in front of the game and point its settings there.
 */
#include "GameHarness.h"
#include "TestHttpServer.h"

#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/engine/Object.h"
#include "platform/input/Input.h"
#include "platform/json/JsonNode.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "scenes/art/SelectionCardLook.h"
#include "scenes/art/SelectionModelDock.h"
#include "selection/DogSelectionController.h"
#include "startup/LoadingScreen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

// Puts Husky before Pug, unlike the packed catalog, which starts with Beagle; a test can therefore
// tell from the focused puppy which catalog was used.
constexpr const char* kHostCatalog =
    R"({"PetCollection":[{"assetName":"Husky","imageURL":"","priceCoin":0,"priceBucks":0,"xp":0},)"
    R"({"assetName":"Pug","imageURL":"","priceCoin":0,"priceBucks":0,"xp":0}]})";
// The exact request target the servers below answer with the catalog; other requests get an error
// status.
constexpr const char* kCatalogTarget = "/woofden/database/collections/Woofden_PetCollectionDB.json";

DogSelectionController& Carousel() { return *DogSelectionController::instance; }

// Gives false when there is no loading screen at all, so a caller waiting for loading to end must
// also check that the carousel exists, as EnterAsNewPlayer does.
bool LoadingShown() {
  const LoadingScreen* screen = LoadingScreen::instance.get();
  return screen != nullptr && screen->loadingScreen && screen->loadingScreen->activeInHierarchy();
}

// A new player, in the carousel once it has the record and the catalog and its first slide is over.
void EnterAsNewPlayer(GameHarness& game) {
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  ASSERT_TRUE(game.RunUntil([] { return DogSelectionController::instance && !LoadingShown(); }));
  // Also carries the game past the carousel's guard against quick moves, so that a test's first
  // click or swipe counts.
  game.Step(40);
}

// Spreads the movement over ten frames, since a jump in a single frame would not look like a
// finger's path: from x 1300 to 900 the pointer goes 40 pixels a frame. The steps after the
// release let the slide finish before the caller looks or drags again.
void Drag(GameHarness& game, glm::vec2 from, glm::vec2 to) {
  platform::Input::QueueMouseButton(0, true, from);
  game.Step();
  for (int k = 1; k <= 10; ++k) {
    platform::Input::QueueMouseMove(from + (to - from) * (static_cast<float>(k) / 10.0f));
    game.Step();
  }
  platform::Input::QueueMouseButton(0, false, to);
  game.Step(40);
}

std::string CloudNode(GameHarness& game, const std::string& id) {
  const auto task = platform::Cloud::Database().Root().Child("Users").Child(id).GetValueAsync();
  // The read is asynchronous, so frames have to run until the task completes; only then is its
  // result taken, as raw JSON for the caller to parse.
  game.RunUntil([&] { return task.IsCompleted(); }, 60);
  return task.Result().RawJson();
}

TEST(PuppySelectionScene, ANewPlayerLandsWithTheBeagleFocusedAndChosen) {
  GameHarness game;
  EnterAsNewPlayer(game);
  EXPECT_EQ(Carousel().FocusedPuppy(), "Beagle");
  EXPECT_EQ(Carousel().selectedPuppy(), "Beagle");
  EXPECT_EQ(Carousel().PanelCount(), 8);
  EXPECT_EQ(Carousel().coinsText->text(), std::to_string(UserInfo::Instance().coins));
  const auto* dock = platform::Object::FindObjectOfType<art::SelectionModelDock>();
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->shownBreed(), "Beagle") << "every card shows its own breed's model";
}

// An absent object gives an empty rectangle instead of a crash.
platform::Rect OnScreen(platform::GameObject* object) {
  return object != nullptr ? platform::RectLayout::Locate(*object).screenRect() : platform::Rect{};
}

// What a card covers on screen, with its chosen frame and tick while they show.
platform::Rect CardOnScreen(const std::string& card) {
  platform::GameObject* root = platform::GameObject::Find(card);
  platform::Rect covered = OnScreen(root);
  const platform::Transform* marks = root != nullptr ? root->transform().Find("Chosen") : nullptr;
  // Hidden marks take no part: a card that is not chosen is measured by its own rectangle alone.
  if (marks == nullptr || !marks->gameObject().activeInHierarchy()) return covered;
  for (int k = 0; k < marks->childCount(); ++k) {
    const platform::Rect part = OnScreen(&marks->GetChild(k)->gameObject());
    // Grows the rectangle to hold each part: a card from x 100 to 500 with a frame from 90 to 510
    // comes out as 90 to 510.
    covered.min = glm::min(covered.min, part.min);
    covered.max = glm::max(covered.max, part.max);
  }
  return covered;
}

// The chosen card, frame and tick included, stays clear of the dots and of the
// screen's top at every shape of screen, before and after a slide.
TEST(PuppySelectionScene, TheFocusedCardNeverSinksOntoTheDotsNorLeavesTheScreen) {
  struct Screen {
    int width, height;
  };
  // The shapes run from 4:3 at 1024x768 to about 3.2:1 at 3440x1080, and each gets a fresh game
  // because the size is set before the start.
  for (const Screen screen : {Screen{1920, 1080}, Screen{1024, 768}, Screen{2160, 1080}, Screen{2340, 1080},
                              Screen{2560, 1080}, Screen{3440, 1080}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    GameHarness game;
    game.SetScreenSize(screen.width, screen.height);
    EnterAsNewPlayer(game);
    for (const char* focused : {"PuppyPanel0", "PuppyPanel1"}) {
      SCOPED_TRACE(focused);
      const platform::Rect card = CardOnScreen(focused);
      const platform::Rect dots = OnScreen(platform::GameObject::Find("Indicators"));
      const platform::Rect proceed = OnScreen(platform::GameObject::Find("Proceed"));
      // Screen y grows upwards, so min is an object's foot and max its top. From the bottom the
      // order must be Continue, dots, card, with no overlap.
      EXPECT_GT(card.min.y, dots.max.y) << "the card's foot clears the dots";
      EXPECT_GT(dots.min.y, proceed.max.y) << "the dots clear Continue";
      EXPECT_LE(card.max.y, static_cast<float>(screen.height)) << "the card's top stays on the screen";
      // Brings PuppyPanel1 into focus for the second pass, and the long wait makes sure the slide
      // is over before it is measured.
      ASSERT_TRUE(game.Click("Next"));
      game.Step(90);
    }
  }
}

TEST(PuppySelectionScene, TheArrowsWrapAroundTheEnds) {
  GameHarness game;
  EnterAsNewPlayer(game);
  ASSERT_TRUE(game.Click("Previous"));
  game.Step(40);
  EXPECT_EQ(Carousel().FocusedPuppy(), "Shiba Inu");
  ASSERT_TRUE(game.Click("Next"));
  game.Step(40);
  EXPECT_EQ(Carousel().FocusedPuppy(), "Beagle");
}

TEST(PuppySelectionScene, ASecondNextWithinHalfASecondIsIgnored) {
  GameHarness game;
  EnterAsNewPlayer(game);
  ASSERT_TRUE(game.Click("Next"));
  // Clicked again without stepping the game in between, so it falls within the guard and the focus
  // stays at Pug. After the 40 steps a further click works, and the focus is read straight after
  // it because the index changes before the slide ends.
  ASSERT_TRUE(game.Click("Next"));
  EXPECT_EQ(Carousel().FocusedPuppy(), "Pug");
  game.Step(40);
  ASSERT_TRUE(game.Click("Next"));
  EXPECT_EQ(Carousel().FocusedPuppy(), "Corgi");
}

TEST(PuppySelectionScene, OnlyAHorizontalSwipeMovesTheFocus) {
  GameHarness game;
  EnterAsNewPlayer(game);
  // The vertical drags go down and then up, and neither may move the focus. The horizontal pair
  // then moves it to the next puppy and back.
  Drag(game, {960, 700}, {960, 400});
  Drag(game, {960, 400}, {960, 700});
  EXPECT_EQ(Carousel().FocusedPuppy(), "Beagle");
  Drag(game, {1300, 700}, {900, 700});
  EXPECT_EQ(Carousel().FocusedPuppy(), "Pug");
  Drag(game, {900, 700}, {1300, 700});
  EXPECT_EQ(Carousel().FocusedPuppy(), "Beagle");
}

// Exactly one card looks chosen, whatever is focused: its frame and tick show and its button is another colour
// than the plain cards' "Select".
void ExpectOnlyChosen(int chosen) {
  const auto looks = platform::Object::FindObjectsOfType<art::SelectionCardLook>();
  // Stops here unless all eight cards are found, as front and back below need a filled list.
  ASSERT_EQ(looks.size(), 8u);
  for (const art::SelectionCardLook* look : looks) {
    const bool isChosen = look->gameObject().name() == "PuppyPanel" + std::to_string(chosen);
    const platform::Transform* button = look->buttonFace->transform().Find("Caption");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject().GetComponent<platform::Text>()->text(), isChosen ? "Selected" : "Select")
        << look->gameObject().name();
    EXPECT_EQ(look->chosenMarks->activeInHierarchy(), isChosen) << look->gameObject().name();
    const glm::vec4 colour = look->buttonFace->color();
    // Picks a card other than the one in hand to compare with: the last if this is the first,
    // otherwise the first.
    const auto* other = looks.front() == look ? looks.back() : looks.front();
    if (isChosen) {
      // The distance covers red, green, blue and alpha together, so a difference of 0.3 in one
      // channel is enough and one of 0.1 is not.
      EXPECT_GT(glm::distance(colour, other->buttonFace->color()), 0.2f) << "Selected looks like Select";
    }
  }
}

TEST(PuppySelectionScene, TheChosenCardLooksChosenAndNoOtherDoes) {
  GameHarness game;
  EnterAsNewPlayer(game);
  ExpectOnlyChosen(0);
  ASSERT_TRUE(game.Click("Next"));
  game.Step(40);
  // The focus has moved to card 1 but the choice has not, so card 0 must keep its marks. Only the
  // press on SelectPuppy1 hands them over, and a visit to the currency panel must leave them
  // there.
  ExpectOnlyChosen(0);
  ASSERT_TRUE(game.Click("SelectPuppy1"));
  game.Step(40);
  ExpectOnlyChosen(1);
  ASSERT_TRUE(game.Click("CurrencyButton"));
  ASSERT_TRUE(game.Click("CloseCurrencyPanel"));
  ExpectOnlyChosen(1);
}

TEST(PuppySelectionScene, ProceedingWithAnotherPuppySavesItAndOpensTheHome) {
  GameHarness game;
  EnterAsNewPlayer(game);
  ASSERT_TRUE(game.Click("SelectPuppy3"));
  game.Step(40);
  ASSERT_EQ(Carousel().selectedPuppy(), "Poodle");
  ASSERT_TRUE(game.Click("Proceed"));

  // The record and the player file are checked right after the click, since saving must not wait
  // for the delayed scene change. The cloud copy is read only after the home has opened.
  EXPECT_EQ(UserInfo::Instance().selectedPets.front(), "Poodle");
  EXPECT_EQ(UserInfo::Instance().lastSelectedRoom, "");
  const auto file = platform::JsonNode::Parse(game.PlayerFileText());
  EXPECT_EQ(file["selectedPets"][std::size_t{0}].AsString(), "Poodle");
  EXPECT_EQ(file["lastSelectedRoom"].AsString(), "");
  EXPECT_EQ(game.ActiveScene(), PrefStrings::PuppySelectionScene) << "the home waits for the delay";
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene, 60));
  EXPECT_EQ(platform::JsonNode::Parse(CloudNode(game, GameHarness::kDeviceId))["selectedPets"][std::size_t{0}].AsString(),
            "Poodle");
}

TEST(PuppySelectionScene, AHostCatalogIsShownAndTheFocusedPuppyIsStoredWhenNoneIsChosen) {
  // Declared before the game, so it is destroyed after it and stays up for as long as the game may
  // send requests.
  webtest::TestHttpServer server([](const webtest::HttpRequest& request) {
    if (request.target == kCatalogTarget) return webtest::HttpReply{.body = kHostCatalog};
    return webtest::HttpReply{.status = 404};
  });
  GameHarness game([&](Settings& s) { s.catalogUrl = server.Url("/"); });
  EnterAsNewPlayer(game);
  EXPECT_EQ(Carousel().PanelCount(), 2);
  EXPECT_EQ(Carousel().FocusedPuppy(), "Husky");
  EXPECT_EQ(Carousel().selectedPuppy(), "") << "the host catalog chooses nothing by itself";
  // Moves the focus off the first puppy, so that finding Pug in the record proves the focused one
  // was stored and not simply the first in the catalog.
  ASSERT_TRUE(game.Click("Next"));
  game.Step(40);
  ASSERT_TRUE(game.Click("Proceed"));
  EXPECT_EQ(UserInfo::Instance().selectedPets.front(), "Pug");
}

TEST(PuppySelectionScene, AFailedHostCatalogOffersARetry) {
  // Shared with the request handler, which may run on another thread, hence atomic. It is declared
  // before the server because the handler holds a reference to it.
  std::atomic<bool> up{false};
  webtest::TestHttpServer server([&](const webtest::HttpRequest& request) {
    if (up && request.target == kCatalogTarget) return webtest::HttpReply{.body = kHostCatalog};
    return webtest::HttpReply{.status = 503};
  });
  GameHarness game([&](Settings& s) { s.catalogUrl = server.Url("/"); });
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene));
  // Waits for the failure panel itself instead of using EnterAsNewPlayer, since here the catalog
  // is not going to arrive.
  ASSERT_TRUE(game.RunUntil([] { return DogSelectionController::instance && Carousel().loadingFailedPanel->activeSelf(); }));
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Carousel().PanelCount(), 0);

  up = true;
  ASSERT_TRUE(game.Click("Retry"));
  // Waits for both, the two puppies and the end of the loading screen, before checking that the
  // failure panel has gone.
  ASSERT_TRUE(game.RunUntil([] { return Carousel().PanelCount() == 2 && !LoadingShown(); }));
  EXPECT_FALSE(Carousel().loadingFailedPanel->activeSelf());
}

}  // namespace
