/*
 * Builds the puppy selection screen under a given root and hands back pointers to the pieces that
 * change later. The carousel holds the cards, arrows, dots and Continue; the top bar holds the
 * title and balances; the currency panel and the loading error go on top of that. The currency
 * panel uses the balance texts, so the top bar must be built before it. After building, one
 * component here keeps working: it refits the cards whenever the screen's height changes. Texts,
 * focus and sliding are left to the holder of the parts.
 */
#include "scenes/art/SelectionHud.h"

#include "platform/engine/Ref.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/Icons.h"
#include "scenes/art/Painter.h"
#include "scenes/art/SelectionCardLook.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace art {
namespace {

using palette::kCard;
using palette::kDim;
using palette::kGreen;
using palette::kInk;
using palette::kOrange;
using widgets::Placement;

constexpr glm::vec2 kCardSize{500, 680};
// From one card's middle to the next is 500 + 110 = 610, the distance the strip must slide per
// card.
constexpr float kCardGap = 110;
// The panel under the window takes what is left of the card: 680 - 420 = 260.
constexpr float kWindowHeight = 420;
// Thickness of the window's border, which lies inside the window's edges.
constexpr float kFrame = 10;
// The chosen card's frame, outside its edges, and the tick over its corner.
constexpr float kChosenFrame = 16;
constexpr float kTick = 120;
// How far the tick stands out over the card's top edge.
constexpr float kTickOverhang = 24;
constexpr float kUnfocusedScale = 0.7f;
// The strip's middle sits this far above the screen's.
constexpr float kStripRise = 50;
constexpr float kDot = 30;
constexpr float kDotGap = 22;
constexpr float kArrowSide = 120;
// Darker than the go-on green, to read well on the cream card.
constexpr glm::vec4 kStatusGreen{0.27f, 0.52f, 0.22f, 1};

// Painted on the first call and shared by later ones. The orange disc is drawn second, over the
// white, which leaves a white rim 0.12 of the side wide.
PictureRef DotOn() {
  static const PictureRef picture = Painter(64).Circle({0.5f, 0.5f}, 0.48f, glm::vec4(1)).Circle({0.5f, 0.5f}, 0.36f, kOrange).Take();
  return picture;
}

PictureRef DotOff() {
  static const PictureRef picture = Painter(64).Circle({0.5f, 0.5f}, 0.3f, glm::vec4(1, 1, 1, 0.7f)).Take();
  return picture;
}

// A stroke of the tick: a bar `thickness` wide from `from` to `to`.
std::vector<glm::vec2> Stroke(glm::vec2 from, glm::vec2 to, float thickness) {
  // The two points must differ, since a zero length can't be normalized.
  const glm::vec2 along = glm::normalize(to - from);
  const glm::vec2 across = glm::vec2(-along.y, along.x) * (thickness / 2);
  // Both ends run on by half the thickness, so two strokes that share a point overlap there and
  // leave no notch at the bend.
  const glm::vec2 cap = along * (thickness / 2);
  // The corners go round the outline in order, as a convex polygon needs. From (0.29, 0.52) to
  // (0.44, 0.67) at 0.11 thick they are about (0.21, 0.52), (0.44, 0.75), (0.52, 0.67) and (0.29,
  // 0.44).
  return {from - cap + across, to + cap + across, to + cap - across, from - cap - across};
}

// The strokes share the point (0.44, 0.67), the tick's lowest, as y points down. Later shapes
// cover earlier ones, so the order is white rim, green disc, then tick.
PictureRef TickBadge() {
  static const PictureRef picture = Painter(128)
                                        .Circle({0.5f, 0.5f}, 0.48f, glm::vec4(1))
                                        .Circle({0.5f, 0.5f}, 0.42f, kGreen)
                                        .Polygon(Stroke({0.29f, 0.52f}, {0.44f, 0.67f}, 0.11f), glm::vec4(1))
                                        .Polygon(Stroke({0.44f, 0.67f}, {0.73f, 0.35f}, 0.11f), glm::vec4(1))
                                        .Take();
  return picture;
}

// A green frame just outside the card and a tick badge over its top right corner, hidden until the card is chosen.
platform::GameObject& ChosenMarks(platform::Scene& scene, platform::Transform* card) {
  platform::GameObject& marks = widgets::Rect(scene, card, "Chosen", widgets::kFill);
  const float t = kChosenFrame;
  // On a stretched axis `size` is added to the card's own. The top and bottom bars are thus 500 +
  // 32 = 532 wide and fill the corners, while the side bars keep the card's height. Shifting each
  // by its thickness puts it wholly outside the card.
  const std::array<Placement, 4> bars = {
      Placement{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, t}, .size = {2 * t, t}, .pivot = {0.5f, 1}},
      Placement{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {0, -t}, .size = {2 * t, t}, .pivot = {0.5f, 0}},
      Placement{.anchorMin = {0, 0}, .anchorMax = {0, 1}, .position = {-t, 0}, .size = {t, 0}, .pivot = {0, 0.5f}},
      Placement{.anchorMin = {1, 0}, .anchorMax = {1, 1}, .position = {t, 0}, .size = {t, 0}, .pivot = {1, 0.5f}},
  };
  // Decoration must not catch presses meant for the card, so raycasts are off here and on the
  // tick.
  for (std::size_t k = 0; k < bars.size(); ++k)
    widgets::Panel(scene, &marks.transform(), "Frame" + std::to_string(k), bars[k], kGreen).SetRaycastTarget(false);
  // Hung by its own top right corner, the badge stands out 24 to the right as well as above, and
  // covers 96 of the card each way.
  Picture(scene, &marks.transform(), "Tick",
          {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {kTickOverhang, kTickOverhang}, .size = {kTick, kTick},
           .pivot = {1, 1}},
          TickBadge())
      .SetRaycastTarget(false);
  // Matches the look's starting state, not chosen; SelectionCardLook::Show turns the marks on.
  marks.SetActive(false);
  return marks;
}

// Neither the child nor its text is checked, so the button must have a "Caption" child with a
// Text. It is used here on buttons made by widgets::TextButton.
platform::Text& CaptionOf(platform::Button& button) {
  return *button.transform().Find("Caption")->gameObject().GetComponent<platform::Text>();
}

// A text button with its face swapped for a disc. Width and height in `at` should be equal, or the
// disc is stretched.
platform::Button& RoundButton(platform::Scene& scene, platform::Transform* parent, std::string name,
                              const Placement& at, const std::string& caption, glm::vec4 colour) {
  platform::Button& button =
      widgets::TextButton(scene, parent, std::move(name), at, caption, colour, SoundType::ButtonClickNext);
  button.GetComponent<platform::Image>()->SetSprite(Disc());
  CaptionOf(button).SetFontSize(64);
  return button;
}

// The window is left open: the card's puppy stands in the 3D world right behind it.
void WindowFrame(platform::Scene& scene, platform::Transform* window) {
  // With no offset, each bar stays within the window's edge, unlike the chosen frame, which lies
  // outside the card.
  const std::array<Placement, 4> bars = {
      Placement{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .size = {0, kFrame}, .pivot = {0.5f, 1}},
      Placement{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .size = {0, kFrame}, .pivot = {0.5f, 0}},
      Placement{.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {kFrame, 0}, .pivot = {0, 0.5f}},
      Placement{.anchorMin = {1, 0}, .anchorMax = {1, 1}, .size = {kFrame, 0}, .pivot = {1, 0.5f}},
  };
  for (std::size_t k = 0; k < bars.size(); ++k)
    widgets::Panel(scene, window, "Frame" + std::to_string(k), bars[k], kCard).SetRaycastTarget(false);
}

// Builds one card: an open window above, a panel with name, status and button below, and the look
// that marks it as chosen. The name, status and button text start empty and are filled through the
// returned parts.
SelectionCardParts Card(platform::Scene& scene, platform::Transform* strip, int index) {
  SelectionCardParts parts;
  platform::GameObject& root = widgets::Rect(scene, strip, "PuppyPanel" + std::to_string(index), {.size = kCardSize});
  // Every card starts small, the first included, so focus has to be applied once the screen is
  // built.
  root.transform().SetLocalScale(glm::vec3(kUnfocusedScale));
  parts.root = &root;
  platform::GameObject& window = widgets::Rect(
      scene, &root.transform(), "Window",
      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .size = {0, kWindowHeight}, .pivot = {0.5f, 1}});
  parts.window = window.GetComponent<platform::RectTransform>();
  WindowFrame(scene, &window.transform());
  // Anchored to the card's foot with the height the window leaves, so the two meet without gap or
  // overlap.
  platform::Image& card = widgets::Panel(
      scene, &root.transform(), "Card",
      {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .size = {0, kCardSize.y - kWindowHeight}, .pivot = {0.5f, 0}}, kCard);
  // Measured from the panel's top, the name takes 14 to 84, the status 84 to 128 and the button
  // 140 to 236 of 260. Changing one height means moving the others.
  parts.title = &widgets::Label(scene, &card.transform(), "Name",
                                {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -14}, .size = {-40, 70},
                                 .pivot = {0.5f, 1}},
                                "", 58, platform::Alignment::MiddleCenter, kInk);
  // A long name may shrink from 58 down to 36 to fit the line.
  parts.title->SetAutoSize(true);
  parts.title->SetAutoSizeRange(36, 58);
  parts.status = &widgets::Label(scene, &card.transform(), "Status",
                                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -84}, .size = {-40, 44},
                                  .pivot = {0.5f, 1}},
                                 "", 34, platform::Alignment::MiddleCenter, kStatusGreen);
  parts.button = &widgets::TextButton(scene, &card.transform(), "SelectPuppy" + std::to_string(index),
                                      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 24},
                                       .size = {300, 96}, .pivot = {0.5f, 0}},
                                      "", kOrange, SoundType::ButtonClickSwitch);
  parts.buttonText = &CaptionOf(*parts.button);
  auto& look = root.AddComponent<SelectionCardLook>();
  // The marks are children of the card's root, so they scale with the card as it gains or loses
  // focus.
  look.chosenMarks = ChosenMarks(scene, &root.transform());
  look.buttonFace = parts.button->GetComponent<platform::Image>();
  parts.look = &look;
  return parts;
}

// The dots and Continue keep to the foot of the screen, the cards to its
// middle; on a screen shorter than 16:9 in canvas units (a wide window, a
// phone held sideways) the chosen card would sink onto the dots. The cards,
// arrows included, then rise above the dots, and shrink as well when even that
// leaves too little height, so nothing overlaps at any shape of screen.
class CardsAboveTheFoot : public platform::Component {
 public:
  // From the bottom of the screen: the top of the dots, and a gap above them.
  static constexpr float kFootTop = 190 + kDot / 2 + 20;
  // Free space kept above the tick. With the foot's 225 and the card's reach of 306 + 414 = 720,
  // full size needs a height of 955.
  static constexpr float kTopMargin = 10;
  // The chosen card's reach from the middle of the screen, frame and tick included.
  static constexpr float kBelowMiddle = kCardSize.y / 2 + kChosenFrame - kStripRise;
  static constexpr float kAboveMiddle = kStripRise + kCardSize.y / 2 + kTickOverhang;

 protected:
  // Refits when the laid-out height differs from the last one fitted, so most frames cost one
  // comparison. Without a RectTransform it returns before noting the height, and so tries again
  // next frame.
  void LateUpdate() override {
    auto* rect = GetComponent<platform::RectTransform>();
    if (rect == nullptr) return;
    const float height = platform::RectLayout::Locate(gameObject()).layout.height();
    if (height == fittedHeight_) return;
    fittedHeight_ = height;
    const float middle = height / 2;
    // At height 900 this gives (900 - 10 - 225) / 720 = 0.92. The upper limit stops tall screens
    // from enlarging the cards; the lower one keeps the scale above zero when the height is under
    // 235.
    const float scale =
        std::clamp((height - kTopMargin - kFootTop) / (kBelowMiddle + kAboveMiddle), 0.1f, 1.0f);
    // Lifts the card's lower edge to the top of the foot, and never lowers it. At 1080 the edge is
    // at 540 - 306 = 234, above 225, so the rise is 0; at 1000 it is at 194 and rises 31.
    const float rise = std::max(0.0f, kFootTop - (middle - kBelowMiddle * scale));
    rect->SetAnchoredPosition({0, rise});
    transform().SetLocalScale(glm::vec3(scale, scale, 1));
  }

 private:
  // Stands for not fitted yet, so the first pass does the work.
  float fittedHeight_ = -1;
};

// Fills in the carousel's parts. `cards` should be at least 1, as the strip's and the dots' widths
// count one gap fewer than the items.
void Carousel(platform::Scene& scene, platform::Transform* root, int cards, SelectionHudParts& parts) {
  platform::GameObject& carousel = widgets::Rect(scene, root, "PuppySelectionPanel", widgets::kFill);
  parts.carousel = &carousel;
  const float count = static_cast<float>(cards);
  // Strip and arrows share this parent so that they rise and shrink together; the dots and
  // Continue hang from the carousel itself and stay put.
  platform::GameObject& cardsAndArrows = widgets::Rect(scene, &carousel.transform(), "Cards", widgets::kFill);
  cardsAndArrows.AddComponent<CardsAboveTheFoot>();
  // Hung by its left edge half a card left of the middle, so the first card starts centred. Four
  // cards make it 4 * 500 + 3 * 110 = 2330 wide.
  platform::GameObject& strip = widgets::Rect(
      scene, &cardsAndArrows.transform(), "Strip",
      {.position = {-kCardSize.x / 2, kStripRise}, .size = {count * kCardSize.x + (count - 1) * kCardGap, kCardSize.y},
       .pivot = {0, 0.5f}});
  auto& grid = strip.AddComponent<platform::GridLayoutGroup>();
  grid.SetCellSize(kCardSize);
  grid.SetSpacing({kCardGap, 0});
  // One fixed row keeps the cards side by side, however many there are.
  grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
  grid.SetConstraintCount(1);
  grid.SetChildAlignment(platform::Alignment::MiddleLeft);
  parts.strip = strip.GetComponent<platform::RectTransform>();
  for (int k = 0; k < cards; ++k) parts.cards.push_back(Card(scene, &strip.transform(), k));

  // Built like the strip, with the first dot on the middle line and 52 from dot to dot. The 190 is
  // also counted in kFootTop, so change both together.
  platform::GameObject& dots = widgets::Rect(
      scene, &carousel.transform(), "Indicators",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {-kDot / 2, 190},
       .size = {count * kDot + (count - 1) * kDotGap, kDot}, .pivot = {0, 0.5f}});
  auto& row = dots.AddComponent<platform::GridLayoutGroup>();
  row.SetCellSize({kDot, kDot});
  row.SetSpacing({kDotGap, 0});
  row.SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
  row.SetConstraintCount(1);
  row.SetChildAlignment(platform::Alignment::MiddleLeft);
  parts.indicatorRow = dots.GetComponent<platform::RectTransform>();
  // Both pictures are handed out for swapping as the focus moves; each dot starts as off.
  parts.indicatorOn = DotOn();
  parts.indicatorOff = DotOff();
  for (int k = 0; k < cards; ++k)
    parts.indicators.push_back(&Picture(scene, &dots.transform(), "Dot" + std::to_string(k), {}, DotOff()));

  // The arrow's near edge stays 40 from the card: 250 + 60 + 40 = 350 to its middle.
  const float arrowX = kCardSize.x / 2 + kArrowSide / 2 + 40;
  // Level with the middle of the window, not of the card: 50 + 340 - 210 = 180.
  const float arrowY = kStripRise + kCardSize.y / 2 - kWindowHeight / 2;
  parts.previous = &RoundButton(scene, &cardsAndArrows.transform(), "Previous",
                                {.position = {-arrowX, arrowY}, .size = {kArrowSide, kArrowSide}}, "<", kOrange);
  parts.next = &RoundButton(scene, &cardsAndArrows.transform(), "Next",
                            {.position = {arrowX, arrowY}, .size = {kArrowSide, kArrowSide}}, ">", kOrange);
  // Reaches from 36 to 148 above the bottom, clear of the dots, which begin at 175.
  parts.proceed = &widgets::TextButton(scene, &carousel.transform(), "Proceed",
                                       {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 36},
                                        .size = {460, 112}, .pivot = {0.5f, 0}},
                                       "Continue", kGreen, SoundType::ButtonClickScene);
  CaptionOf(*parts.proceed).SetFontSize(56);
}

void TopBar(platform::Scene& scene, platform::Transform* root, SelectionHudParts& parts) {
  platform::Image& title = Pill(scene, root, "Title",
                                {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {30, -28}, .size = {640, 96},
                                 .pivot = {0, 1}});
  // Kept off the pill's round ends, so a larger text size stops short of them.
  widgets::Label(scene, &title.transform(), "Text", widgets::kFill, "Choose your puppy", 52)
      .SetMargins({24, 0, 24, 0});
  // Shared by both balances, which differ in position alone. Leftwards from the right edge come
  // the plus button (30 to 114), gems (126 to 336) and coins (352 to 562), so a wider box needs
  // new offsets.
  const Placement corner{.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {210, 84}, .pivot = {1, 1}};
  Placement gems = corner;
  gems.position = {-126, -34};
  Placement coins = corner;
  coins.position = {-352, -34};
  parts.coinsText = &Balance(scene, root, "Coins", coins, CoinIcon());
  parts.bucksText = &Balance(scene, root, "Gems", gems, GemIcon());
  parts.currencyButton = &widgets::TextButton(scene, root, "CurrencyButton",
                                              {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-30, -34},
                                               .size = {84, 84}, .pivot = {1, 1}},
                                              "+", kGreen, SoundType::ButtonClickStore);
}

void CurrencyPanel(platform::Scene& scene, platform::Transform* root, SelectionHudParts& parts) {
  // The `art::` is needed: a plain call would find this function itself, which hides the one of
  // the same name outside the unnamed namespace.
  const CurrencyPanelParts panel = art::CurrencyPanel(scene, root, *parts.coinsText, *parts.bucksText);
  parts.currencyPanel = panel.panel;
  parts.closeCurrencyPanel = panel.close;
}

// A dimming sheet over the whole screen with a message card on it. All of it hangs from the sheet,
// so switching that one object on or off shows or hides the message and its retry button.
void LoadingFailed(platform::Scene& scene, platform::Transform* root, SelectionHudParts& parts) {
  platform::Image& blocker = widgets::Panel(scene, root, "LoadingFailed", widgets::kFill, kDim);
  parts.loadingFailed = &blocker.gameObject();
  platform::Image& card = widgets::Panel(scene, &blocker.transform(), "Card", {.size = {900, 440}}, kCard);
  widgets::Label(scene, &card.transform(), "Title",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -40}, .size = {-80, 80}, .pivot = {0.5f, 1}},
                 "The puppies could not be loaded", 52, platform::Alignment::MiddleCenter, kInk);
  widgets::Label(scene, &card.transform(), "Text",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -130}, .size = {-100, 120},
                  .pivot = {0.5f, 1}},
                 "Please check your internet connection and try again.", 38, platform::Alignment::MiddleCenter, kInk);
  parts.retry = &widgets::TextButton(scene, &card.transform(), "Retry",
                                     {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 40},
                                      .size = {360, 104}, .pivot = {0.5f, 0}},
                                     "Try again", kGreen, SoundType::ButtonClickOk);
  blocker.gameObject().SetActive(false);
}

}  // namespace

// Cards and dots are made in the same order and number, so the same index in both lists means the
// same puppy. The parts point at objects in the scene and are of use only while those exist.
SelectionHudParts SelectionHud(platform::Scene& scene, platform::GameObject& root, int cards) {
  SelectionHudParts parts;
  platform::Transform* r = &root.transform();
  Carousel(scene, r, cards, parts);
  TopBar(scene, r, parts);
  CurrencyPanel(scene, r, parts);
  LoadingFailed(scene, r, parts);
  return parts;
}

}  // namespace art
