#include "GameHarness.h"

#include "app/PlayerInput.h"
#include "data/PrefStrings.h"
#include "home/HappinessBarController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Font.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "scenes/CareColours.h"
#include "scenes/art/CarePalette.h"
#include "scenes/art/Moods.h"
#include "shell/DisplaySettings.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string PathOf(const platform::GameObject& object) {
  std::string path = object.name();
  for (const platform::Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
    path = up->gameObject().name() + "/" + path;
  }
  return path;
}

// Every text drawn now that leaves its box at the size it is drawn at: too wide for a line, or too many lines.
class Overflows {
 public:
  explicit Overflows(const platform::FontMetrics& font) : font_(font) {}

  std::vector<std::string> Find() {
    found_.clear();
    for (platform::Canvas* canvas : platform::Canvas::InDrawOrder()) {
      if (canvas->isActiveAndEnabled()) Walk(canvas->gameObject(), platform::RectLayout::OfCanvas(*canvas));
    }
    return found_;
  }

 private:
  void Walk(platform::GameObject& object, const platform::RectPlacement& placement) {
    if (const auto* canvas = object.GetComponent<platform::Canvas>(); canvas != nullptr && !canvas->enabled()) return;
    for (const platform::Text* text : object.GetComponents<platform::Text>()) {
      if (text->isActiveAndEnabled()) Check(*text, placement);
    }
    for (const auto& [child, childPlacement] : platform::RectLayout::Children(object, placement)) {
      Walk(*child, childPlacement);
    }
  }

  void Check(const platform::Text& text, const platform::RectPlacement& placement) {
    if (text.text().empty() || text.color().a <= 0.0f) return;
    const platform::Rect box = platform::TextFit::Box(text, placement);
    const std::u32string glyphs = platform::TextLayout::DecodeUtf8(text.text());
    const float pixels = text.editing().field
                             ? platform::TextFit::FieldPixelSize(text, font_, box, placement)
                             : platform::TextFit::PixelSize(text, glyphs, font_, box, placement);
    // A field keeps its one line and scrolls it; only its height must hold.
    const std::vector<platform::TextLine> lines =
        text.editing().field ? std::vector<platform::TextLine>{platform::TextLine{glyphs, 0.0f}}
                             : platform::TextLayout::Wrap(glyphs, font_, pixels, box.width());
    float widest = 0;
    for (const platform::TextLine& line : lines) widest = std::max(widest, line.width);
    const float tall = font_.lineHeight() * pixels * static_cast<float>(lines.size());
    // Half a pixel either way is rounding, not spilling.
    if (widest <= box.width() + 0.5f && tall <= box.height() + 0.5f) return;
    found_.push_back(PathOf(text.gameObject()) + " '" + text.text() + "' at " + std::to_string(int(pixels)) +
                     " px needs " + std::to_string(int(widest)) + "x" + std::to_string(int(tall)) + " in " +
                     std::to_string(int(box.width())) + "x" + std::to_string(int(box.height())));
  }

  const platform::FontMetrics& font_;
  std::vector<std::string> found_;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += "\n  " + line;
  return joined;
}

class DisplaySettingsScene : public ::testing::Test {
 protected:
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }
  void EnterHome() { ASSERT_TRUE(game.EnterHomeWithThePackedRecord()); }

  GameHarness game;
};

}  // namespace

namespace {

struct Screen {
  const char* name;
  int width;
  int height;
  int textScale;
};

// Walks a returning player through every screen of the game at a text size and a window shape, and
// gathers every text that leaves its box anywhere on the way.
class TextsOnEveryScreen : public DisplaySettingsScene, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    font = platform::Font::LoadGameFont();
    ASSERT_NE(font, nullptr) << "the game's font (fonts-comfortaa) is installed";
    game.SetScreenSize(GetParam().width, GetParam().height);
  }

  void Look(const std::string& where) {
    for (const std::string& overflow : Overflows(*font).Find()) found.push_back(where + ": " + overflow);
  }
  void ClickAndLook(const std::string& button, double settle, const std::string& where) {
    ASSERT_TRUE(game.Click(button)) << button << " on the way to " << where << "; alert: " << game.ShownAlertTitle();
    Seconds(settle);
    Look(where);
    DismissAlerts(where);
  }
  // Looks at each alert that comes up and closes it, by its close or No button where it has one.
  void DismissAlerts(const std::string& where) {
    for (int k = 0; k < 3 && game.ShownAlert() != nullptr; ++k) {
      Seconds(0.6);
      Look(where + " alert '" + game.ShownAlertTitle() + "'");
      ASSERT_TRUE(game.Click("CloseButton") || game.Click("NoButton") || game.Click("OkButton"));
      Seconds(0.6);
    }
  }
  void AwaitAlert() {
    game.RunUntil([this] { return game.ShownAlert() != nullptr; }, 8 * 60);
  }

  std::unique_ptr<platform::Font> font;
  std::vector<std::string> found;
};

TEST_P(TextsOnEveryScreen, StayInsideTheirBoxes) {
  platform::JsonWriter record = GameHarness::PackedRecord();
  record["UUID"] = "returning";
  game.WritePlayerFile(record);
  game.Start();
  // The preference folder is the game's from its start on.
  platform::Prefs::SetInt(DisplaySettings::kTextScaleKey, GetParam().textScale);
  platform::Prefs::SetInt(DisplaySettings::kShowBarPercentKey, 1);
  platform::Prefs::SetString(PrefStrings::PlayerUUID, "returning");
  game.Step();
  EXPECT_FLOAT_EQ(platform::Text::interfaceScale(), GetParam().textScale / 100.0f);
  Seconds(0.5);
  Look("loading");
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  Seconds(1);
  Look("home");
  ClickAndLook("SettingsButton", 1.1, "settings fan");
  ClickAndLook("SettingsButton", 1.1, "settings folded");

  ClickAndLook("ShopButton", 1.0, "store");
  for (const char* tab : {"Tab Food", "Tab Sleep", "Tab Bath", "Tab Play"}) ClickAndLook(tab, 0.6, tab);
  ClickAndLook("StoreCurrencyButton", 0.8, "currency panel over the store");
  ClickAndLook("CloseCurrencyPanel", 0.8, "currency panel closed");
  ClickAndLook("CloseStore", 1.0, "store closed");

  ClickAndLook(PrefStrings::EatID, 1.5, "food panel");
  ASSERT_TRUE(game.Click(PrefStrings::SleepID)) << "alert: " << game.ShownAlertTitle();
  AwaitAlert();
  DismissAlerts("sleep");
  ClickAndLook("BedsButton", 1.0, "beds");
  ClickAndLook("CloseBeds", 1.0, "beds closed");
  ClickAndLook(PrefStrings::BathID, 1.5, "bath");
  ClickAndLook("BathtubsButton", 1.0, "bathtubs");
  ClickAndLook("CloseBathtubs", 1.0, "bathtubs closed");
  ClickAndLook(PrefStrings::PlayID, 1.5, "playground");
  ClickAndLook("ToysButton", 1.0, "toys");
  ClickAndLook("CloseToys", 1.0, "toys closed");

  PlayerInput::Back();
  game.Step();
  PlayerInput::Back();
  game.Step();
  AwaitAlert();
  ASSERT_EQ(game.ShownAlertTitle(), "Quit Application");
  DismissAlerts("quit");

  ClickAndLook("SettingsButton", 1.1, "settings fan again");
  ASSERT_TRUE(game.Click("ChangePuppy"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene, 300));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  Seconds(0.6);
  Look("selection");

  platform::Engine::Current()->scenes().LoadScene(PrefStrings::ARScene);
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::ARScene, 60));
  Seconds(1);
  Look("AR");
  platform::Engine::Current()->scenes().LoadScene(PrefStrings::UserLoginScene);
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::UserLoginScene, 60));
  Seconds(1);
  Look("sign-in");

  EXPECT_TRUE(found.empty()) << Lines(found);
}

INSTANTIATE_TEST_SUITE_P(Windows, TextsOnEveryScreen,
                         ::testing::Values(Screen{"FourByThree150", 1440, 1080, 150},
                                           Screen{"TwentyOneByNine150", 2520, 1080, 150},
                                           Screen{"Wide125", 1920, 1080, 125},
                                           Screen{"TwentyOneByNine100", 2520, 1080, 100}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
