/*
 * Builds the food card at the foot of the home's interface and the templates for what goes on it.
 * FoodPanel lays out the card, its title, the page holder, the arrows and the shop tab, and
 * returns pointers to the parts the caller drives. It makes no pages or food buttons itself: they
 * come from the two templates, pages going under parts.pages and buttons directly under a page.
 * EmptyHint relies on that nesting, as it looks one level below the holder to decide whether the
 * hint shows.
 */
#include "scenes/art/FoodPanel.h"

#include "home/FoodInventoryButtonController.h"
#include "home/GameController.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/StoreIcons.h"

namespace art {
namespace {

using widgets::Placement;

constexpr glm::vec2 kButtonSize{112, 150};
constexpr float kButtonGap = 10;
constexpr int kPerPage = 9;
// Nine buttons and eight gaps: 9 * 112 + 8 * 10 = 1088. The card's width is worked out from this,
// so it follows a change of count, size or gap.
const float kPagesWidth = kPerPage * kButtonSize.x + (kPerPage - 1) * kButtonGap;

// Shows its hint while no page holds a food button.
class EmptyHint : public platform::Component {
 public:
  platform::Ref<platform::GameObject> pages;
  platform::Ref<platform::GameObject> hint;

 protected:
  // Runs after the frame's ordinary updates, so food buttons they added are already counted.
  // Checking here spares the code that fills the pages from having to tell the hint.
  void LateUpdate() override {
    platform::GameObject* shown = hint.get();
    const platform::GameObject* holder = pages.get();
    if (shown == nullptr || holder == nullptr) return;
    bool any = false;
    // Stops at the first page with a child. Bare pages do not count, so the hint shows with empty
    // pages as it does with none.
    for (int k = 0; k < holder->transform().childCount() && !any; ++k)
      any = holder->transform().GetChild(k)->childCount() > 0;
    // The hint is in the wrong state exactly when its active flag equals `any`, so SetActive is
    // called on a change and not on every frame.
    if (shown->activeSelf() == any) shown->SetActive(!any);
  }
};

// `left` mirrors the anchor, the pivot and the offset together, which puts either arrow 18 in from
// its own edge of the card.
platform::Button& Arrow(platform::Scene& scene, platform::Transform* parent, std::string name, bool left) {
  platform::Image& face = widgets::Panel(scene, parent, std::move(name),
                                         {.anchorMin = {left ? 0.0f : 1.0f, 0.5f}, .anchorMax = {left ? 0.0f : 1.0f, 0.5f},
                                          .position = {left ? 18.0f : -18.0f, -14}, .size = {64, 110},
                                          .pivot = {left ? 0.0f : 1.0f, 0.5f}},
                                         palette::kOrange);
  Picture(scene, &face.transform(), "Arrow", {.size = {44, 44}}, left ? ArrowLeftIcon() : ArrowRightIcon());
  return widgets::MakeButton(face.gameObject(), SoundType::ButtonClickNext);
}

platform::GameObject& Page(platform::Scene& scene, platform::Transform* parent) {
  platform::GameObject& page = widgets::Rect(scene, parent, "FoodPage", widgets::kFill);
  // Nothing here stops the row at kPerPage: whoever fills the page has to, or the row outgrows its
  // width. Aligned left, a part-filled page starts where a full one does.
  auto& row = page.AddComponent<platform::HorizontalLayoutGroup>();
  row.SetSpacing(kButtonGap);
  row.SetChildAlignment(platform::Alignment::MiddleLeft);
  return page;
}

platform::GameObject& FoodButton(platform::Scene& scene, platform::Transform* parent) {
  platform::Image& slot = widgets::Panel(scene, parent, "FoodButton", {.size = kButtonSize}, palette::kSlot);
  platform::Image& icon = Picture(scene, &slot.transform(), "Icon",
                                  {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -10},
                                   .size = {100, 100}, .pivot = {0.5f, 1}},
                                  nullptr);
  // The icon covers 40 to 140 of the slot's height and the badge 8 to 48, so they overlap by 8.
  // The badge is made after the icon so that it is drawn on top.
  platform::Image& badge = widgets::Panel(scene, &slot.transform(), "CountBadge",
                                          {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 8},
                                           .size = {76, 40}, .pivot = {0.5f, 0}},
                                          palette::kOrange);
  badge.SetRaycastTarget(false);
  platform::Text& count = widgets::Label(scene, &badge.transform(), "Count", widgets::kFill, "0", 30);
  auto& button = widgets::MakeButton(slot.gameObject(), SoundType::ActivityFoodOnTable);
  auto& controller = slot.gameObject().AddComponent<FoodInventoryButtonController>();
  controller.icon = icon;
  controller.foodCountText = count;
  controller.consumeFoodButton = button;
  // The click handler holds a Ref, so a click that comes after the controller is gone does
  // nothing.
  platform::Ref<FoodInventoryButtonController> food(controller);
  button.onClick.Subscribe([food] {
    if (food) food->ConsumeFood();
  });
  return slot.gameObject();
}

}  // namespace

FoodPanelParts FoodPanel(platform::Scene& scene, platform::Transform* hud) {
  FoodPanelParts parts;
  // Either side keeps room for an arrow: 18 from the edge, 64 wide and 24 to the pages, so 1088 +
  // 2 * 106 = 1300. FoodItems repeats the 106 as its left offset, so the two sums must change
  // together.
  const float width = kPagesWidth + 2 * (64 + 24 + 18);
  // The height comes from GameController, so the card is built exactly where the controller counts
  // it as hidden.
  platform::Image& card = widgets::Panel(scene, hud, "Panel_FoodInventory",
                                         {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                          .position = {0, GameController::kFoodPanelHiddenY}, .size = {width, 206}, .pivot = {0.5f, 0}},
                                         palette::kCard);
  parts.panel = card.GetComponent<platform::RectTransform>();
  platform::Image& tab = widgets::Panel(scene, &card.transform(), "TitleTab",
                                        {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {40, 34},
                                         .size = {220, 64}, .pivot = {0, 1}},
                                        palette::kOrange);
  tab.SetRaycastTarget(false);
  widgets::Label(scene, &tab.transform(), "Title", widgets::kFill, "Food", 36);

  platform::GameObject& pages = widgets::Rect(scene, &card.transform(), "FoodItems",
                                              {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                               .position = {18 + 64 + 24, -10}, .size = {kPagesWidth, kButtonSize.y},
                                               .pivot = {0, 0.5f}});
  parts.pages = &pages.transform();
  platform::Text& hint = widgets::Label(scene, &pages.transform(), "EmptyHint", widgets::kFill,
                                        "No food left. Buy some in the shop!", 36, platform::Alignment::MiddleCenter,
                                        palette::kInk);
  // Sits on the card and not on the hint: a component on the hidden hint would get no updates and
  // could not bring it back.
  auto& watcher = card.gameObject().AddComponent<EmptyHint>();
  watcher.hint = hint.gameObject();
  // The pages are made under their own holder, so the hint is never taken for one.
  platform::GameObject& holder = widgets::Rect(scene, &pages.transform(), "Pages", widgets::kFill);
  watcher.pages = holder;
  // The caller gets the same holder that the watcher counts, so a page added through parts.pages
  // clears the hint once it has a button.
  parts.pages = &holder.transform();

  platform::GameObject& arrows = widgets::Rect(scene, &card.transform(), "Panel_FoodNextPrevious", widgets::kFill);
  parts.pageButtons = &arrows;
  parts.previous = &Arrow(scene, &arrows.transform(), "PreviousFood", true);
  parts.next = &Arrow(scene, &arrows.transform(), "NextFood", false);
  // The arrows start hidden one by one while their shared panel stays on, so either can be shown
  // without the other.
  parts.previous->gameObject().SetActive(false);
  parts.next->gameObject().SetActive(false);
  // The way to the shop is a tab on the card's top edge, opposite the title, so the card stays narrow.
  parts.shop = &widgets::TextButton(scene, &card.transform(), "FoodShop",
                                    {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-40, 44},
                                     .size = {210, 80}, .pivot = {1, 1}},
                                    "Shop", palette::kGreen, SoundType::ButtonClickStore);
  Picture(scene, &parts.shop->transform(), "Bag",
          {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {12, 0}, .size = {64, 64}, .pivot = {0, 0.5f}},
          ShopBagIcon());
  if (auto* caption = parts.shop->gameObject().GetComponentInChildren<platform::Text>()) {
    caption->SetFontSize(38);
    caption->SetMargins({70, 0, 0, 0});
  }
  parts.page = [](platform::Scene& s, platform::Transform* parent) -> platform::GameObject& { return Page(s, parent); };
  parts.foodButton = [](platform::Scene& s, platform::Transform* parent) -> platform::GameObject& {
    return FoodButton(s, parent);
  };
  return parts;
}

}  // namespace art
