/*
 * Plays the home and the carousel with a recording audio backend and checks which clips were asked
 * for, at what volume and pitch, and whether they loop. A test acts through clicks, taps or
 * swipes, steps the game so the sound can start, then looks up the clip's latest entry in the
 * recording. Looping activity sounds are followed through AudioController instead, since their end
 * matters as much as their start. The backend and the game are shared by the fixture's helpers and
 * live for one test.
 */
#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "data/PrefStrings.h"
#include "home/GameController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "puppy/PlayerController.h"
#include "scenes/art/puppies/PuppyModel.h"
#include "sound/AudioController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using platform::RecordingBackend;

// The real game with a backend that writes down what it is asked to play.
class SoundScene : public ::testing::Test {
 protected:
  // The members are already built here, but the game starts in the test body, so the recorder is
  // in place before the first sound.
  SoundScene() { platform::Audio::Use(backend); }
  // Runs before the members are destroyed, so the game is torn down with the silent backend in
  // use.
  ~SoundScene() override { platform::Audio::UseSilent(); }

  void EnterHome() {
    ASSERT_TRUE(game.EnterHomeWithThePackedRecord());
    // The other helpers dereference PlayerController::instance, so the home does not count as
    // entered until the puppy is there.
    ASSERT_TRUE(game.RunUntil([] { return PlayerController::instance.get() != nullptr; }, 1200));
    Seconds(2.2);
  }
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }

  static PlayerController& Puppy() { return *PlayerController::instance; }
  static glm::vec2 PuppyOnScreen() {
    // Half the body's height above the puppy's origin, so the tap lands on its middle and not at
    // its feet.
    const float halfHeight = art::PuppyBodySize(Puppy().gameObject().name()).y * 0.5f;
    return glm::vec2(platform::Camera::main()->WorldToScreenPoint(Puppy().transform().TransformPoint({0, halfHeight, 0})));
  }
  // Presses and releases at one point taken beforehand: measured again after the frame between, a
  // moving puppy would turn the tap into a small drag. The wait afterwards gives the hop's sound
  // time to start.
  void TapPuppy() {
    const glm::vec2 at = PuppyOnScreen();
    PlayerInput::PointerDown(at);
    game.Step();
    PlayerInput::PointerUp(at);
    Seconds(0.4);
  }

  // Searches from the newest entry back, so a clip played twice yields its latest volume and
  // pitch. Empty when the clip has not been played since the recording was last cleared, which
  // lets tests use the result as a yes or no.
  std::optional<RecordingBackend::Played> LastPlayed(const std::string& clip) const {
    for (auto it = backend->played().rbegin(); it != backend->played().rend(); ++it)
      if (it->clip == clip) return *it;
    return std::nullopt;
  }
  static AudioController& Sound() { return *AudioController::instance; }

  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
  GameHarness game;
};

TEST_F(SoundScene, TheHomePlaysItsMusicAndEveryButtonClicks) {
  EnterHome();
  ASSERT_TRUE(AudioController::instance);
  EXPECT_TRUE(Sound().musicPlaying());
  ASSERT_TRUE(LastPlayed("music"));
  EXPECT_TRUE(LastPlayed("music")->loop);
  ASSERT_TRUE(game.Click("CurrencyButton"));
  ASSERT_TRUE(LastPlayed("click_store"));
  EXPECT_FLOAT_EQ(LastPlayed("click_store")->volume, 1.0f);
  EXPECT_FLOAT_EQ(LastPlayed("click_store")->pitch, 1.0f);
  EXPECT_FALSE(LastPlayed("click_store")->loop);
  ASSERT_TRUE(game.Click("CloseCurrencyPanel"));
  EXPECT_TRUE(LastPlayed("click_close")) << "a close button sounds though it hides its own panel";
  ASSERT_TRUE(game.Click(PrefStrings::ToiletID));
  EXPECT_TRUE(LastPlayed("click_activity"));
}

TEST_F(SoundScene, TheBathSplashesOnALoopUntilThePuppyLeavesIt) {
  EnterHome();
  ASSERT_TRUE(game.Click(PrefStrings::BathID));
  ASSERT_TRUE(game.RunUntil([] { return Sound().playingActivityClip() == "pet_bathing"; }, 600));
  EXPECT_TRUE(LastPlayed("pet_bathing")->loop);
  Seconds(2.5);
  // Asked after two and a half seconds more, so a sound that started and soon ended would not
  // pass.
  EXPECT_EQ(Sound().playingActivityClip(), "pet_bathing") << "it loops for as long as the puppy swims";
  ASSERT_TRUE(game.Click(PrefStrings::ToiletID));
  EXPECT_TRUE(game.RunUntil([] { return Sound().playingActivityClip().empty(); }, 600)) << "the splashing stops";
}

TEST_F(SoundScene, ThePuppyHopsOutAndBackInWithItsSounds) {
  EnterHome();
  ASSERT_TRUE(game.Click(PrefStrings::ToiletID));
  // Waits for the animation state and not just the click, since the puppy first has to get to the
  // toilet.
  ASSERT_TRUE(game.RunUntil([] { return Puppy().anim->GetCurrentAnimatorStateInfo().name == "Toilet"; }, 600));
  Seconds(2.1);
  TapPuppy();
  ASSERT_TRUE(LastPlayed("go_out"));
  EXPECT_FLOAT_EQ(LastPlayed("go_out")->pitch, 1.0f);
  Seconds(2.1);
  TapPuppy();
  ASSERT_TRUE(LastPlayed("go_in"));
  // Hopping in may vary in pitch between 1 and 1.3, whereas hopping out is held to exactly 1.
  EXPECT_GE(LastPlayed("go_in")->pitch, 1.0f);
  EXPECT_LE(LastPlayed("go_in")->pitch, 1.3f);
}

TEST_F(SoundScene, BothSwitchesHoldAcrossARestart) {
  EnterHome();
  Sound().OnClickSound();
  Sound().OnClickMusic();
  game.Restart();
  // A stored player id makes startup go to the home instead of the puppy selection.
  platform::Prefs::SetString(PrefStrings::PlayerUUID, "returning");
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  // Drops what was recorded so far, so a click found below can only come from after the restart.
  backend->Clear();
  EXPECT_FALSE(Sound().soundOn());
  EXPECT_FALSE(Sound().musicOn());
  EXPECT_FALSE(Sound().musicPlaying());
  ASSERT_TRUE(game.Click("CurrencyButton"));
  EXPECT_FALSE(LastPlayed("click_store")) << "effects off: no click";
}

TEST_F(SoundScene, EachSwipeOfTheCarouselClicksAtTheScenesVolume) {
  game.Start();
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene, 1200));
  Seconds(1.5);
  const glm::vec2 from{1400, 500};
  PlayerInput::PointerDown(from);
  game.Step();
  // Ten moves of 60 pixels to the left, a frame apart, take the pointer from x 1400 to 800, where
  // it is released. Spread over frames like this it reads as a swipe and not as a jump.
  for (int k = 1; k <= 10; ++k) {
    PlayerInput::PointerMove(from - glm::vec2(60.0f * k, 0));
    game.Step();
  }
  PlayerInput::PointerUp(from - glm::vec2(600, 0));
  game.Step(3);
  ASSERT_TRUE(LastPlayed("click_next"));
  // The carousel's scene plays its click at 0.8, unlike the home's buttons at full volume.
  EXPECT_NEAR(LastPlayed("click_next")->volume, 0.8f, 1e-4);
}

}  // namespace
