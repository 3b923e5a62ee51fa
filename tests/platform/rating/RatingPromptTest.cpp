/*
 * Tests the rating prompt first as plain state and then through the overlay that shows it. Request
 * raises the prompt at most once per engine, and Rate or NotNow closes it; a given rating is
 * stored in Prefs and stops later requests. The base fixture can replace the engine to start a new
 * session while the preferences live on. The overlay fixture adds a scene and clicks real buttons,
 * with a step between a change of state and the check of what is on screen.
 */
#include "platform/rating/RatingPrompt.h"

#include "platform/ads/Ads.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Widgets.h"
#include "scenes/templates/AdOverlay.h"
#include "scenes/templates/RatingOverlay.h"

#include "support/LogCapture.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::RatingPrompt;

// Preferences in a temporary folder, and an engine that can be replaced by a
// fresh one: a new engine is a new session of the game.
class RatingPromptTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the reload already reads the temporary
  // storage and not values left by an earlier test.
  RatingPromptTest() { platform::Prefs::Reload(); }
  ~RatingPromptTest() override {
    engine.reset();
    platform::Prefs::Reload();
  }

  void NewSession() {
    // Without the reset, make_unique would construct the new engine while the old one was still
    // alive.
    engine.reset();
    engine = std::make_unique<platform::Engine>();
  }

  // Declared before the engine, so it is set up first and destroyed last.
  testsupport::ScopedStorage storage;
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
};

TEST_F(RatingPromptTest, ComesUpOncePerSessionWhateverTheAnswer) {
  ASSERT_TRUE(RatingPrompt::Request());
  EXPECT_TRUE(RatingPrompt::IsShowing());
  EXPECT_FALSE(RatingPrompt::Request()) << "a second request while it is up";
  RatingPrompt::NotNow();
  EXPECT_FALSE(RatingPrompt::IsShowing());
  EXPECT_FALSE(RatingPrompt::Request()) << "after Not now, in the same session";
  EXPECT_FALSE(RatingPrompt::IsShowing());
}

TEST_F(RatingPromptTest, NotNowLetsALaterSessionAskAgain) {
  ASSERT_TRUE(RatingPrompt::Request());
  RatingPrompt::NotNow();
  NewSession();
  EXPECT_FALSE(RatingPrompt::IsShowing()) << "a new session starts without the prompt";
  EXPECT_TRUE(RatingPrompt::Request());
  // Declining stores no stars, which is why the later session may ask again.
  EXPECT_EQ(RatingPrompt::GivenStars(), 0);
}

TEST_F(RatingPromptTest, ARatingIsKeptAndNeverAskedForAgain) {
  ASSERT_TRUE(RatingPrompt::Request());
  RatingPrompt::Rate(4);
  EXPECT_FALSE(RatingPrompt::IsShowing());
  EXPECT_EQ(RatingPrompt::GivenStars(), 4);

  // A new run of the game, which reads the preference file again.
  NewSession();
  // The reload discards the values in memory, so the rating checked next must come from the file.
  platform::Prefs::Reload();
  EXPECT_EQ(RatingPrompt::GivenStars(), 4);
  EXPECT_FALSE(RatingPrompt::Request());
}

TEST_F(RatingPromptTest, AnswersOutOfTurnOrOutOfRangeAreRefusedAndSaySo) {
  testsupport::LogCapture log;
  RatingPrompt::Rate(5);
  EXPECT_TRUE(log.Contains("no rating prompt is showing"));
  EXPECT_EQ(RatingPrompt::GivenStars(), 0) << "a rating without a prompt is not kept";
  // Answering without a prompt must do no harm; the prompt can still be requested afterwards.
  RatingPrompt::NotNow();

  ASSERT_TRUE(RatingPrompt::Request());
  // The values just outside 1..5 and a negative one. A refused rating leaves the prompt up, so the
  // player can still give a valid answer.
  for (int stars : {0, 6, -1}) {
    RatingPrompt::Rate(stars);
    EXPECT_TRUE(RatingPrompt::IsShowing()) << stars;
    EXPECT_EQ(RatingPrompt::GivenStars(), 0) << stars;
  }
  EXPECT_TRUE(log.Contains("outside 1..5"));
}

TEST_F(RatingPromptTest, AStoredValueOutsideTheStarsCountsAsNoRating) {
  // Written straight to the key, bypassing the range check in Rate. 9 is read as 0 stars, so the
  // prompt is still allowed.
  platform::Prefs::SetInt(RatingPrompt::kStarsKey, 9);
  EXPECT_EQ(RatingPrompt::GivenStars(), 0);
  EXPECT_TRUE(RatingPrompt::Request());
}

TEST_F(RatingPromptTest, WithoutARunningEngineNothingIsShown) {
  // Removes the engine the fixture made; Request then has to refuse and log instead of using it.
  engine.reset();
  testsupport::LogCapture log;
  EXPECT_FALSE(RatingPrompt::Request());
  EXPECT_FALSE(RatingPrompt::IsShowing());
  EXPECT_TRUE(log.Contains("no running engine"));
}

// The overlay as a scene builds it, over a scene canvas with a button of its own.
class RatingOverlayTest : public RatingPromptTest {
 protected:
  RatingOverlayTest() {
    platform::Scene& scene = engine->scenes().GetActiveScene();
    platform::GameObject& canvas = widgets::Canvas(scene, "Canvas");
    widgets::TextButton(scene, &canvas.transform(), "HomeButton", {.size = {200, 200}}, "Home", {1, 1, 1, 1});
    templates::RatingOverlay(scene);
    // One step lets the new objects run before a test looks at them. The prompt is not up yet, so
    // the panel starts hidden.
    engine->Step(kDelta);
  }
  // Runs before the base destructor, so the advert provider is changed while the engine still
  // exists.
  ~RatingOverlayTest() override { platform::Ads::Use(nullptr); }

  bool PanelShown() const {
    const platform::GameObject* panel = platform::GameObject::Find("RatingPrompt");
    // A missing panel and an inactive one both count as not shown.
    return panel != nullptr && panel->activeInHierarchy();
  }
  bool Click(const char* name) {
    // Whether the click reached the button is recorded before the step, since the step may hide
    // the panel that holds it.
    const bool reaches = platform::EventSystem::ClickButton(name);
    engine->Step(kDelta);
    return reaches;
  }

  static constexpr double kDelta = 1.0 / 60.0;
};

TEST_F(RatingOverlayTest, ShowsWhileThePromptIsUpAndCoversTheSceneBehind) {
  EXPECT_FALSE(PanelShown());
  // Shows that the button can be clicked without the prompt, so the refusal further down is due to
  // the prompt.
  EXPECT_TRUE(Click("HomeButton"));
  ASSERT_TRUE(RatingPrompt::Request());
  engine->Step(kDelta);
  EXPECT_TRUE(PanelShown());
  testsupport::LogCapture log;
  EXPECT_FALSE(Click("HomeButton")) << "the prompt takes every tap";
}

TEST_F(RatingOverlayTest, EveryStarButtonGivesItsOwnRating) {
  for (int stars = 1; stars <= RatingPrompt::kMaxStars; ++stars) {
    // Each round needs a new session, because a session asks only once, and a cleared key, because
    // a stored rating blocks the request. The new engine has an empty scene, so the overlay is
    // built again too.
    NewSession();
    platform::Prefs::DeleteKey(RatingPrompt::kStarsKey);
    platform::Scene& scene = engine->scenes().GetActiveScene();
    templates::RatingOverlay(scene);
    engine->Step(kDelta);
    ASSERT_TRUE(RatingPrompt::Request()) << stars;
    // The panel follows the prompt's state during a step, so the star can only be clicked after
    // this one.
    engine->Step(kDelta);
    const std::string name = "Star" + std::to_string(stars);
    EXPECT_TRUE(Click(name.c_str())) << name;
    EXPECT_EQ(RatingPrompt::GivenStars(), stars);
    EXPECT_FALSE(PanelShown()) << name;
  }
}

TEST_F(RatingOverlayTest, NotNowClosesThePanelWithoutARating) {
  ASSERT_TRUE(RatingPrompt::Request());
  engine->Step(kDelta);
  EXPECT_TRUE(Click("NotNowButton"));
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(RatingPrompt::IsShowing());
  EXPECT_EQ(RatingPrompt::GivenStars(), 0);
}

TEST_F(RatingOverlayTest, AnAdvertStaysOnTopOfThePrompt) {
  templates::AdOverlay(engine->scenes().GetActiveScene());
  platform::Ads::Provider().Initialize();
  ASSERT_TRUE(RatingPrompt::Request());
  platform::Ads::Provider().ShowInterstitial();
  engine->Step(kDelta);
  // Makes sure the advert is really up; otherwise the refused click below would prove nothing.
  ASSERT_TRUE(platform::Ads::Provider().Overlay().shown);
  testsupport::LogCapture log;
  EXPECT_FALSE(Click("Star5"));
  EXPECT_EQ(RatingPrompt::GivenStars(), 0);
}

}  // namespace
