/*
 * Runs the game in a harness and checks its display settings: text size, percentages on the bars
 * and the colour-blind palette. The parameterised walk goes from screen to screen, measuring the
 * drawn texts against their boxes, and gathers the spills in one list that is judged at the end.
 * The other scene tests change a setting through its setter, the stored preference or the options
 * panel, and step the game before looking at what the scene shows. The percentage table and the
 * colour distances are plain arithmetic and need no running game.
 */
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
#include "shell/FillPercentLabel.h"
#include "home/ActivityProgressController.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Puts the parents' names in front one by one up to the root, giving something like
// Canvas/Panel/Label, so that a failure tells apart objects with the same name.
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
  // Keeps a reference to the font, which must therefore outlive this object.
  explicit Overflows(const platform::FontMetrics& font) : font_(font) {}

  // Starts afresh on each call, so the result and checked() speak of the latest pass only. The
  // list is returned as a copy.
  std::vector<std::string> Find() {
    found_.clear();
    checked_ = 0;
    for (platform::Canvas* canvas : platform::Canvas::InDrawOrder()) {
      if (canvas->isActiveAndEnabled()) Walk(canvas->gameObject(), platform::RectLayout::OfCanvas(*canvas));
    }
    return found_;
  }
  int checked() const { return checked_; }

 private:
  void Walk(platform::GameObject& object, const platform::RectPlacement& placement) {
    // A canvas that is switched off hides what is under it, so the whole branch is left out, even
    // where the texts in it are enabled themselves.
    if (const auto* canvas = object.GetComponent<platform::Canvas>(); canvas != nullptr && !canvas->enabled()) return;
    for (const platform::Text* text : object.GetComponents<platform::Text>()) {
      if (text->isActiveAndEnabled()) Check(*text, placement);
    }
    // A child's placement is worked out from its parent's, so it has to be handed down through the
    // recursion rather than read from the child alone.
    for (const auto& [child, childPlacement] : platform::RectLayout::Children(object, placement)) {
      Walk(*child, childPlacement);
    }
  }

  void Check(const platform::Text& text, const platform::RectPlacement& placement) {
    // A text that is empty or fully transparent cannot be seen to spill. It is left out of the
    // count too, so checked() counts only texts with something to show.
    if (text.text().empty() || text.color().a <= 0.0f) return;
    ++checked_;
    const platform::Rect box = platform::TextFit::Box(text, placement);
    // Measuring goes by character, not by byte: an accented letter can be two bytes of UTF-8 but
    // one element here.
    const std::u32string glyphs = platform::TextLayout::DecodeUtf8(text.text());
    const float pixels = text.editing().field
                             ? platform::TextFit::FieldPixelSize(text, font_, box, placement)
                             : platform::TextFit::PixelSize(text, glyphs, font_, box, placement);
    // A field keeps its one line and scrolls it; only its height must hold.
    const std::vector<platform::TextLine> lines =
        text.editing().field ? std::vector<platform::TextLine>{platform::TextLine{glyphs, 0.0f}}
                             : platform::TextLayout::Wrap(glyphs, font_, pixels, box.width());
    // The single line made for a field above has width 0, so `widest` stays 0 for it and only the
    // height check can fail.
    float widest = 0;
    for (const platform::TextLine& line : lines) widest = std::max(widest, line.width);
    // The font's line height is relative to the text size: at 1.2, two lines of 40 px text would
    // need 96 px.
    const float tall = font_.lineHeight() * pixels * static_cast<float>(lines.size());
    // Half a pixel either way is rounding, not spilling.
    if (widest <= box.width() + 0.5f && tall <= box.height() + 0.5f) return;
    // The casts drop the fractions, so a small spill can print equal numbers: 100.6 px in a box of
    // 100 is over the allowance and reads as 100 in 100.
    found_.push_back(PathOf(text.gameObject()) + " '" + text.text() + "' at " + std::to_string(int(pixels)) +
                     " px needs " + std::to_string(int(widest)) + "x" + std::to_string(int(tall)) + " in " +
                     std::to_string(int(box.width())) + "x" + std::to_string(int(box.height())));
  }

  const platform::FontMetrics& font_;
  std::vector<std::string> found_;
  int checked_ = 0;
};

// The line break comes before each entry, so the list starts below the failure message, and an
// empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += "\n  " + line;
  return joined;
}

class DisplaySettingsScene : public ::testing::Test {
 protected:
  // Rounds to the nearest whole number of steps. Without the half, a quotient that lands just
  // under a whole number, such as 65.999, would lose a step in the cast.
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds / GameHarness::kDelta + 0.5)); }
  // Returns void because the ASSERT macros leave the function they stand in with a bare return;
  // the same holds for the other helpers that use them.
  void EnterHome() { ASSERT_TRUE(game.EnterHomeWithThePackedRecord()); }

  // googletest builds a new fixture for each test, so each one has a harness of its own.
  GameHarness game;
};

}  // namespace

namespace {

// One run of the walk. `name` becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores; `textScale` is in percent, 150 meaning one and a half times the
// designed size.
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
  // A fatal failure here keeps the test body from running, so the walk can use the font without
  // checking it again. The screen size is set before the body starts the game.
  void SetUp() override {
    font = platform::Font::LoadGameFont();
    ASSERT_NE(font, nullptr) << "the game's font (fonts-comfortaa) is installed";
    game.SetScreenSize(GetParam().width, GetParam().height);
  }

  // How many texts it measured.
  int Look(const std::string& where) {
    // Spills are added to `found` under the name of the place and fail nothing yet, so the walk
    // goes on and one run can report several screens.
    Overflows overflows(*font);
    for (const std::string& overflow : overflows.Find()) found.push_back(where + ": " + overflow);
    return overflows.checked();
  }
  // Waits `settle` seconds before measuring, so that what the click set moving has time to come to
  // rest. The screen is measured before the alerts are closed, while they may still lie over it.
  void ClickAndLook(const std::string& button, double settle, const std::string& where) {
    ASSERT_TRUE(game.Click(button)) << button << " on the way to " << where << "; alert: " << game.ShownAlertTitle();
    Seconds(settle);
    Look(where);
    DismissAlerts(where);
  }
  // Looks at each alert that comes up and closes it, by its close or No button where it has one.
  void DismissAlerts(const std::string& where) {
    // The limit of three keeps an alert that comes back each time from holding the walk here for
    // good.
    for (int k = 0; k < 3 && game.ShownAlert() != nullptr; ++k) {
      Seconds(0.6);
      Look(where + " alert '" + game.ShownAlertTitle() + "'");
      // The first click that succeeds ends the chain, so OkButton is pressed only when neither of
      // the others could be, and a question is declined where it can be.
      ASSERT_TRUE(game.Click("CloseButton") || game.Click("NoButton") || game.Click("OkButton"));
      Seconds(0.6);
    }
  }
  // Does not fail when the wait runs out: after the sleep click DismissAlerts then finds nothing
  // to close, while the quit step checks the alert's title itself.
  void AwaitAlert() {
    game.RunUntil([this] { return game.ShownAlert() != nullptr; }, 8 * 60);
  }

  // Owned by the fixture because each Overflows made in Look only refers to it.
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
  // The same id as in the record written before the start; the two have to agree for this to be
  // the returning player's walk.
  platform::Prefs::SetString(PrefStrings::PlayerUUID, "returning");
  platform::Prefs::SetInt(PrefStrings::TutorialID, 1);
  game.Step();
  EXPECT_FLOAT_EQ(platform::Text::interfaceScale(), GetParam().textScale / 100.0f);
  Seconds(0.5);
  Look("loading");
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  Seconds(1);
  // A blank screen has no spills and would pass unnoticed, so the home must yield more than ten
  // measured texts.
  EXPECT_GT(Look("home"), 10) << "the walk reaches the home's texts";
  ClickAndLook("SettingsButton", 1.1, "settings fan");
  // The same button opens and folds the fan; it is folded again before the walk moves on to the
  // shop.
  ClickAndLook("SettingsButton", 1.1, "settings folded");

  ClickAndLook("ShopButton", 1.0, "store");
  for (const char* tab : {"Tab Food", "Tab Sleep", "Tab Bath", "Tab Play"}) ClickAndLook(tab, 0.6, tab);
  // The currency panel opens over the store, so it is closed first and the store after it.
  ClickAndLook("StoreCurrencyButton", 0.8, "currency panel over the store");
  ClickAndLook("CloseCurrencyPanel", 0.8, "currency panel closed");
  ClickAndLook("CloseStore", 1.0, "store closed");

  ClickAndLook(PrefStrings::EatID, 1.5, "food panel");
  // Clicked without ClickAndLook because the alert may take a while to come; it is awaited and
  // then measured as it is closed.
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

  // Each Back gets a frame of its own. Coming from the playground, it takes both to bring up the
  // quit alert, which DismissAlerts then closes so that the walk can go on.
  PlayerInput::Back();
  game.Step();
  PlayerInput::Back();
  game.Step();
  AwaitAlert();
  ASSERT_EQ(game.ShownAlertTitle(), "Quit Application");
  DismissAlerts("quit");

  ClickAndLook("SettingsButton", 1.1, "settings fan again");
  // This click leaves the scene, so measuring waits until the new scene is in and its loading
  // screen has gone.
  ASSERT_TRUE(game.Click("ChangePuppy"));
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::PuppySelectionScene, 300));
  ASSERT_TRUE(game.RunUntil(GameHarness::LoadingScreenGone, 1200));
  Seconds(0.6);
  Look("selection");

  // This scene and the sign-in are loaded by name instead of through a button, so the walk
  // measures them without depending on a way in from the selection.
  platform::Engine::Current()->scenes().LoadScene(PrefStrings::ARScene);
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::ARScene, 60));
  Seconds(1);
  Look("AR");
  platform::Engine::Current()->scenes().LoadScene(PrefStrings::UserLoginScene);
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::UserLoginScene, 60));
  Seconds(1);
  Look("sign-in");

  // The only check on the spills themselves; it prints the whole list gathered on the way.
  EXPECT_TRUE(found.empty()) << Lines(found);
}

// The largest text is tried on the narrowest and the widest shape, the middle size at 16:9, and
// the designed size on the widest.
INSTANTIATE_TEST_SUITE_P(Windows, TextsOnEveryScreen,
                         ::testing::Values(Screen{"FourByThree150", 1440, 1080, 150},
                                           Screen{"TwentyOneByNine150", 2520, 1080, 150},
                                           Screen{"Wide125", 1920, 1080, 125},
                                           Screen{"TwentyOneByNine100", 2520, 1080, 100}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The labels of the five rings, then the happiness bar's.
std::vector<FillPercentLabel*> PercentLabels() { return platform::Object::FindObjectsOfType<FillPercentLabel>(); }

// A label with no `shown` object counts as hidden instead of being dereferenced.
bool Shown(const FillPercentLabel& label) { return label.shown && label.shown->activeInHierarchy(); }

TEST_F(DisplaySettingsScene, EachBarShowsItsPercentageWhileTheSwitchIsOnAndFollowsTheBar) {
  EnterHome();
  // The same pointers serve for off, on and off again: the labels stay in the scene throughout,
  // and only their `shown` objects are expected to change.
  const std::vector<FillPercentLabel*> labels = PercentLabels();
  ASSERT_EQ(labels.size(), 6u) << "the five rings and the happiness bar";
  for (const FillPercentLabel* label : labels) EXPECT_FALSE(Shown(*label)) << "off for a new install";

  DisplaySettings::SetShowBarPercent(true);
  game.Step();
  ASSERT_NE(HappinessBarController::instance, nullptr);
  ActivityProgressController* food = HappinessBarController::instance->GetActivityController(PrefStrings::EatID);
  ASSERT_NE(food, nullptr);
  // Copied into a string of its own, so it still holds the old number when compared after the
  // care.
  const std::string before = food->GetComponent<FillPercentLabel>()->label->text();
  ASSERT_FALSE(before.empty()) << "shown from the frame after the switch";
  food->UpdateActivity(0.5f);
  // Gives the bar time to move to its new fill before the label is compared with it.
  Seconds(3);
  for (const FillPercentLabel* label : labels) {
    ASSERT_TRUE(Shown(*label));
    // The expected number comes from the bar's present fill through the same Percent function, so
    // this checks that the label follows its bar; the rounding has its own test below.
    EXPECT_EQ(label->label->text(), std::to_string(DisplaySettings::Percent(label->bar->fillAmount())) + "%")
        << PathOf(label->gameObject());
  }
  EXPECT_NE(food->GetComponent<FillPercentLabel>()->label->text(), before) << "the number follows the care";

  DisplaySettings::SetShowBarPercent(false);
  game.Step();
  for (const FillPercentLabel* label : labels) EXPECT_FALSE(Shown(*label));
}

// Covers rounding and both ends: 0.724 is 72.4 and reads 72, 0.975 is 97.5 and reads 98, while
// fills below 0 or above 1 are held to 0 and 100.
TEST(BarPercent, ReadsTheNearestWholePercentAndFullFromTheFullMark) {
  struct Case {
    float fill;
    int percent;
  };
  for (const Case& c : {Case{-0.5f, 0}, Case{0.0f, 0}, Case{0.004f, 0}, Case{0.006f, 1}, Case{0.724f, 72},
                        Case{0.975f, 98}, Case{PrefStrings::MaxProgressFillAmount, 100}, Case{1.2f, 100}}) {
    EXPECT_EQ(DisplaySettings::Percent(c.fill), c.percent) << c.fill;
  }
}

TEST_F(DisplaySettingsScene, ThePaletteSwitchRepaintsTheRingsTheBarAndTheFacesAndBack) {
  EnterHome();
  const CareColours* colours = platform::Object::FindObjectOfType<CareColours>();
  ASSERT_NE(colours, nullptr);
  // The standard palette comes second, so the loop also proves the way back from the colour-blind
  // one.
  for (const art::CarePalette palette : {art::CarePalette::ColourBlind, art::CarePalette::Standard}) {
    DisplaySettings::SetColourBlindPalette(palette == art::CarePalette::ColourBlind);
    game.Step();
    EXPECT_EQ(colours->shown(), palette);
    for (std::size_t k = 0; k < art::kCareRings; ++k) {
      EXPECT_EQ(colours->rings[k]->color(), art::RingColour(k, palette)) << k;
    }
    EXPECT_EQ(colours->happinessBar->color(), art::HappinessColour(palette));
    const HappinessBarController& mood = *HappinessBarController::instance;
    EXPECT_EQ(mood.sadEmot, art::SadFace(palette));
    EXPECT_EQ(mood.loveEmot, art::LoveFace(palette));
    // Which face is up depends on how happy the puppy is, so any of the three will do as long as
    // it belongs to the palette just set.
    const auto shownFace = mood.icon->sprite();
    EXPECT_TRUE(shownFace == art::SadFace(palette) || shownFace == art::HappyFace(palette) ||
                shownFace == art::LoveFace(palette))
        << "the face on screen is of this palette";
  }
}

TEST_F(DisplaySettingsScene, TheSwitchesOutliveARestart) {
  EnterHome();
  DisplaySettings::SetShowBarPercent(true);
  DisplaySettings::SetTextScalePercent(125);
  DisplaySettings::SetColourBlindPalette(true);
  game.Restart();
  // Only the player's id is given again, before the run to the main scene. The three display
  // settings are not, so the values read below must have lasted through the restart.
  platform::Prefs::SetString(PrefStrings::PlayerUUID, "returning");
  ASSERT_TRUE(game.RunUntilScene(PrefStrings::MainScene));
  game.Step(2);
  EXPECT_TRUE(DisplaySettings::ShowBarPercent());
  EXPECT_EQ(DisplaySettings::TextScalePercent(), 125);
  EXPECT_FLOAT_EQ(platform::Text::interfaceScale(), 1.25f);
  EXPECT_EQ(platform::Object::FindObjectOfType<CareColours>()->shown(), art::CarePalette::ColourBlind);
  for (const FillPercentLabel* label : PercentLabels()) EXPECT_TRUE(Shown(*label));
}

TEST_F(DisplaySettingsScene, AnUnknownTextSizeIsRefusedAndAStoredOneReadsAsTheDesignedSize) {
  EnterHome();
  DisplaySettings::SetTextScalePercent(150);
  // 175 is not a size on offer, so the setter leaves the 150 from the line before in place.
  DisplaySettings::SetTextScalePercent(175);
  EXPECT_EQ(DisplaySettings::TextScalePercent(), 150);
  // Goes round the setter to plant a size it would refuse. Reading it gives the designed 100, not
  // the 150 that was valid before.
  platform::Prefs::SetInt(DisplaySettings::kTextScaleKey, 400);
  game.Step();
  EXPECT_EQ(DisplaySettings::TextScalePercent(), 100);
  EXPECT_FLOAT_EQ(platform::Text::interfaceScale(), 1.0f);
}

}  // namespace

namespace {

// How a colour looks to an eye without working red (protan) or green (deutan) cones, after Machado,
// Oliveira and Fernandes (2009) at full severity, then in CIE L*a*b*, where 1 is about the least
// difference an eye can tell.
using Matrix = std::array<std::array<float, 3>, 3>;
// The identity leaves colours as they are, so ordinary sight goes through the same calculation as
// the other two.
constexpr Matrix kTrichromat{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row here and in the next matrix adds up to 1 within rounding, so greys and white stay as
// they are and only hues shift.
constexpr Matrix kProtan{{{0.152286f, 1.052583f, -0.204868f},
                          {0.114503f, 0.786281f, 0.099216f},
                          {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeutan{{{0.367322f, 0.860646f, -0.227968f},
                          {0.280085f, 0.672501f, 0.047413f},
                          {-0.011820f, 0.042940f, 0.968881f}}};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Goes from sRGB to linear light, through the eye's matrix, to XYZ and then to Lab. Alpha plays no
// part.
glm::vec3 LabSeenBy(glm::vec4 colour, const Matrix& eye) {
  const glm::vec3 rgb{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
  glm::vec3 seen;
  // The matrices can leave the range of a colour: pure green through kProtan gives a red of 1.0526
  // and a blue of -0.048, held here to 1 and 0.
  for (int i = 0; i < 3; ++i) seen[i] = std::clamp(eye[i][0] * rgb.r + eye[i][1] * rgb.g + eye[i][2] * rgb.b, 0.0f, 1.0f);
  // Dividing by the white point brings white to about 1 in all three, which makes its Lab value
  // about (100, 0, 0).
  const glm::vec3 xyz{(0.4124f * seen.r + 0.3576f * seen.g + 0.1805f * seen.b) / 0.95047f,
                      0.2126f * seen.r + 0.7152f * seen.g + 0.0722f * seen.b,
                      (0.0193f * seen.r + 0.1192f * seen.g + 0.9505f * seen.b) / 1.08883f};
  // Near black a straight line replaces the cube root, which is too steep there. The two meet at
  // about 0.207, and black gives 16/116, so its lightness comes out as 0.
  const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116 * f(xyz.y) - 16, 500 * (f(xyz.x) - f(xyz.y)), 200 * (f(xyz.y) - f(xyz.z))};
}

// The two colours of the set that look most alike to that eye, and how far apart they are.
float ClosestPair(const std::vector<glm::vec4>& colours, const Matrix& eye) {
  // Larger than a real distance, so the first pair replaces it. With fewer than two colours there
  // is no pair and this value is returned, so callers need at least two.
  float closest = 1e9f;
  // Starting `j` after `i` takes each pair once and never sets a colour against itself, which
  // would give 0. Three moods make three pairs.
  for (std::size_t i = 0; i < colours.size(); ++i)
    for (std::size_t j = i + 1; j < colours.size(); ++j)
      closest = std::min(closest, glm::distance(LabSeenBy(colours[i], eye), LabSeenBy(colours[j], eye)));
  return closest;
}

TEST(ColourBlindPalette, KeepsEveryRingAndEveryMoodApartForRedGreenBlindness) {
  std::vector<glm::vec4> rings;
  for (std::size_t k = 0; k < art::kCareRings; ++k) rings.push_back(art::RingColour(k, art::CarePalette::ColourBlind));
  std::vector<glm::vec4> moods;
  for (art::Mood mood : {art::Mood::Love, art::Mood::Happy, art::Mood::Sad})
    moods.push_back(art::MoodColours(mood, art::CarePalette::ColourBlind).fill);
  // Ordinary sight is held to the same limits, so a palette cannot help one eye by bringing its
  // colours together for another.
  for (const auto& [name, eye] : {std::pair{"trichromat", kTrichromat}, std::pair{"protan", kProtan},
                                  std::pair{"deutan", kDeutan}}) {
    // 20 is plainly different at a glance; the standard rings come to 9 for a deutan.
    EXPECT_GE(ClosestPair(rings, eye), 20.0f) << name;
    EXPECT_GE(ClosestPair(moods, eye), 30.0f) << name;
  }
}

}  // namespace

namespace {

TEST_F(DisplaySettingsScene, TheOptionsPanelRowsSwitchEachSetting) {
  EnterHome();
  // The options button sits in the settings fan, so the fan is opened and given time to unfold
  // first.
  ASSERT_TRUE(game.Click("SettingsButton"));
  Seconds(1.1);
  ASSERT_TRUE(game.Click("OptionsButton"));
  Seconds(0.6);
  ASSERT_TRUE(game.Click("Text size"));
  game.Step();
  EXPECT_EQ(DisplaySettings::TextScalePercent(), 125);
  EXPECT_FLOAT_EQ(platform::Text::interfaceScale(), 1.25f);
  // Two more clicks go from 125 past 150 and round to 100; the step comes after both, so the scale
  // is checked only at the end.
  ASSERT_TRUE(game.Click("Text size"));
  ASSERT_TRUE(game.Click("Text size"));
  game.Step();
  EXPECT_EQ(DisplaySettings::TextScalePercent(), 100) << "after the largest, the designed size again";
  EXPECT_FLOAT_EQ(platform::Text::interfaceScale(), 1.0f);

  // Both rows start off in a new install, so one click each turns them on.
  ASSERT_TRUE(game.Click("Bar percentages"));
  ASSERT_TRUE(game.Click("Colour-blind colours"));
  game.Step();
  EXPECT_TRUE(DisplaySettings::ShowBarPercent());
  for (const FillPercentLabel* label : PercentLabels()) EXPECT_TRUE(Shown(*label));
  EXPECT_EQ(platform::Object::FindObjectOfType<CareColours>()->shown(), art::CarePalette::ColourBlind);
}

}  // namespace
