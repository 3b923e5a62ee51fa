/*
 * Checks the screen fade, the scene changes that wait for it and the buttons that start them.
 * Every test begins in the scene "First" with its fade at rest, then steps whole frames and looks
 * at the picture or the active scene's name. FadeController is reached through its static
 * instance, so it stands for the fade of the scene loaded at that moment. The tests on the
 * come-back mark use the preference store instead and step no frames of their own.
 */
#include "shell/FadeController.h"
#include "shell/HideButton.h"
#include "shell/LoadScene.h"

#include "data/PrefStrings.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Direction = FadeController::FadeDirection;

// Two scenes, each with a fade of a quarter second over a black picture, lifted.
class Fades : public ::testing::Test {
 protected:
  static constexpr double kDelta = 0.05;
  // The fade's length in seconds: at 0.05 a frame, alpha moves by 0.05 / 0.25 = 0.2 per frame and
  // the fade takes five.
  static constexpr float kSpeed = 0.25f;

  Fades() {
    // The storage member already exists when this body runs, so preferences are read again with it
    // in place.
    platform::Prefs::Reload();
    for (const char* name : {"First", "Second"}) {
      engine.scenes().Register(name, [](platform::Scene& scene) {
        platform::GameObject& object = scene.CreateGameObject("Fade");
        auto& image = object.AddComponent<platform::Image>();
        image.SetColor({0, 0, 0, 1});
        image.SetEnabled(false);
        auto& fade = object.AddComponent<FadeController>();
        fade.fadeOutUIImage = image;
        fade.fadeSpeed = kSpeed;
      });
    }
    engine.scenes().LoadScene("First");
    // The load is completed by a step; after it the instance and the active scene belong to
    // "First".
    engine.Step(kDelta);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kDelta);
  }
  std::string Active() { return engine.scenes().GetActiveScene().name(); }
  static FadeController& Fade() { return *FadeController::instance; }
  static platform::Image& Picture() { return *Fade().fadeOutUIImage; }

  // Declared before the engine, so it is destroyed after it.
  testsupport::ScopedStorage storage;
  platform::Engine engine;
};

TEST_F(Fades, AFadeOutLeavesTheOpaquePictureOffAfterTheFadeTime) {
  Picture().SetEnabled(true);
  Fade().FadeScreen(Direction::Out);
  Frames(5);
  EXPECT_TRUE(Picture().enabled()) << "a quarter second and a frame: not yet";
  // One frame is worth 0.2, so after five frames at most about one step may be left.
  EXPECT_LT(Picture().color().a, 0.25f);
  EXPECT_FALSE(Picture().raycastTarget()) << "arriving, taps go through";
  Frames(1);
  EXPECT_FALSE(Picture().enabled());
  EXPECT_FLOAT_EQ(Fade().alpha(), 0.0f);
}

TEST_F(Fades, AFadeInLeavesThePictureOnAndOpaqueWithinOneFramesStep) {
  Fade().FadeScreen(Direction::In);
  EXPECT_TRUE(Picture().raycastTarget()) << "covering, it takes the taps";
  // Eight frames are 0.4 seconds, well past the fade, so the picture is seen to stay on.
  Frames(8);
  EXPECT_TRUE(Picture().enabled());
  // Alpha may stop one step short: 1 - 0.2 = 0.8.
  EXPECT_GE(Picture().color().a, 1.0f - kDelta / kSpeed);
  EXPECT_EQ(Picture().color().r, 0.0f) << "only the alpha changes";
}

// Five frames after the first request a whole fade's time has gone by, but only two frames since
// the last, and "First" is still active. Three more make five from the last request, and "Second"
// is there.
TEST_F(Fades, ASceneLoadsOnlyAfterTheWholeFadeAndTheLastRequestWins) {
  FadeController::LoadSceneFaded("Second");
  Frames(3);
  FadeController::LoadSceneFaded("First");
  FadeController::LoadSceneFaded("Second");
  Frames(2);
  EXPECT_EQ(Active(), "First");
  Frames(3);
  EXPECT_EQ(Active(), "Second");
}

TEST_F(Fades, WithoutAFadeTheSceneLoadsAtTheEndOfTheFrame) {
  Fade().gameObject().SetActive(false);
  FadeController::LoadSceneFaded("Second");
  Frames(1);
  EXPECT_EQ(Active(), "Second");
}

TEST_F(Fades, TheButtonsWaysLoadByNameAndIndexAndRefuseAnUnknownIndex) {
  auto& load = engine.scenes().GetActiveScene().CreateGameObject("Buttons").AddComponent<LoadScene>();
  // Two scenes are registered, so 0 and 1 are the known indexes, in order of registration. Ten
  // frames would cover a whole fade if the load had been accepted.
  load.OnClickLoadScene(7);
  Frames(10);
  EXPECT_EQ(Active(), "First");
  load.OnClickLoadScene(1);
  Frames(10);
  EXPECT_EQ(Active(), "Second");
}

TEST_F(Fades, ThePuppySelectionWayMarksTheComeBackOnlyWhenItIsNotMarkedYet) {
  auto& load = engine.scenes().GetActiveScene().CreateGameObject("Buttons").AddComponent<LoadScene>();
  load.OnClickPuppySelectionScene();
  // The fallback of -1 tells a missing mark from a stored 0.
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::ShowNextButton, -1), 0);
  platform::Prefs::SetInt(PrefStrings::ShowNextButton, 5);
  load.OnClickPuppySelectionScene();
  EXPECT_EQ(platform::Prefs::GetInt(PrefStrings::ShowNextButton, -1), 5);
}

// Over the four cases, shown equals hasKey != hideIfHasKey. Only the key's presence counts, so the
// stored value can be 0.
struct HideCase {
  bool hasKey;
  bool hideIfHasKey;
  bool shown;
};

// Fades is a plain fixture, so the parameter comes in through WithParamInterface.
class HideButtons : public Fades, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideButtons, AButtonIsShownByTheComeBackMark) {
  if (GetParam().hasKey) platform::Prefs::SetInt(PrefStrings::ShowNextButton, 0);
  platform::GameObject* button = nullptr;
  {
    const platform::BuildScope building(engine);
    button = &engine.scenes().GetActiveScene().CreateGameObject("Back");
    // The flag is set inside the build scope, and the result is read right after the scope closes,
    // without a frame.
    button->AddComponent<HideButton>().hideIfHasKey = GetParam().hideIfHasKey;
  }
  EXPECT_EQ(button->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Marks, HideButtons,
                         ::testing::Values(HideCase{true, false, true}, HideCase{true, true, false},
                                           HideCase{false, false, false}, HideCase{false, true, true}));

}  // namespace
