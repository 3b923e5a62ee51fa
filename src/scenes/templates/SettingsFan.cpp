/*
 * Builds the settings gear with its row of six round buttons and wires each to what answers it.
 * The fan controller gets the buttons' rectangles, and the sound controller gets the two switch
 * icons with their on and off pictures. Clicks reach the fan, scene loader, sound, tutorial and
 * options panel through Bind, while logging out is a plain function. The sound and tutorial
 * controllers must exist already; the other components are made here.
 */
#include "scenes/templates/SettingsFan.h"

#include "data/PrefStrings.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Ref.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/ShellIcons.h"
#include "scenes/templates/OptionsPanel.h"
#include "shell/FadeController.h"
#include "shell/LoadScene.h"
#include "startup/CloudUserDatabase.h"
#include "tutorial/TutorialController.h"

#include <functional>
#include <string>

namespace templates {
namespace {

constexpr float kGearSide = 104;
constexpr float kButtonSide = 92;
constexpr float kSpacing = 112;
// Under the level badge, clear of it.
constexpr glm::vec2 kGearAt{30, -150};
// The count is also the last place in the row and sets SettingsFanOpenRight, so a button added to
// the row must raise it.
constexpr int kFannedButtons = 6;

// Plain pointers for use while the fan is being built; the click handlers hold Refs instead.
struct Fanned {
  platform::Button* button = nullptr;
  platform::Image* icon = nullptr;
  platform::RectTransform* rect = nullptr;
};

// A round button with its icon; the fanned ones are a little smaller, so folded they hide under the gear.
Fanned RoundButton(platform::Scene& scene, platform::Transform* parent, std::string name, float side, glm::vec2 at,
                   art::PictureRef picture, SoundType sound) {
  const widgets::Placement place{.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = at, .size = {side, side},
                                 .pivot = {0, 1}};
  platform::Image& face = widgets::Panel(scene, parent, std::move(name), place, palette::kCard);
  face.SetSprite(art::Disc());
  // A negative size on stretched anchors shrinks the icon by 36% of the disc's side, so a 92
  // button has an icon of about 59.
  platform::Image& icon = art::Picture(scene, &face.transform(), "Icon",
                                       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-side * 0.36f, -side * 0.36f}},
                                       std::move(picture));
  platform::Button& button = widgets::MakeButton(face.gameObject(), sound);
  widgets::HoverLook(button);
  return {&button, &icon, face.GetComponent<platform::RectTransform>()};
}

// The Ref is tested at each click, so a target that is gone is skipped. T is deduced from both the
// target and the method, so the method must be declared in the target's own class; an inherited
// one does not compile.
template <class T>
void Bind(platform::Button* button, T& target, void (T::*action)()) {
  const platform::Ref<T> ref(target);
  button->onClick.Subscribe([ref, action] {
    if (T* to = ref.get()) (to->*action)();
  });
}

}  // namespace

// The upload is requested before the sign-out, while the player is still signed in. With no
// database it is skipped, and the sign-out and scene change still go ahead.
void LogOut() {
  if (CloudUserDatabase* database = CloudUserDatabase::instance.get()) database->UploadUserStatToCloudDB(false);
  platform::Cloud::Auth().SignOut();
  FadeController::LoadSceneFaded(PrefStrings::UserLoginScene);
}

SettingsFanParts SettingsFan(platform::Scene& scene, platform::Transform& after, AudioController& sound,
                             TutorialController& tutorial) {
  platform::GameObject& root = widgets::Rect(scene, after.parent(), "Settings", widgets::kFill);
  // Placed right behind `after` among its siblings, so the fan draws over it but under the
  // siblings that followed.
  root.transform().SetSiblingIndex(after.GetSiblingIndex() + 1);
  auto& load = root.AddComponent<LoadScene>();
  // The fanned buttons' open places, in a row to the gear's right: a row fits the shortest
  // screens, where a column would run into the AR button. Each starts folded under the gear.
  const float inset = (kGearSide - kButtonSide) / 2;
  // The inset of 6 centres the smaller buttons on the gear's height, and each step of 112 is a 92
  // button and a gap of 20. Place 1 is at x 30 + 6 + 112 = 148, clear of the gear's right edge at
  // 134.
  const auto open = [inset](int k) { return kGearAt + glm::vec2(inset + kSpacing * static_cast<float>(k), -inset); };
  const Fanned puppy = RoundButton(scene, &root.transform(), "ChangePuppy", kButtonSide, open(1), art::PawIcon(),
                                   SoundType::ButtonClickScene);
  const Fanned effects = RoundButton(scene, &root.transform(), "SoundSwitch", kButtonSide, open(2),
                                     art::SoundOnIcon(), SoundType::ButtonClickSwitch);
  const Fanned music = RoundButton(scene, &root.transform(), "MusicSwitch", kButtonSide, open(3), art::MusicOnIcon(),
                                   SoundType::ButtonClickSwitch);
  const Fanned logOut = RoundButton(scene, &root.transform(), "LogOut", kButtonSide, open(4), art::LogOutIcon(),
                                    SoundType::ButtonClickScene);
  const Fanned again = RoundButton(scene, &root.transform(), "ShowTutorial", kButtonSide, open(5),
                                   art::TutorialIcon(), SoundType::ButtonClickTutorial);
  const Fanned options = RoundButton(scene, &root.transform(), "OptionsButton", kButtonSide, open(kFannedButtons),
                                     art::OptionsIcon(), SoundType::ButtonClickNext);
  // Last, so it is drawn over the folded buttons and takes the taps there.
  const Fanned gear = RoundButton(scene, &root.transform(), "SettingsButton", kGearSide, kGearAt, art::GearIcon(),
                                  SoundType::ButtonClickSwitch);
  // The folded buttons sit under the gear's middle.
  gear.rect->SetAnchoredPosition(kGearAt);

  auto& fan = root.AddComponent<UISettingsController>();
  fan.settingButtonRect = *gear.rect;
  fan.petChangeButtonRect = *puppy.rect;
  fan.soundButtonRect = *effects.rect;
  fan.musicButtonRect = *music.rect;
  fan.logoutRect = *logOut.rect;
  fan.tutorialRect = *again.rect;
  fan.optionsRect = *options.rect;

  // The controller gets the icons, not the discs behind them, so a change of picture leaves the
  // round face alone.
  sound.soundIcon = *effects.icon;
  sound.musicIcon = *music.icon;
  sound.soundOnSprite = art::SoundOnIcon();
  sound.soundOffSprite = art::SoundOffIcon();
  sound.musicOnSprite = art::MusicOnIcon();
  sound.musicOffSprite = art::MusicOffIcon();

  Bind(gear.button, fan, &UISettingsController::ShowSettings);
  Bind(puppy.button, load, &LoadScene::OnClickPuppySelectionScene);
  Bind(effects.button, sound, &AudioController::OnClickSound);
  Bind(music.button, sound, &AudioController::OnClickMusic);
  logOut.button->onClick.Subscribe([] { LogOut(); });
  Bind(again.button, tutorial, &TutorialController::ClickShowTutorial);
  // Over the whole screen, above the home's interface and its panels; the alerts come later, above it.
  platform::Transform* screen = after.parent() != nullptr ? after.parent()->parent() : nullptr;
  // With no grandparent to build under, the panel goes beside the fan, under the same parent.
  OptionsPanelController& panel = OptionsPanel(scene, screen != nullptr ? screen : after.parent());
  Bind(options.button, panel, &OptionsPanelController::OnClickOptions);
  return {&fan, gear.button};
}

// The right edge of the sixth button when the row is open: 30 + 6 + 6 * 112 + 92 = 800.
float SettingsFanOpenRight() {
  return kGearAt.x + (kGearSide - kButtonSide) / 2 + kSpacing * kFannedButtons + kButtonSide;
}

}  // namespace templates
