#include "scenes/templates/Tutorial.h"

#include "data/PrefStrings.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LetsTapsThrough.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/TutorialArt.h"
#include "tutorial/HintPlacement.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialFingerPointController.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace templates {
namespace {

using palette::kCard;
using palette::kGreen;
using palette::kInk;
using palette::kOrange;
using widgets::Placement;

// Far past the interface's own rectangle: the interface shrinks on very wide
// screens, and the blocker and its shade must still reach every edge.
constexpr float kBeyondEdges = 4000;
constexpr Placement kPastEdges{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {2 * kBeyondEdges, 2 * kBeyondEdges}};
// The scene dims under the overlay's card; under a hint a little less, so the
// room and what the player must tap there stay clear, yet enough that the
// buttons under it plainly read as out of reach.
constexpr float kShadeUnderCard = 0.55f;
constexpr float kShadeUnderHint = 0.42f;
constexpr float kFingerSide = 150;
constexpr float kFingerLeg = 0.6f;
constexpr glm::vec2 kBubbleSize{720, 132};

// The blocker's shade follows what is up: darker under the card than under a hint.
class BlockerShade : public platform::Component {
 public:
  platform::Ref<platform::Image> image;
  platform::Ref<platform::GameObject> overlay;

 protected:
  void LateUpdate() override {
    platform::Image* shade = image.get();
    if (shade == nullptr) return;
    const platform::GameObject* card = overlay.get();
    glm::vec4 colour = palette::kDim;
    colour.a = card != nullptr && card->activeSelf() ? kShadeUnderCard : kShadeUnderHint;
    if (shade->color() != colour) shade->SetColor(colour);
  }
};

platform::Image& NoTaps(platform::Image& image) {
  image.SetRaycastTarget(false);
  return image;
}

// How a hint looks and moves: the finger's side, the bubble's place from the
// fingertip (none: no bubble), and the two ends of the finger's slide.
struct HintLook {
  std::string text;
  bool fingerDown = false;
  std::optional<glm::vec2> bubble;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
};

// The finger taps from a little way off, from below for one that points up and from above for one that points down.
HintLook Tap(std::string text, bool fingerDown, std::optional<glm::vec2> bubble) {
  const glm::vec3 away = fingerDown ? glm::vec3(26, 34, 0) : glm::vec3(-26, -34, 0);
  return {std::move(text), fingerDown, bubble, away, glm::vec3(0.0f)};
}

void Bubble(platform::Scene& scene, platform::Transform& pointer, const std::string& text, glm::vec2 at,
            TutorialFingerPointController& hint) {
  platform::Image& edge = NoTaps(widgets::Panel(scene, &pointer, "Bubble", {.position = at, .size = kBubbleSize + 8.0f},
                                                kInk));
  NoTaps(widgets::Panel(scene, &edge.transform(), "Card", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-8, -8}},
                        kCard));
  platform::Text& label = widgets::Label(scene, &edge.transform(), "Text",
                                         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-48, -20}}, "", 38,
                                         platform::Alignment::MiddleCenter, kInk);
  label.SetAutoSize(true);
  label.SetAutoSizeRange(24, 38);
  hint.contentText = label;
  hint.content = text;
}

// A hint over the whole interface, so an element lifted into it keeps its
// anchors; its pointer (finger and bubble) goes where `target` says.
platform::RectTransform& Hint(platform::Scene& scene, platform::Transform& parent, std::string name,
                              const HintLook& look, std::function<std::optional<glm::vec2>()> target) {
  platform::GameObject& root = widgets::Rect(scene, &parent, std::move(name), widgets::kFill);
  auto& hint = root.AddComponent<TutorialFingerPointController>();
  platform::GameObject& pointer =
      widgets::Rect(scene, &root.transform(), "Pointer",
                    {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {0, 0}, .pivot = {0, 0}});
  pointer.AddComponent<HintPlacement>().target = std::move(target);
  if (look.bubble) Bubble(scene, pointer.transform(), look.text, *look.bubble, hint);
  const glm::vec2 tip = look.fingerDown ? art::kFingerDownTip : art::kFingerUpTip;
  platform::Image& finger = NoTaps(widgets::Panel(scene, &pointer.transform(), "Finger",
                                                  {.size = {kFingerSide, kFingerSide}, .pivot = tip}, glm::vec4(1)));
  hint.FingerRect = finger.GetComponent<platform::RectTransform>();
  hint.fingerPoint = finger;
  hint.fingerPointSprite = look.fingerDown ? art::FingerDownIcon() : art::FingerUpIcon();
  hint.hasValue = true;
  hint.startPosition = look.from;
  hint.targetPosition = look.to;
  hint.delay = kFingerLeg;
  root.SetActive(false);
  return *root.GetComponent<platform::RectTransform>();
}

std::function<std::optional<glm::vec2>()> OnElement(std::function<platform::GameObject*()> element) {
  return [element = std::move(element)]() -> std::optional<glm::vec2> {
    return element ? HintPlacement::CentreOf(element()) : std::nullopt;
  };
}

std::function<std::optional<glm::vec2>()> OnElement(platform::GameObject* element) {
  platform::Ref<platform::GameObject> ref(element);
  return OnElement([ref] { return ref.get(); });
}

std::function<std::optional<glm::vec2>()> InWorld(std::function<std::optional<glm::vec3>()> point) {
  return [point = std::move(point)]() -> std::optional<glm::vec2> {
    const std::optional<glm::vec3> at = point ? point() : std::nullopt;
    return at ? HintPlacement::OnScreen(*at) : std::nullopt;
  };
}

platform::RectTransform* RectOf(platform::GameObject* object) {
  return object != nullptr ? object->GetComponent<platform::RectTransform>() : nullptr;
}

platform::RectTransform* RectOf(platform::Button* button) {
  return button != nullptr ? RectOf(&button->gameObject()) : nullptr;
}

// The overlay's card: what the session says, Next, and a way to skip the whole tutorial.
void Card(platform::Scene& scene, platform::Transform& overlay, TutorialController& tutorial) {
  platform::Image& edge = widgets::Panel(scene, &overlay, "TutorialCard",
                                         {.position = {-70, 90}, .size = {1008, 318}}, kInk);
  widgets::Panel(scene, &edge.transform(), "Card", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-8, -8}}, kCard);
  platform::Text& text = widgets::Label(scene, &edge.transform(), "Text",
                                        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 44},
                                         .size = {-80, -130}},
                                        "", 44, platform::Alignment::MiddleCenter, kInk);
  text.SetAutoSize(true);
  text.SetAutoSizeRange(28, 44);
  tutorial.contentText = text;
  platform::Button& next = widgets::TextButton(scene, &edge.transform(), "ButtonNext",
                                               {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .position = {-30, 26},
                                                .size = {240, 96}, .pivot = {1, 0}},
                                               "Next", kGreen, SoundType::ButtonClickNext);
  platform::Button& skip = widgets::TextButton(scene, &edge.transform(), "ButtonSkip",
                                               {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {30, 26},
                                                .size = {200, 84}, .pivot = {0, 0}},
                                               "Skip", kOrange, SoundType::ButtonClickTutorial);
  if (auto* caption = skip.gameObject().GetComponentInChildren<platform::Text>()) caption->SetFontSize(36);
  tutorial.buttonNext = next;
  const platform::Ref<TutorialController> ref(tutorial);
  next.onClick.Subscribe([ref] {
    if (ref) ref->ClickNext();
  });
  skip.onClick.Subscribe([ref] {
    if (ref) ref->ClickSkipTutorial();
  });
}

// The finger on what a waiting session lifted: pointing up at what is in the
// upper part of the screen, down at what is near its foot.
void SessionPointer(platform::Scene& scene, platform::Transform& parent, TutorialController& tutorial) {
  const platform::Ref<TutorialController> ref(tutorial);
  auto lifted = [ref]() -> platform::GameObject* {
    const TutorialController* guide = ref.get();
    if (guide == nullptr || !guide->isOnTutorial) return nullptr;
    const TutorialController::Shown shown = guide->State();
    return shown.text != nullptr && shown.waiting && shown.activity.empty() ? shown.lifted : nullptr;
  };
  auto lowOnScreen = [lifted] {
    const std::optional<glm::vec2> at = HintPlacement::CentreOf(lifted());
    return at && at->y < 0.35f * platform::Canvas::screenSize().y;
  };
  for (const bool down : {false, true}) {
    platform::GameObject& holder =
        widgets::Rect(scene, &parent, down ? "SessionPointerDown" : "SessionPointerUp", widgets::kFill);
    platform::RectTransform& hint =
        Hint(scene, holder.transform(), "Hint", Tap("", down, std::nullopt), OnElement(lifted));
    (void)hint;
    holder.AddComponent<HintPlacement>().shownWhile = [lifted, lowOnScreen, down] {
      return lifted() != nullptr && lowOnScreen() == down;
    };
  }
}

struct Step {
  platform::RectTransform* element;
  HintLook look;
  std::function<std::optional<glm::vec2>()> target;
};

platform::GameObject& Steps(platform::Scene& scene, platform::Transform& parent, std::string name,
                            std::vector<Step> steps, TutorialController::StepList& into) {
  platform::GameObject& container = widgets::Rect(scene, &parent, name, widgets::kFill);
  int k = 0;
  for (Step& step : steps) {
    platform::RectTransform& hint =
        Hint(scene, container.transform(), "Step" + std::to_string(k++), step.look, std::move(step.target));
    into.push_back({step.element, hint});
  }
  container.SetActive(false);
  return container;
}

void GeneralSessions(TutorialController& tutorial, const TutorialTargets& t) {
  const auto& [food, sleep, bath, toilet, play] = t.activities;
  const std::vector<std::pair<platform::RectTransform*, const char*>> sessions = {
      {nullptr, "Hi, welcome to Woofden!\nLet's look after your new puppy together."},
      {RectOf(t.happiness), "This is how happy your puppy is.\nThe better you care for it, the fuller it gets."},
      {RectOf(t.levelBadge), "Caring earns experience.\nFill this bar to reach the next level."},
      {RectOf(t.coins), "Coins buy food, beds, bathtubs and toys in the shop."},
      {RectOf(t.gems), "Gems are rarer. The finest things cost gems."},
      {RectOf(t.currencyButton), "Short of coins or gems?\nTap + to earn some by watching a video."},
      {RectOf(t.activityColumn), "Your puppy has five needs.\nEach ring shows how full one of them is."},
      {RectOf(food), "Food: serve a meal at the table."},
      {RectOf(sleep), "Sleep: your puppy naps in its bed."},
      {RectOf(bath), "Bath: a splash in the tub keeps it clean."},
      {RectOf(toilet), "Toilet: everyone needs a break now and then."},
      {RectOf(play), "Play: throw a toy and your puppy fetches it!"},
      {RectOf(t.shop), "Your puppy is hungry! Open the shop.\nIts first meal is on us."},
      {RectOf(food), "Now tap Food to give your puppy its meal."},
      {RectOf(sleep), "Yum! Time for a nap. Tap Sleep."},
      {RectOf(bath), "Fresh from its nap, it needs a wash. Tap Bath."},
      {RectOf(toilet), "All clean! Tap Toilet for a quick break."},
      {RectOf(play), "Last of all, some fun! Tap Play."},
  };
  for (const auto& [element, text] : sessions) tutorial.generalTutorialSessions.push_back({element, text});
}

// Subscribed after the button's own action, so the activity is open before its tutorial starts.
void OpensActivityTutorial(platform::Button* button, TutorialController& tutorial, const std::string& activityID) {
  if (button == nullptr) return;
  const platform::Ref<TutorialController> ref(tutorial);
  button->onClick.Subscribe([ref, activityID] {
    if (ref) ref->ShowActivityTutorials(activityID);
  });
}

void ActivityTutorials(platform::Scene& scene, platform::Transform& hud, TutorialController& tutorial,
                       const TutorialTargets& t) {
  // Bubbles: below a finger that points up, above one that points down, and to
  // the left of what stands at the right edge.
  constexpr glm::vec2 kBelow{120, -250};
  constexpr glm::vec2 kAbove{120, 250};
  const auto aboveThePuppy = [puppy = t.puppy]() -> std::optional<glm::vec3> {
    const std::optional<glm::vec3> at = puppy ? puppy() : std::nullopt;
    return at ? std::optional<glm::vec3>(*at + glm::vec3(0, 0.5f, 0)) : std::nullopt;
  };
  tutorial.tutorialStoreSessions = Steps(
      scene, hud, "TutorialStoreSessions",
      {{nullptr, Tap("Tap a food to buy it.\nThis one costs you nothing!", false, kBelow),
        OnElement(t.firstStoreItem)},
       {nullptr, Tap("Got it! Close the shop to serve it.", false, glm::vec2(-420, -190)),
        OnElement(t.storeClose != nullptr ? &t.storeClose->gameObject() : nullptr)}},
      tutorial.storeActivityTutorialSessons);
  tutorial.tutorialEatSessions = Steps(
      scene, hud, "TutorialEatSessions",
      // Further right than other bubbles: the first food sits near the panel's left end, and on a narrow
      // screen a bubble centred nearer it reaches over the home's Shop button.
      {{RectOf(t.foodPanel), Tap("Tap your food to put it on the table.\nIn the tutorial it's one at a time.", true,
                                 glm::vec2(270, 250)),
        OnElement(t.firstFoodButton)},
       // The panel stays up, so a second tap on the food meets the one-at-a-time rule and its message.
       // The bubble stands left of the food and above the puppy the player is asked to watch.
       {RectOf(t.foodPanel), Tap("Now tap the food on the table\nand watch your puppy eat!", true, glm::vec2(-480, 60)),
        InWorld(t.servedFood)}},
      tutorial.eatActivityTutorialSessons);
  tutorial.tutorialSleepSessions =
      Steps(scene, hud, "TutorialSleepSessions",
            {{nullptr, Tap("Off to bed! Sleep fills while it rests.\nIf it stays put, tap your puppy.", true, kAbove),
              InWorld(aboveThePuppy)}},
            tutorial.sleepActivityTutorialSessons);
  tutorial.tutorialBathSessions =
      Steps(scene, hud, "TutorialBathSessions",
            {{nullptr, Tap("Splash! Your puppy hops into the tub.\nIf it stays put, tap your puppy.", true, kAbove),
              InWorld(aboveThePuppy)}},
            tutorial.bathActivityTutorialSessons);
  tutorial.tutorialToiletSessions =
      Steps(scene, hud, "TutorialToiletSessions",
            {{nullptr, Tap("Your puppy heads for the toilet.\nIf it stays put, tap your puppy.", true, kAbove),
              InWorld(aboveThePuppy)}},
            tutorial.toiletActivityTutorialSessons);
  // The finger shows the flick itself: from the toy up into the yard.
  HintLook flick{"Flick the toy up to throw it,\nand your puppy fetches it!", false, glm::vec2(0, -215),
                 glm::vec3(0.0f), glm::vec3(0, 340, 0)};
  tutorial.tutorialPlaySessions = Steps(scene, hud, "TutorialPlaySessions",
                                        {{nullptr, flick, InWorld(t.toyInHand)}}, tutorial.playActivityTutorialSessons);

  OpensActivityTutorial(t.shop, tutorial, PrefStrings::StoreID);
  const std::array ids{PrefStrings::EatID, PrefStrings::SleepID, PrefStrings::BathID, PrefStrings::ToiletID,
                       PrefStrings::PlayID};
  for (std::size_t k = 0; k < ids.size(); ++k) OpensActivityTutorial(t.activities[k], tutorial, ids[k]);
  if (t.storeClose != nullptr) {
    const platform::Ref<TutorialController> ref(tutorial);
    t.storeClose->onClick.Subscribe([ref] {
      if (ref) ref->StoreClosed();
    });
  }
}

void EachHint(platform::Transform& root, const std::function<void(HintPlacement&)>& visit) {
  if (auto* hint = root.gameObject().GetComponent<HintPlacement>()) visit(*hint);
  for (int k = 0; k < root.childCount(); ++k) EachHint(*root.GetChild(k), visit);
}

void KeepBubblesOffTheTopBar(platform::Transform& hud, const TutorialTargets& t) {
  std::vector<platform::Ref<platform::GameObject>> bar;
  for (platform::GameObject* piece : {t.levelBadge, t.happiness, t.coins, t.gems})
    if (piece != nullptr) bar.emplace_back(piece);
  if (t.currencyButton != nullptr) bar.emplace_back(&t.currencyButton->gameObject());
  const auto pieces = [bar] {
    std::vector<platform::Rect> rects;
    for (const auto& piece : bar)
      if (platform::GameObject* shown = piece.get(); shown != nullptr && shown->activeInHierarchy())
        rects.push_back(platform::RectLayout::Locate(*shown).screenRect());
    return rects;
  };
  EachHint(hud, [&pieces](HintPlacement& hint) { hint.keepClearOf = pieces; });
}

}  // namespace

void Tutorial(platform::Scene& scene, platform::Transform& hud, TutorialController& tutorial,
              const TutorialTargets& targets) {
  platform::Image& blocker = widgets::Panel(scene, &hud, "TutorialBlocker", kPastEdges, palette::kDim);
  blocker.gameObject().AddComponent<platform::LetsTapsThrough>();
  tutorial.buttonBlocker = blocker.gameObject();

  platform::GameObject& overlay = widgets::Rect(scene, &hud, "TutorialPanel", widgets::kFill);
  tutorial.tutorialPanel = *overlay.GetComponent<platform::RectTransform>();
  // Clear, and over whatever a session only shows: that element is seen, not pressed.
  platform::Image& glass = widgets::Panel(scene, &overlay.transform(), "Glass", kPastEdges, glm::vec4(0));
  (void)glass;
  Card(scene, overlay.transform(), tutorial);
  auto& shade = blocker.gameObject().AddComponent<BlockerShade>();
  shade.image = blocker;
  shade.overlay = overlay;

  SessionPointer(scene, hud, tutorial);
  ActivityTutorials(scene, hud, tutorial, targets);
  KeepBubblesOffTheTopBar(hud, targets);
  GeneralSessions(tutorial, targets);
  tutorial.coinPanelRT = RectOf(targets.coins);
  tutorial.bucksPanelRT = RectOf(targets.gems);
  // The store is used whole in its tutorial, with the blocker down, and the
  // balances it shows itself must not lie under the home's.
  for (platform::GameObject* screen : {targets.storeScreen, targets.currencyPanel})
    if (screen != nullptr) screen->transform().SetAsLastSibling();
  if (platform::GameObject* storeHints = tutorial.tutorialStoreSessions.get()) storeHints->transform().SetAsLastSibling();
}

}  // namespace templates
