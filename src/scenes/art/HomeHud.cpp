/*
 * Builds the home's interface under one "Hud" object and collects pointers to its parts in
 * HudParts. HomeHud sets up the areas one after another, and helpers such as LevelBadge and
 * Balances write their results into the shared struct. The order matters twice: later children are
 * drawn over earlier ones, and the store and the currency panel need the coin and gem texts that
 * Balances makes. Bars and rings start empty and the percentages hidden, to be driven later
 * through the returned pointers and the FillPercentLabel components.
 */
#include "scenes/art/HomeHud.h"

#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/CarePalette.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/Icons.h"
#include "scenes/art/Moods.h"
#include "scenes/art/StoreIcons.h"
#include "shell/FillPercentLabel.h"

#include <string>
#include <utility>

namespace art {
namespace {

using palette::kCard;
using palette::kInk;
using palette::kTrack;
using palette::kGreen;

using widgets::Placement;


// Grown by a fifth, a button is 148.8 across and reaches 12.4 into the gap on either side, which
// leaves 15.6 of the 28 free.
constexpr float kButtonSide = 124;
// Wide enough that the open activity's button, grown by a fifth about its middle, stays clear of its neighbours.
constexpr float kButtonGap = 28;

// A bar that fills from the left over a dark track.
platform::Image& Bar(platform::Scene& scene, platform::Transform* parent, const Placement& at, glm::vec4 colour) {
  // The caller gets the fill and not the track, because the fill amount is what changes. The fill
  // is inset by 4 all round, so the track shows as a border even when the bar is full.
  platform::Image& track = widgets::Panel(scene, parent, "Track", at, kTrack);
  track.SetRaycastTarget(false);
  platform::Image& bar = widgets::Panel(scene, &track.transform(), "Fill",
                                        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-8, -8}}, colour);
  bar.SetType(platform::Image::Type::Filled);
  bar.SetFillMethod(platform::Image::FillMethod::Horizontal);
  bar.SetFillOrigin(0);
  bar.SetFillAmount(0);
  bar.SetRaycastTarget(false);
  return bar;
}

// The star takes 8 to 126 of the pill's 380 width, so the caption and the bar start at 140. At 118
// high it is taller than the 110 pill and stands out by 4 above and below.
void LevelBadge(platform::Scene& scene, platform::Transform* hud, HudParts& parts) {
  platform::Image& pill = Pill(scene, hud, "LevelBadge",
                               {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {30, -24}, .size = {380, 110},
                                .pivot = {0, 1}});
  parts.levelBadge = &pill.gameObject();
  platform::Image& star = Picture(scene, &pill.transform(), "Star",
                                  {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {8, 0},
                                   .size = {118, 118}, .pivot = {0, 0.5f}},
                                  StarIcon());
  parts.levelText = &widgets::Label(scene, &star.transform(), "LevelText",
                                    {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, -6}, .size = {0, 0}},
                                    "1", 44, platform::Alignment::MiddleCenter, kInk);
  widgets::Label(scene, &pill.transform(), "LevelLabel",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {140, -12}, .size = {-150, 44},
                  .pivot = {0, 1}},
                 "Level", 34, platform::Alignment::MiddleLeft);
  // Anchored to both sides, the bar is 380 - 165 = 215 wide and ends at 355, 25 short of the
  // pill's right end. A wider pill lengthens the bar by as much.
  parts.levelBar = &Bar(scene, &pill.transform(),
                        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {140, 20}, .size = {-165, 30},
                         .pivot = {0, 0}},
                        glm::vec4{0.98f, 0.78f, 0.25f, 1});
}

void HappinessBar(platform::Scene& scene, platform::Transform* hud, HudParts& parts) {
  platform::Image& pill = Pill(scene, hud, "HappinessBar",
                               {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -24},
                                .size = {420, 110}, .pivot = {0.5f, 1}});
  parts.happiness = &pill.gameObject();
  parts.moodIcon = &Picture(scene, &pill.transform(), "MoodIcon",
                            {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {8, 0}, .size = {100, 100},
                             .pivot = {0, 0.5f}},
                            HappyFace());
  platform::Text& caption = widgets::Label(scene, &pill.transform(), "HappinessLabel",
                                           {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {122, -12},
                                            .size = {-132, 44}, .pivot = {0, 1}},
                                           "Happiness", 34, platform::Alignment::MiddleLeft);
  // Built in the standard colours, as HomeHud is not told the player's palette. For the
  // colour-blind palette the bar has to be recoloured through this pointer.
  parts.happinessBar = &Bar(scene, &pill.transform(),
                            {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {122, 20}, .size = {-147, 30},
                             .pivot = {0, 0}},
                            HappinessColour(CarePalette::Standard));
  // The number shares the caption's row, at its right end; the caption gives up that room while it shows.
  platform::Text& percent = widgets::Label(scene, &pill.transform(), "HappinessPercent",
                                           {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-16, -12},
                                            .size = {104, 44}, .pivot = {1, 1}},
                                           "", 34, platform::Alignment::MiddleRight);
  percent.gameObject().SetActive(false);
  // Sits on the pill, which stays active, because the number it shows starts hidden and a
  // component on a hidden object gets no updates.
  auto& label = pill.gameObject().AddComponent<FillPercentLabel>();
  label.bar = parts.happinessBar;
  label.label = percent;
  label.shown = percent.gameObject();
  label.neighbour = caption;
  // A little more than the number's own width of 104.
  label.neighbourRoom = 108;
}

// Sets coinsText and bucksText, which the store and the currency panel dereference without a
// check, so this has to run before either of them is built.
void Balances(platform::Scene& scene, platform::Transform* hud, HudParts& parts) {
  const Placement corner{.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {210, 84}, .pivot = {1, 1}};
  Placement gems = corner;
  // Offsets run leftwards from the right edge. The plus button covers 30 to 114, so the gems start
  // at 126 and end at 336, and the coins start at 352 and end at 562. Widening one balance means
  // moving those to its left.
  gems.position = {-126, -37};
  Placement coins = corner;
  coins.position = {-352, -37};
  parts.coinsText = &Balance(scene, hud, "Coins", coins, CoinIcon());
  parts.bucksText = &Balance(scene, hud, "Gems", gems, GemIcon());
  parts.currencyButton = &widgets::TextButton(scene, hud, "CurrencyButton",
                                              {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-30, -33},
                                               .size = {84, 84}, .pivot = {1, 1}},
                                              "+", kGreen, SoundType::ButtonClickStore);
}

struct ActivityLook {
  const char* name;
  PictureRef icon;
};

// The ring's fill as a number on a small badge over the ring's foot, while the player asks for the bars'
// percentages. It stays inside the column of buttons, clear of the panels that slide in beside it, and
// clear of the next button even while this one is grown.
void RingPercent(platform::Scene& scene, platform::Image& face, platform::Image& ring) {
  // Centred 12 above the button's foot, the 44 high badge hangs 10 below it, 72 from the button's
  // middle. Grown by a fifth that becomes 86.4, and the next button starts at 62 + 28 = 90, so 3.6
  // stays free. A taller or lower badge would use that up.
  platform::Image& pill = Pill(scene, &face.transform(), "PercentPill",
                               {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 12},
                                .size = {100, 44}, .pivot = {0.5f, 0.5f}});
  pill.SetColor(glm::vec4{0.18f, 0.11f, 0.06f, 0.85f});
  pill.SetRaycastTarget(false);
  platform::Text& number = widgets::Label(scene, &pill.transform(), "Percent", widgets::kFill, "", 32);
  pill.gameObject().SetActive(false);
  // Added to the button's face, since the pill is switched off at the start and could not wake
  // itself.
  auto& label = face.gameObject().AddComponent<FillPercentLabel>();
  label.bar = ring;
  label.label = number;
  label.shown = pill.gameObject();
}

void ActivityButtons(platform::Scene& scene, platform::Transform* hud, HudParts& parts) {
  // The order is a contract: the index k also picks the colour in RingColour and the slot in
  // parts.activities, so moving an entry here means moving it in both.
  const std::array<ActivityLook, 5> looks = {
      ActivityLook{"Food", FoodBowlIcon()},
      ActivityLook{"Sleep", BedIcon()},
      ActivityLook{"Bath", BathIcon()},
      ActivityLook{"Toilet", ToiletIcon()},
      ActivityLook{"Play", BallIcon()},
  };
  // 5 * 124 + 4 * 28 = 732. The loop places the middles from the top at -62, -214 and so on down
  // to -670, and the last button's foot then lands on -732, the bottom of the column.
  const float height = 5 * kButtonSide + 4 * kButtonGap;
  platform::GameObject& column = widgets::Rect(scene, hud, "ActivityButtons",
                                               {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {-30, -40},
                                                .size = {kButtonSide, height}, .pivot = {1, 0.5f}});
  parts.activityButtons = &column;
  for (std::size_t k = 0; k < looks.size(); ++k) {
    // Pivoted on its middle, so that the open one grows evenly into the gaps on both sides.
    const float y = -static_cast<float>(k) * (kButtonSide + kButtonGap) - kButtonSide / 2;
    platform::Image& face = widgets::Panel(scene, &column.transform(), looks[k].name,
                                           {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, y},
                                            .size = {kButtonSide, kButtonSide}, .pivot = {0.5f, 0.5f}},
                                           kCard);
    face.SetSprite(Disc());
    // Children are drawn in the order they are made: the track over the disc, the ring over the
    // track, then the icon and the percentage badge. Making the ring before its track would hide
    // it.
    platform::Image& track = widgets::Panel(scene, &face.transform(), "RingTrack", widgets::kFill, kTrack);
    track.SetType(platform::Image::Type::Filled);
    track.SetFillMethod(platform::Image::FillMethod::Radial360);
    track.SetRaycastTarget(false);
    platform::Image& ring = widgets::Panel(scene, &face.transform(), "ProgressRing", widgets::kFill,
                                           RingColour(k, CarePalette::Standard));
    ring.SetType(platform::Image::Type::Filled);
    ring.SetFillMethod(platform::Image::FillMethod::Radial360);
    ring.SetFillOrigin(2);
    ring.SetFillAmount(0);
    ring.SetRaycastTarget(false);
    // Inset by 22 all round, which leaves an 80 by 80 icon inside the ring.
    platform::Image& icon = Picture(scene, &face.transform(), "Icon",
                                    {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-44, -44}}, looks[k].icon);
    RingPercent(scene, face, ring);
    // The face grows while its activity is open, so the press dips the icon.
    parts.activities[k] = {&widgets::MakeButton(face.gameObject(), SoundType::ButtonClickAcitivity, &icon.gameObject()),
                           &ring};
  }
}

// The shop's own button, above the AR button in the bottom left corner.
platform::Button& ShopButton(platform::Scene& scene, platform::Transform* hud) {
  // The AR button covers 30 to 160 from the bottom, so starting at 180 leaves a gap of 20. The
  // text is left empty here and set below, together with its size and place.
  platform::Button& shop = widgets::TextButton(scene, hud, "ShopButton",
                                               {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {30, 180},
                                                .size = {130, 130}, .pivot = {0, 0}},
                                               "", kGreen, SoundType::ButtonClickStore);
  Picture(scene, &shop.transform(), "Bag", {.position = {0, 18}, .size = {72, 72}}, ShopBagIcon());
  // The bag's middle is 18 above the button's, so it covers 47 to 119 of the 130 height. A top
  // margin of 84 ends the caption's strip at 46, just under the bag, so moving or resizing the bag
  // means changing that margin too.
  if (auto* caption = shop.gameObject().GetComponentInChildren<platform::Text>()) {
    caption->SetText("Shop");
    caption->SetFontSize(30);
    caption->SetAlignment(platform::Alignment::LowerCenter);
    // The caption keeps to the strip below the bag, so a larger text size shrinks it there rather than over the bag.
    caption->SetMargins({4, 84, 4, 4});
  }
  return shop;
}

void CurrencyPanel(platform::Scene& scene, platform::Transform* hud, HudParts& parts) {
  // The art:: prefix is needed: in this unnamed namespace the plain name finds the function being
  // defined, which takes other arguments.
  const CurrencyPanelParts panel = art::CurrencyPanel(scene, hud, *parts.coinsText, *parts.bucksText);
  parts.currencyPanel = panel.panel;
  // The handler outlives `panel`, a local, so it captures a Ref of its own and does nothing if the
  // panel is gone by the time of the click.
  platform::Ref<platform::GameObject> shown(panel.panel);
  panel.close->onClick.Subscribe([shown] {
    if (shown) shown->SetActive(false);
  });
}

}  // namespace

HudParts HomeHud(platform::Scene& scene, platform::GameObject& canvas) {
  // Half width, half height: a 4:3 screen keeps enough width for the top bar and a 21:9 one enough height for the buttons.
  if (auto* surface = canvas.GetComponent<platform::Canvas>()) surface->SetMatchWidthOrHeight(0.5f);
  // Filled in step by step and returned by value. Its pointers own nothing as far as this function
  // goes, so they are of use only while the interface they point into exists.
  HudParts parts;
  platform::GameObject& hud = widgets::Rect(scene, &canvas.transform(), "Hud", widgets::kFill);
  platform::Transform* h = &hud.transform();
  LevelBadge(scene, h, parts);
  HappinessBar(scene, h, parts);
  Balances(scene, h, parts);
  ActivityButtons(scene, h, parts);
  // The top pills end 24 + 110 = 134 below the edge, so starting at 150 puts the message 16 under
  // them. It stays active with an empty text, which shows nothing until one is set.
  parts.errorText = &widgets::Label(scene, h, "ErrorText",
                                    {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -150},
                                     .size = {900, 60}, .pivot = {0.5f, 1}},
                                    "", 36, platform::Alignment::MiddleCenter, glm::vec4{1.0f, 0.42f, 0.36f, 1});
  parts.arButton = &widgets::TextButton(scene, h, "ARButton",
                                        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {30, 30},
                                         .size = {130, 130}, .pivot = {0, 0}},
                                        "AR", glm::vec4{0.55f, 0.40f, 0.80f, 1}, SoundType::ButtonClickScene);
  parts.shopButton = &ShopButton(scene, h);
  // The food panel first: drawn below the item panels, it never slides across them.
  parts.food = FoodPanel(scene, h);
  // A second name for a pointer already held in parts.food, as bedPanel, bathtubPanel and
  // playItemsPanel are for the item panels. Both names reach the same object, so moving or hiding
  // it through one shows through the other.
  parts.foodInventory = parts.food.panel;
  parts.foodNextPrevious = parts.food.pageButtons;
  // The three item panels come from one builder and differ here in object name and title alone, so
  // a change to ItemPanel reaches beds, bathtubs and toys together.
  parts.beds = ItemPanel(scene, h, "Panel_Bed", "Beds");
  parts.bathtubs = ItemPanel(scene, h, "Panel_Bathtubs", "Bathtubs");
  parts.toys = ItemPanel(scene, h, "Panel_PlayItems", "Toys");
  parts.bedPanel = parts.beds.panel;
  parts.bathtubPanel = parts.bathtubs.panel;
  parts.playItemsPanel = parts.toys.panel;
  // The store lies over the home's panels; the currency panel over the store, since the store opens it.
  parts.store = StoreScreen(scene, h, *parts.coinsText, *parts.bucksText);
  CurrencyPanel(scene, h, parts);
  return parts;
}

}  // namespace art
