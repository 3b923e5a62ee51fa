/*
 * Closes the game, moves the wall clock on and opens it again, then checks when the card about the
 * time away appears and what it says. ComeBackAfter does the closing and returning; Seconds then
 * steps game time, which is separate from the wall clock. The tests cover what holds the card back
 * (the start-up's alert, an open store), what it holds back itself (the alert queue), absences too
 * short to mention, the option that hides it, and the spacing of its lines at the largest text
 * size.
 */
#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "away/AwayCardController.h"
#include "away/AwayOptions.h"
#include "data/UserInfo.h"
#include "home/GameController.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "shell/DisplaySettings.h"
#include "shell/NotificationAlertController.h"
#include "shell/UISettingsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kHour = 3600;

class AwayCardScene : public ::testing::Test {
 protected:
  // Adding a half before the cast rounds to the nearest frame; a plain cast could lose one to a
  // quotient just under a whole number, such as 65.999 for 66.
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }
  // The controller may not exist while the game is starting, so a missing instance counts as no
  // card. Being static, it can be handed to RunUntil as it is.
  static bool CardShown() { return AwayCardController::instance && AwayCardController::instance->shown(); }
  // Gives an empty string when no card is up, so a search for a phrase then fails instead of
  // reading an old report.
  static std::string CardText() {
    std::string all;
    if (CardShown())
      for (const std::string& line : AwayCardController::instance->report().Lines()) all += line + "\n";
    return all;
  }
  // The app closed `hours` ago and opened again now.
  void ComeBackAfter(double hours) {
    // The order matters: the game is shut before the clock moves, so the hours pass between two
    // runs and the running game never sees the jump.
    game.Quit();
    platform::WallClock::Advance(hours * kHour);
    ASSERT_TRUE(game.EnterHomeAsReturningPlayer());
    ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  }

  GameHarness game;
};

TEST_F(AwayCardScene, AfterADayTheCardWaitsForTheDailyRewardHoldsTheQueueAndOkClosesIt) {
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  Seconds(6);
  EXPECT_FALSE(CardShown()) << "a first visit has nothing to tell";

  ComeBackAfter(25);
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }, 600));
  EXPECT_EQ(game.ShownAlertTitle(), "Daily Rewards!");
  // Six seconds with the alert left open give a card that does not wait for it time to appear.
  Seconds(6);
  EXPECT_FALSE(CardShown()) << "not over the start-up's alert";
  ASSERT_TRUE(game.Click("OkButton"));
  ASSERT_TRUE(game.RunUntil(CardShown, 600));
  EXPECT_EQ(game.ShownAlert(), nullptr);
  const std::string text = CardText();
  EXPECT_NE(text.find("You were away for 1 day 1 h"), std::string::npos) << text;
  EXPECT_NE(text.find("Paid on your return: the daily reward"), std::string::npos) << text;

  // Showing, waiting and closing the card change nothing the player keeps.
  const std::string record = UserInfo::Instance().ToJsonText();
  const std::string file = game.PlayerFileText();
  NotificationAlertController::instance->AddNotificationAlert("Later", "An alert raised while the card is up.", nullptr,
                                                              false);
  Seconds(2);
  EXPECT_EQ(game.ShownAlert(), nullptr) << "the queue holds its next alert behind the card";
  ASSERT_TRUE(game.Click("AwayOk"));
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(UserInfo::Instance().ToJsonText(), record);
  EXPECT_EQ(game.PlayerFileText(), file);
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }, 120));
  EXPECT_EQ(game.ShownAlertTitle(), "Later");
  ASSERT_TRUE(game.Click("OkButton"));
  Seconds(6);
  EXPECT_FALSE(CardShown()) << "once per return";
}

TEST_F(AwayCardScene, SevenHoursInBedTellTheSleepCredit) {
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  Seconds(1);
  ASSERT_TRUE(game.Click("Sleep"));
  // The game must not be closed while the puppy is still on its way: the card's text below is
  // about an absence spent in bed.
  ASSERT_TRUE(game.RunUntil([] { return UserInfo::Instance().isAtIdleActivity; }, 1200)) << "the puppy went to bed";
  Seconds(1);

  ComeBackAfter(7);
  ASSERT_TRUE(game.RunUntil(CardShown, 1200));
  const std::string text = CardText();
  EXPECT_NE(text.find("You were away for 7 h"), std::string::npos) << text;
  EXPECT_NE(text.find("Your puppy slept in its bed: Sleep +"), std::string::npos) << text;
  EXPECT_NE(text.find("Sleep: 0% then, 100% now"), std::string::npos) << text;
  PlayerInput::Back();
  game.Step();
  EXPECT_FALSE(CardShown()) << "the back key closes it too";
}

TEST_F(AwayCardScene, TheCardWaitsForTheStoreToClose) {
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  Seconds(1);
  ComeBackAfter(2);
  // The click is tried again on each frame until the button takes it, for up to 120 frames, so
  // that the store is open before the card can come.
  ASSERT_TRUE(game.RunUntil([&] { return game.Click("ShopButton"); }, 120)) << "the shop opens before the card comes";
  Seconds(8);
  EXPECT_FALSE(CardShown()) << "not over the open store";
  ASSERT_TRUE(game.Click("CloseStore"));
  ASSERT_TRUE(game.RunUntil(CardShown, 600)) << "the card comes once the player is back in the home";
  EXPECT_NE(CardText().find("You were away for 2 h"), std::string::npos) << CardText();
}

TEST_F(AwayCardScene, TenMinutesAwayShowNothing) {
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  Seconds(1);
  // Ten minutes as a part of an hour: 10.0 / 60 hours times 3600 is 600 seconds. Written as 10 /
  // 60 it would be an integer division and give 0.
  ComeBackAfter(10.0 / 60);
  Seconds(8);
  EXPECT_FALSE(CardShown());
}

TEST_F(AwayCardScene, DontShowAgainInTheOptionsHidesItForGood) {
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  Seconds(1);
  ASSERT_TRUE(game.Click("SettingsButton"));
  Seconds(1.1);
  ASSERT_TRUE(game.Click("OptionsButton"));
  Seconds(0.2);
  ASSERT_TRUE(game.Click("Don't show again"));
  ASSERT_TRUE(game.Click("CloseOptions"));

  ComeBackAfter(7);
  Seconds(8);
  EXPECT_FALSE(CardShown());
  ComeBackAfter(7);
  Seconds(8);
  EXPECT_FALSE(CardShown()) << "kept over restarts";
  EXPECT_EQ(platform::Prefs::GetInt(kAwayCardHiddenKey, 0), 1);
}

// At the largest text size each line fills its box, so boxes that meet or overlap read as one crowded block:
// every line of the card, the rings' labels among them, keeps a little daylight from every other.
TEST_F(AwayCardScene, AtTheLargestTextSizeNoTwoLinesOfTheCardMeet) {
  game.SetScreenSize(1280, 720);
  ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
  // The setting is in per cent: 150 here is the interface scale of 1.5 checked below.
  platform::Prefs::SetInt(DisplaySettings::kTextScaleKey, 150);
  Seconds(1);
  ComeBackAfter(7);
  platform::Prefs::SetInt(DisplaySettings::kTextScaleKey, 150);
  ASSERT_TRUE(game.RunUntil(CardShown, 1200));
  Seconds(1);
  ASSERT_EQ(platform::Text::interfaceScale(), 1.5f);
  platform::Transform& face = AwayCardController::instance->card->transform();
  struct Line {
    std::string name;
    platform::Rect box;
  };
  std::vector<Line> lines;
  // Looks at the card's direct children alone. Hidden and empty texts are passed over, since they
  // draw nothing that could crowd a neighbour.
  for (int k = 0; k < face.childCount(); ++k) {
    platform::GameObject& child = face.GetChild(k)->gameObject();
    const platform::Text* text = child.GetComponent<platform::Text>();
    if (text != nullptr && child.activeInHierarchy() && !text->text().empty())
      lines.push_back({text->text(), platform::RectLayout::Locate(child).screenRect()});
  }
  // Without a least count, a card with no texts found would pass the loop below with nothing
  // compared. The sum is 5 * 3 + 4 = 19 lines.
  ASSERT_GE(lines.size(), 5u * 3 + 4) << "the rings' labels and the card's lines";
  constexpr float kDaylight = 2;
  for (std::size_t a = 0; a < lines.size(); ++a)
    for (std::size_t b = a + 1; b < lines.size(); ++b) {
      const platform::Rect& p = lines[a].box;
      const platform::Rect& q = lines[b].box;
      // Two boxes are apart if they share no width, where touching edges are allowed, or if at
      // least 2 units lie between them vertically. In one column, a box ending at y 120 passes
      // against one starting at 122 and fails against one starting at 121.
      const bool apart = p.min.x >= q.max.x || p.max.x <= q.min.x || p.min.y >= q.max.y + kDaylight ||
                         p.max.y + kDaylight <= q.min.y;
      EXPECT_TRUE(apart) << "'" << lines[a].name << "' and '" << lines[b].name << "'";
    }
}

}  // namespace
