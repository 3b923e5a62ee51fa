/*
 * Builds the store's whole widget tree once, hidden, and returns pointers to the parts that other
 * code drives. A dim covers the HUD and carries a card with a header, a row of tabs and a
 * scrolling shelf, with the bag on top of them. Tabs and items are not created here: the result
 * carries two factory functions that build an empty one under a given parent, to be filled in
 * through its child order. The header's balances start from the HUD's own coin and gem texts.
 */
#include "scenes/art/StoreScreen.h"

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/StoreIcons.h"
#include "startup/LoadingIcon.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

using widgets::Placement;

// The header and tab heights also position the shelf, which begins at their sum, 250 below the
// card's top.
constexpr float kHeaderHeight = 130;
constexpr float kTabsHeight = 120;
constexpr glm::vec2 kCell{290, 350};
constexpr float kCellGap = 26;
constexpr glm::vec4 kPriceGreen{0.40f, 0.66f, 0.34f, 1};
constexpr glm::vec4 kShelf{0.96f, 0.90f, 0.78f, 1};

// The child order listed inside is a contract: whoever fills a tab by index depends on it, so new
// children belong at the end.
platform::GameObject& Tab(platform::Scene& scene, platform::Transform* parent) {
  platform::Image& face = widgets::Panel(scene, parent, "StoreTab", {.size = {270, 100}}, palette::kSlot);
  // The face and the highlight ignore taps, leaving them to the clear TabButton that covers the
  // whole tab.
  face.SetRaycastTarget(false);
  // 0: the highlight of the chosen tab, 1: its picture, 2: its button, 3: its caption.
  platform::Image& chosen = widgets::Panel(scene, &face.transform(), "Chosen", widgets::kFill, palette::kOrange);
  chosen.SetRaycastTarget(false);
  chosen.gameObject().SetActive(false);
  Picture(scene, &face.transform(), "Picture",
          {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {12, 0}, .size = {80, 80}, .pivot = {0, 0.5f}},
          nullptr);
  platform::Image& hit = widgets::Panel(scene, &face.transform(), "TabButton", widgets::kFill, glm::vec4(0.0f));
  // The whole tab dips when pressed, not only its invisible face.
  widgets::MakeButton(hit.gameObject(), SoundType::ButtonClickNext, &face.gameObject());
  // The stretched box is 270 - 110 = 160 wide and shifted 50 to the right, so it runs from 105 to
  // 265 and clears the picture, which ends at 92. Longer captions shrink, down to size 22.
  platform::Text& caption = widgets::Label(scene, &face.transform(), "Caption",
                                           {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {50, 0},
                                            .size = {-110, 0}},
                                           "", 38, platform::Alignment::MiddleCenter, palette::kInk);
  caption.SetAutoSize(true);
  caption.SetAutoSizeRange(22, 38);
  return face.gameObject();
}

// Builds a blank card whose vertical positions are worked out for the cell height of 350: the
// picture takes 14 to 204 from the top, the name starts at 206, the Gives line at 248, and the
// price ends 14 above the bottom. A change to kCell needs these offsets checked too.
platform::GameObject& ItemButton(platform::Scene& scene, platform::Transform* parent) {
  platform::Image& card = widgets::Panel(scene, parent, "StoreItem", {.size = kCell}, glm::vec4(1));
  // 0: the picture, 1: the name, 2: what it gives, 3: the price group.
  Picture(scene, &card.transform(), "Picture",
          {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -14}, .size = {190, 190}, .pivot = {0.5f, 1}},
          nullptr);
  platform::Text& name = widgets::Label(scene, &card.transform(), "Name",
                                        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -206},
                                         .size = {-24, 44}, .pivot = {0.5f, 1}},
                                        "", 32, platform::Alignment::MiddleCenter, palette::kInk);
  name.SetAutoSize(true);
  name.SetAutoSizeRange(20, 32);
  widgets::Label(scene, &card.transform(), "Gives",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -248}, .size = {-24, 30}, .pivot = {0.5f, 1}},
                 "", 24, platform::Alignment::MiddleCenter, glm::vec4(0.55f, 0.42f, 0.30f, 1));
  platform::Image& price = widgets::Panel(scene, &card.transform(), "Price",
                                          {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 14},
                                           .size = {210, 60}, .pivot = {0.5f, 0}},
                                          kPriceGreen);
  // Taps on the price pass through to the card, which is itself the button.
  price.SetRaycastTarget(false);
  platform::Text& amount = widgets::Label(scene, &price.transform(), "Amount", widgets::kFill, "", 36);
  // The left margin keeps the number clear of the currency icon.
  amount.SetMargins({56, 0, 8, 0});
  // Both icons occupy the same spot and start hidden, so the code that fills the card should turn
  // on just the one that matches the price. As children of the price group they follow the amount:
  // the gem is 1 and the coin is 2.
  for (const PictureRef& icon : {GemIcon(), CoinIcon()}) {
    platform::Image& shown = Picture(scene, &price.transform(), icon == GemIcon() ? "Gem" : "Coin",
                                     {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {8, 0},
                                      .size = {50, 50}, .pivot = {0, 0.5f}},
                                     icon);
    shown.gameObject().SetActive(false);
  }
  widgets::MakeButton(card.gameObject(), SoundType::ButtonClickStore);
  return card.gameObject();
}

// The bag in the header beside the title, and the picture of what was just bought flying up into it.
platform::Animator& Bag(platform::Scene& scene, platform::Transform* card) {
  // With 17 above it and a height of 96, the bag is centred in the 130 high header; it ends at x
  // 126, before the title at 140.
  platform::Image& bag = Picture(scene, card, "Bag",
                                 {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {30, -17}, .size = {96, 96},
                                  .pivot = {0, 1}},
                                 ShopBagIcon());
  // A child of the bag, so its position is relative to the bag and the bag's own scaling affects
  // it too.
  platform::Image& bought = Picture(scene, &bag.transform(), "Bought", {.position = {0, 40}, .size = {110, 110}}, nullptr);
  auto& animator = bought.gameObject().AddComponent<platform::Animator>();
  // The poses hold Refs and test them before use, because the animator's states may outlive either
  // object.
  platform::Ref<platform::Transform> item(bought.transform());
  platform::Ref<platform::Transform> sack(bag.transform());
  // The animator sits on the picture itself, so at rest the picture is hidden by a zero scale and
  // its object stays active.
  animator.AddState({.name = "Idle", .length = 1, .loop = true, .pose = [item](float) {
                       if (item) item->SetLocalScale(glm::vec3(0.0f));
                     }});
  animator.AddState({.name = "InsideBag", .length = 0.9f, .loop = false, .pose = [item, sack](float t) {
                       if (!item || !sack) return;
                       // It pops up large below the bag, hangs a moment, then flies up into it; the bag gulps.
                       const float pop = std::min(t / 0.2f, 1.0f);
                       // The flight lasts from 0.35 to 0.80 seconds. Before that fly is 0 and the
                       // item hangs 190 below the bag.
                       const float fly = std::clamp((t - 0.35f) / 0.45f, 0.0f, 1.0f);
                       // Squaring fly makes the item start slowly and speed up: halfway through,
                       // at 0.575 seconds, it has covered only a quarter of the way and sits at
                       // -142.5.
                       item->SetLocalPosition({0, -190 * (1 - fly * fly), 0});
                       // The sine eases the pop up to 1.3 within 0.2 seconds. The item then
                       // shrinks towards 0.4 as it flies and drops to zero on arrival, so it seems
                       // to vanish into the bag.
                       item->SetLocalScale(glm::vec3(fly < 1 ? (1.3f - 0.9f * fly) * std::sin(pop * 1.5708f) : 0.0f));
                       // The gulp begins at 0.8, just as the item disappears, and fills the last
                       // 0.1 seconds. At 0.85 the bag is widest, 1.15 wide and 0.85 high, and it
                       // is back to normal size by 0.9.
                       const float gulp = t > 0.8f ? std::sin((t - 0.8f) / 0.1f * 3.1416f) * 0.15f : 0.0f;
                       sack->SetLocalScale({1 + gulp, 1 - gulp, 1});
                     }});
  // The flight can be started from whatever state the animator is in, and the exit transition then
  // leads back to Idle, which keeps the picture hidden.
  animator.AddTransition(platform::Animator::kAnyState, "InsideBag", "InsideBag");
  animator.AddExitTransition("InsideBag", "Idle");
  return animator;
}

// Lays out the header from both ends: the title from the left, after the room kept for the bag,
// and the close button, currency button and balances from the right. The bag itself is added
// later, by StoreScreen.
void Header(platform::Scene& scene, platform::Transform* card, platform::Text& coinsText, platform::Text& bucksText,
            StoreScreenParts& parts) {
  platform::GameObject& header = widgets::Rect(scene, card, "Header",
                                               {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .size = {0, kHeaderHeight},
                                                .pivot = {0.5f, 1}});
  widgets::Label(scene, &header.transform(), "Title",
                 {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .position = {140, 0}, .size = {400, 0}, .pivot = {0, 0.5f}},
                 "Shop", 64, platform::Alignment::MiddleLeft, palette::kInk);
  parts.close = &widgets::TextButton(scene, &header.transform(), "CloseStore",
                                     {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {-24, 0},
                                      .size = {90, 90}, .pivot = {1, 0.5f}},
                                     "X", palette::kRed, SoundType::ButtonClickClose);
  parts.moreCurrency = &widgets::TextButton(scene, &header.transform(), "StoreCurrencyButton",
                                            {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {-140, 0},
                                             .size = {84, 84}, .pivot = {1, 0.5f}},
                                            "+", palette::kGreen);
  const std::pair<PictureRef, platform::Text*> balances[] = {{GemIcon(), &bucksText}, {CoinIcon(), &coinsText}};
  // The close button takes 24 to 114 from the right edge and the plus button 140 to 224, so the
  // first balance starts 20 further in, at 244.
  float right = -244;
  for (const auto& [icon, source] : balances) {
    // The object's name is chosen by comparing the icon with a fresh GemIcon() call, so that call
    // has to return an equal reference each time.
    platform::Image& pill = widgets::Panel(scene, &header.transform(), icon == GemIcon() ? "StoreGems" : "StoreCoins",
                                           {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {right, 0},
                                            .size = {230, 84}, .pivot = {1, 0.5f}},
                                           palette::kSlot);
    pill.SetRaycastTarget(false);
    Picture(scene, &pill.transform(), "Icon",
            {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {6, 0}, .size = {72, 72}, .pivot = {0, 0.5f}},
            icon);
    // The number's box runs from 88 to 218 inside the 230 wide pill, past the icon that ends at
    // 78. It takes the source's current text at once, so the balance is right before Mirror has
    // any change to pass on.
    platform::Text& amount = widgets::Label(scene, &pill.transform(), "Amount",
                                            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {38, 0},
                                             .size = {-100, 0}},
                                            source->text(), 40, platform::Alignment::MiddleRight, palette::kInk);
    amount.SetAutoSize(true);
    amount.SetAutoSizeRange(22, 40);
    Mirror(*source, amount);
    // A pill's width of 230 plus a gap of 20. Gems come first and so stand rightmost, with coins
    // to their left.
    right -= 250;
  }
}

// Builds the scrolling area in layers: a shelf for the background, a view that clips, and inside
// it the items that move. The loading ring shares the view but not the items.
void Shelf(platform::Scene& scene, platform::Transform* card, StoreScreenParts& parts) {
  const float top = kHeaderHeight + kTabsHeight;
  // Shrinking the height by 270 and moving the centre down by 115 puts the top edge 250 below the
  // card's top and leaves 20 under the shelf, matching the 20 at each side.
  platform::Image& shelf = widgets::Panel(scene, card, "Shelf",
                                          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, -(top - 20) / 2},
                                           .size = {-40, -(top + 20)}},
                                          kShelf);
  shelf.SetRaycastTarget(false);
  platform::GameObject& view = widgets::Rect(scene, &shelf.transform(), "StoreItemsView",
                                             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-16, -16}});
  view.AddComponent<platform::RectMask>();
  // A clear backing, so a drag that starts between two items still scrolls.
  widgets::Panel(scene, &view.transform(), "Backing", widgets::kFill, glm::vec4(0.0f));
  // Anchored and pivoted at the top, so the list starts at the view's upper edge and any height it
  // gains extends downwards.
  platform::GameObject& items = widgets::Rect(scene, &view.transform(), "StoreItems",
                                              {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .size = {0, 0},
                                               .pivot = {0.5f, 1}});
  auto& grid = items.AddComponent<platform::GridLayoutGroup>();
  grid.SetCellSize(kCell);
  grid.SetSpacing({kCellGap, kCellGap});
  // The padding counts towards the width needed: three columns take 3 * 290 + 2 * 26 + 40 = 962.
  grid.SetPadding({.left = 20, .right = 20, .top = 24, .bottom = 24});
  grid.SetChildAlignment(platform::Alignment::UpperCenter);
  parts.items = &items;
  auto& scroller = view.AddComponent<platform::ScrollRect>();
  // The scroller sits on the fixed view and moves the items. The pointer is dereferenced
  // unchecked, which relies on widgets::Rect giving its object a RectTransform.
  scroller.content = *items.GetComponent<platform::RectTransform>();
  parts.scroller = &scroller;

  // A child of the view, not of the items, so the grid does not give it a cell and it stays in the
  // middle while the list scrolls. Coming after the items, it is drawn over them.
  platform::Image& ring = widgets::Panel(scene, &view.transform(), "ListLoading", {.size = {130, 130}}, palette::kOrange);
  ring.SetType(platform::Image::Type::Filled);
  ring.SetFillMethod(platform::Image::FillMethod::Radial360);
  ring.SetRaycastTarget(false);
  ring.gameObject().AddComponent<LoadingIcon>().circle = ring;
  ring.gameObject().SetActive(false);
  parts.listLoading = &ring.gameObject();
}

}  // namespace

// The order of creation is the drawing order, so header, tabs, shelf and bag must stay in this
// sequence. Both balance texts have to exist already, as the header reads them while it is built.
StoreScreenParts StoreScreen(platform::Scene& scene, platform::Transform* hud, platform::Text& coinsText,
                             platform::Text& bucksText) {
  StoreScreenParts parts;
  // The dim takes every tap, so nothing behind the store reacts while it is open.
  platform::Image& dim = widgets::Panel(scene, hud, "StoreScreen", widgets::kFill, palette::kDim);
  widgets::ShadePastEdges(scene, dim);
  parts.screen = &dim.gameObject();
  // The negative size insets the card by 60 at the left and right and by 35 at the top and bottom.
  platform::Image& card = widgets::Panel(scene, &dim.transform(), "Card",
                                         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-120, -70}},
                                         palette::kCard);
  Header(scene, &card.transform(), coinsText, bucksText, parts);
  // The row is 104 high and starts right under the header, so it ends at 234 and leaves a gap of
  // 16 above the shelf.
  platform::GameObject& tabs = widgets::Rect(scene, &card.transform(), "StoreTabs",
                                             {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -kHeaderHeight},
                                              .size = {-60, kTabsHeight - 16}, .pivot = {0.5f, 1}});
  auto& row = tabs.AddComponent<platform::HorizontalLayoutGroup>();
  row.SetSpacing(18);
  row.SetChildAlignment(platform::Alignment::MiddleLeft);
  parts.tabs = &tabs;
  Shelf(scene, &card.transform(), parts);
  // Last, so what flies into the bag passes over the shelf.
  parts.bag = &Bag(scene, &card.transform());
  // The factories capture nothing and take the scene and parent as arguments, so they remain
  // usable after this function has returned.
  parts.tab = [](platform::Scene& s, platform::Transform* parent) -> platform::GameObject& { return Tab(s, parent); };
  parts.itemButton = [](platform::Scene& s, platform::Transform* parent) -> platform::GameObject& {
    return ItemButton(s, parent);
  };
  // Hiding the dim hides everything built under it, so the store opens by activating parts.screen
  // alone.
  dim.gameObject().SetActive(false);
  return parts;
}

}  // namespace art
