#include "scenes/EasyControlsWiring.h"

#include "controls/EasyControls.h"
#include "controls/PressAndHold.h"
#include "data/PrefStrings.h"
#include "home/FoodInventoryButtonController.h"
#include "home/GameController.h"
#include "platform/engine/Ref.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "puppy/Interaction.h"
#include "puppy/ObjectThrow.h"
#include "puppy/PlayerController.h"
#include "puppy/SwipeController.h"
#include "scenes/art/EasyControlsBar.h"
#include "scenes/templates/SettingsFan.h"
#include "shell/OptionsRegistry.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace scenes {
namespace {

using platform::KeyCode;

constexpr float kClearOfTheFan = 16;

// The home's bar stands centred at the top unless that reaches into the open settings fan's row, which on a
// narrow screen (4:3) runs past the middle: there it keeps to the row's right, so the two never meet. It
// stays there while the fan is folded too, so it does not jump about as the fan opens.
class KeepsRightOfTheFan : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> slots;
  // From the left edge of the bar's parent, in its units.
  float leftLimit = 0;

 protected:
  void LateUpdate() override {
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    platform::Transform* parent = transform().parent();
    if (rect == nullptr || parent == nullptr) return;
    float shown = 0;
    int count = 0;
    for (const auto& slot : slots) {
      platform::GameObject* piece = slot.get();
      if (piece == nullptr || !piece->activeSelf()) continue;
      shown += platform::RectLayout::Locate(*piece).layout.width();
      ++count;
    }
    if (count == 0) return;
    if (const auto* row = gameObject().GetComponent<platform::HorizontalLayoutGroup>())
      shown += row->spacing() * static_cast<float>(count - 1);
    const float width = platform::RectLayout::Locate(parent->gameObject()).layout.width();
    const float shift = std::max(0.0f, leftLimit - (width - shown) / 2);
    const glm::vec2 at = rect->anchoredPosition();
    if (at.x != shift) rect->SetAnchoredPosition({shift, at.y});
  }
};

const std::string kPat = "EasyPat";
const std::string kTap = "EasyTap";
const std::string kThrow = "EasyThrow";
const std::string kFeed = "EasyFeed";
const std::string kLeft = "EasyLeft";
const std::string kRight = "EasyRight";

// The bar's buttons reach the same press (and release) as the keys.
void BindButtons(EasyControls& controls, const art::EasyBarParts& parts) {
  controls.bar = parts.bar;
  controls.meter = parts.meter;
  controls.meterFill = parts.meterFill;
  const platform::Ref<EasyControls> owner(controls);
  for (std::size_t k = 0; k < controls.gestures.size() && k < parts.buttons.size(); ++k) {
    EasyControls::Gesture& gesture = controls.gestures[k];
    platform::Button& button = *parts.buttons[k];
    gesture.button = k < parts.slots.size() ? parts.slots[k] : &button.gameObject();
    const std::string name = gesture.name;
    if (!gesture.release) {
      button.onClick.Subscribe([owner, name] {
        if (EasyControls* target = owner.get()) target->Press(name);
      });
      continue;
    }
    auto& hold = button.gameObject().AddComponent<PressAndHold>();
    hold.onPress = [owner, name] {
      if (EasyControls* target = owner.get()) target->Press(name);
    };
    hold.onRelease = [owner, name] {
      if (EasyControls* target = owner.get()) target->Release(name);
    };
  }
}

platform::GameObject* PuppyObject() {
  PlayerController* puppy = PlayerController::instance.get();
  return puppy != nullptr ? &puppy->gameObject() : nullptr;
}

// The puppy goes in and out only at the activities it stays at by itself, as a tap on it does.
bool AtIdleActivity(const GameController& home) {
  const std::string& open = home.currentlyActiveActivity;
  return open == PrefStrings::SleepID || open == PrefStrings::BathID || open == PrefStrings::ToiletID;
}

// Feeding: the first food on the table is tapped; with none there, the first food button of the panel is
// pressed, through its own click and sound, as a finger on it would.
void Feed(GameController& home) {
  if (platform::GameObject* served = home.foodInventory.FirstFoodOnTable()) {
    if (Interaction* taps = home.interaction.get()) taps->TapObject(*served);
    return;
  }
  if (home.currentlyActiveActivity != PrefStrings::EatID || home.FoodPanelHidden()) return;
  const FoodInventoryButtonController* first = home.foodInventory.FirstFoodButton();
  platform::Button* button = first != nullptr ? first->consumeFoodButton.get() : nullptr;
  if (button == nullptr) return;
  platform::focus::ReleaseAt(platform::focus::PressDown(*button));
}

}  // namespace

void AddEasyControlsOption() {
  OptionsRegistry::Add({.label = "Easy controls",
                        .key = EasyControls::kPreferenceKey,
                        .hint = "Buttons for pat, tap, throw and feed; the keys work always",
                        .defaultValue = 0});
}

void WireHomeEasyControls(platform::Scene& scene, platform::GameObject& drawnBefore, GameController& game) {
  auto& controls = scene.CreateGameObject("EasyControls").AddComponent<EasyControls>();
  const platform::Ref<GameController> home(game);
  auto interaction = [home]() -> Interaction* { return home ? home->interaction.get() : nullptr; };
  auto thrower = [home]() -> ObjectThrow* { return home ? home->objectThrow.get() : nullptr; };
  controls.gestures = {
      {.name = kPat, .key = KeyCode::P,
       .press = [interaction] {
         if (Interaction* taps = interaction(); taps != nullptr && PuppyObject() != nullptr) taps->DoubleTapObject(*PuppyObject());
       },
       .available = [] { return PuppyObject() != nullptr; }},
      {.name = kTap, .key = KeyCode::T,
       .press = [interaction] {
         if (Interaction* taps = interaction(); taps != nullptr && PuppyObject() != nullptr) taps->TapObject(*PuppyObject());
       },
       .available = [home] { return home && PuppyObject() != nullptr && AtIdleActivity(*home); }},
      {.name = kThrow, .key = KeyCode::Space,
       .press = [thrower] {
         if (ObjectThrow* hand = thrower(); hand != nullptr && hand->isActiveAndEnabled()) hand->PressThrow();
       },
       .release = [thrower] {
         if (ObjectThrow* hand = thrower()) hand->ReleaseThrow();
       },
       .available = [thrower] {
         const ObjectThrow* hand = thrower();
         return hand != nullptr && hand->isActiveAndEnabled() && hand->canPlay;
       }},
      {.name = kFeed, .key = KeyCode::F,
       .press = [home] {
         if (GameController* target = home.get()) Feed(*target);
       },
       .available = [home] { return home && home->currentlyActiveActivity == PrefStrings::EatID; }},
  };
  controls.charging = [thrower] {
    const ObjectThrow* hand = thrower();
    return hand != nullptr && hand->isActiveAndEnabled() && hand->Charging();
  };
  controls.power = [thrower] {
    const ObjectThrow* hand = thrower();
    return hand != nullptr ? hand->ThrowPower() : 0.0f;
  };
  // Under the happiness bar and the error line at the top, clear of the puppy, the activity buttons and the waiting toy.
  const art::EasyBarParts parts = art::EasyControlsBar(
      scene, drawnBefore, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -215}, .pivot = {0.5f, 1}},
      {{kPat, "Pat", "P"}, {kTap, "Tap", "T"}, {kThrow, "Throw", "Space"}, {kFeed, "Feed", "F"}});
  BindButtons(controls, parts);
  auto& clear = parts.bar->AddComponent<KeepsRightOfTheFan>();
  clear.slots.assign(parts.slots.begin(), parts.slots.end());
  clear.leftLimit = templates::SettingsFanOpenRight() + kClearOfTheFan;
}

void WireSelectionEasyControls(platform::Scene& scene, platform::GameObject& drawnBefore, SwipeController& swipes) {
  auto& controls = scene.CreateGameObject("EasyControls").AddComponent<EasyControls>();
  const platform::Ref<SwipeController> recogniser(swipes);
  // A swipe to the right brings the puppy on the left into the middle, as the left arrow does.
  auto swipe = [recogniser](SwipeDirection direction) {
    return [recogniser, direction] {
      if (SwipeController* target = recogniser.get()) target->Swipe.Invoke(direction);
    };
  };
  controls.gestures = {
      {.name = kLeft, .key = KeyCode::LeftArrow, .press = swipe(SwipeDirection::Right)},
      {.name = kRight, .key = KeyCode::RightArrow, .press = swipe(SwipeDirection::Left)},
  };
  // In the bottom left corner, above the way back home and clear of the carousel's arrows.
  const art::EasyBarParts parts = art::EasyControlsBar(
      scene, drawnBefore, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {30, 170}, .pivot = {0, 0}},
      {{kLeft, "<", "Left"}, {kRight, ">", "Right"}});
  BindButtons(controls, parts);
}

}  // namespace scenes
