/*
 * Runs the whole game through the harness from the home to the sign-in screen, then tries three
 * ways out of it: signing in, playing as a guest and quitting. LogOutFromTheHome comes first in
 * each test, because Message and Type need the controller instance and the focused field of that
 * screen. Input sent through PlayerInput takes effect over stepped frames, so frames run before
 * its result is checked.
 */
#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "data/PrefStrings.h"
#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/InputField.h"
#include "startup/UserLoginController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A returning player logs out through the home's settings and lands on the sign-in screen.
class UserLoginScene : public ::testing::Test {
 protected:
  void LogOutFromTheHome() {
    ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
    ASSERT_TRUE(game.Click("SettingsButton"));
    Seconds(1.1);
    ASSERT_TRUE(game.Click("LogOut"));
    ASSERT_TRUE(game.RunUntilScene(PrefStrings::UserLoginScene, 120));
    Seconds(0.6);
    ASSERT_TRUE(UserLoginController::instance);
  }
  // Adding 0.5 before the cast rounds to the nearest frame: at 1/60 s a frame, 0.6 s gives 36
  // frames even if the division yields 35.999.
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }
  void Type(const std::string& text) {
    ASSERT_NE(platform::InputField::Focused(), nullptr) << "the e-mail field has the keyboard";
    PlayerInput::Type(text);
    game.Step();
  }
  static std::string Message() { return UserLoginController::instance->messageText->text(); }

  GameHarness game;
};

TEST_F(UserLoginScene, AMalformedAddressIsRefusedWithAMessageAndAGoodOneSignsIn) {
  LogOutFromTheHome();
  EXPECT_FALSE(platform::Cloud::Auth().SignedInUser()) << "logging out signs out";
  Type("a@");
  ASSERT_TRUE(game.Click("SignIn"));
  EXPECT_EQ(Message(), UserLoginController::kMalformedEmail);
  EXPECT_EQ(game.ActiveScene(), PrefStrings::UserLoginScene);
  // Selecting the old text lets the next typing replace "a@" instead of adding to it.
  PlayerInput::EditKey(platform::WindowEvent::Edit::SelectAll, false, false);
  Type("player@example.com");
  EXPECT_EQ(Message(), "") << "typing clears the message";
  ASSERT_TRUE(game.Click("SignIn"));
  const auto user = platform::Cloud::Auth().SignedInUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->email, "player@example.com");
  EXPECT_EQ(user->userId, UserLoginController::UserIdFor("player@example.com"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene, 900)) << "the start-up runs again for the signed-in player";
  EXPECT_EQ(platform::Prefs::GetString(PrefStrings::PlayerUUID), user->userId);
  EXPECT_EQ(PrefStrings::Email, "player@example.com");
}

TEST_F(UserLoginScene, AGuestGoesBackToTheHomeInGuestMode) {
  LogOutFromTheHome();
  ASSERT_TRUE(game.Click("PlayAsGuest"));
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::GuestModeEnabled, -1), 1);
  EXPECT_TRUE(game.RunUntilScene(PrefStrings::MainScene, 120));
}

TEST_F(UserLoginScene, YesToTheQuitQuestionHereQuitsWithoutSaving) {
  LogOutFromTheHome();
  const std::string before = game.PlayerFileText();
  // Changed in memory only, so a save while quitting would make the player file differ from the
  // text kept above.
  UserInfo::Instance().coins = 1;
  PlayerInput::Back();
  game.Step();
  PlayerInput::Back();
  ASSERT_TRUE(game.RunUntil([&] { return game.ShownAlert() != nullptr; }, 60));
  ASSERT_TRUE(game.Click("YesButton"));
  EXPECT_TRUE(platform::Application::quitRequested());
  EXPECT_EQ(game.PlayerFileText(), before);
}

}  // namespace
