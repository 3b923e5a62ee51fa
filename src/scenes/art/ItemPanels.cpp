/*
 * Builds a panel with a main button and a sliding list, and returns its parts for the caller to
 * run. Nothing moves here: the four X positions are worked out and handed back, and the main,
 * close and shop buttons come without click handlers. The list starts empty; the itemButton
 * template makes its entries, each wired to its own ActivityButtonController.
 */
#include "scenes/art/ItemPanels.h"

#include "home/ActivityButtonController.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/StoreIcons.h"

namespace art {
namespace {

using widgets::Placement;

constexpr float kMainSide = 170;
constexpr glm::vec2 kItemSize{150, 170};
// The view inside the list is 688 wide, so four entries, 4 * 150 + 3 * 14 = 642, fit without
// scrolling, and five, at 806, do not.
constexpr float kItemGap = 14;
// Right of the AR button, which holds the bottom left corner.
constexpr float kMainX = 190;
constexpr float kListWidth = 960;
// How far past the left edge a panel waits: beyond the band a 21:9 screen leaves beside the shrunk interface.
constexpr float kOutOfView = 460;

// Makes one entry with an empty picture and label and gives its controller references to them. Two
// buttons share the slot: the slot's own selects the item, the lock's leads to the store, and
// whether the lock is active decides which one a tap reaches.
platform::GameObject& ItemButton(platform::Scene& scene, platform::Transform* parent) {
  platform::Image& slot = widgets::Panel(scene, parent, "ItemButton", {.size = kItemSize}, palette::kSlot);
  // The chosen frame lies under the picture; the badge sits in the corner, clear of it.
  platform::Image& chosen = Picture(scene, &slot.transform(), "Chosen", widgets::kFill, ChosenFrame());
  // Picture and label divide the height exactly: the picture takes 10 to 134 from the top, and the
  // label, 30 high and 6 off the bottom, starts at 170 - 36 = 134.
  platform::Image& icon = Picture(scene, &slot.transform(), "Icon",
                                  {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -10},
                                   .size = {124, 124}, .pivot = {0.5f, 1}},
                                  nullptr);
  platform::Text& label = widgets::Label(scene, &slot.transform(), "Label",
                                         {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {0, 6},
                                          .size = {-12, 30}, .pivot = {0.5f, 0}},
                                         "", 24, platform::Alignment::MiddleCenter, palette::kInk);
  // As a child of the frame, the badge shows and hides with it, so selectedLook is enough for
  // both.
  Picture(scene, &chosen.transform(), "InUse",
          {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {10, 10}, .size = {50, 50}, .pivot = {1, 1}},
          CheckBadge());
  auto& button = widgets::MakeButton(slot.gameObject(), SoundType::ButtonClickAcitivity);
  auto& controller = slot.gameObject().AddComponent<ActivityButtonController>();
  controller.iconImageView = icon;
  controller.activityButton = button;
  controller.labelText = label;
  controller.selectedLook = chosen.gameObject();
  // An entry starts as not chosen. The lock, by contrast, is left on as it was made.
  chosen.gameObject().SetActive(false);
  // The lock covers the whole button: a locked item is reached through the shop.
  platform::Image& lock = widgets::Panel(scene, &slot.transform(), "Lock", widgets::kFill, {0.18f, 0.11f, 0.06f, 0.45f});
  Picture(scene, &lock.transform(), "Padlock", {.size = {70, 70}}, LockIcon());
  auto& lockButton = widgets::MakeButton(lock.gameObject(), SoundType::ButtonClickStore, &slot.gameObject());
  controller.lockedButton = lockButton;
  // The handlers hold a Ref and test it rather than keep a plain reference, so a click that finds
  // it empty does nothing.
  platform::Ref<ActivityButtonController> item(controller);
  button.onClick.Subscribe([item] {
    if (item) item->OnClickSelectButton();
  });
  lockButton.onClick.Subscribe([item] {
    if (item) item->OnClickShowStore();
  });
  return slot.gameObject();
}

}  // namespace

// Builds everything in the closed state and leaves the panel hidden until the caller activates it.
// `noun` goes into object names as well as the caption, so changing the wording renames those
// objects too.
ItemPanelParts ItemPanel(platform::Scene& scene, platform::Transform* hud, std::string name, const std::string& noun) {
  ItemPanelParts parts;
  // All four are left edges, as the pivots are at x 0. The main button moves away to -170 - 460 =
  // -630 and the closed list waits at -960 - 460 = -1420; either way the right edge lies 460
  // outside the panel. Open, the list runs from 170 to 1130.
  parts.mainClosedX = kMainX;
  parts.mainOpenX = -kMainSide - kOutOfView;
  parts.listOpenX = kMainX - 20;
  parts.listClosedX = -kListWidth - kOutOfView;
  platform::GameObject& panel = widgets::Rect(scene, hud, std::move(name),
                                              {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {0, 24},
                                               .size = {0, 240}, .pivot = {0.5f, 0}});
  parts.panel = &panel;

  platform::Image& main = widgets::Panel(scene, &panel.transform(), noun + "Button",
                                         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {kMainX, 6},
                                          .size = {kMainSide, kMainSide}, .pivot = {0, 0}},
                                         palette::kCard);
  // Takes the place of the panel's own sprite and makes the square button round.
  main.SetSprite(Disc());
  parts.mainButtonRect = main.GetComponent<platform::RectTransform>();
  // Has no sprite until the caller sets one through mainIcon.
  parts.mainIcon = &Picture(scene, &main.transform(), "InUse", {.position = {0, 10}, .size = {124, 124}}, nullptr);
  platform::Image& chip = widgets::Panel(scene, &main.transform(), "Change",
                                         {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, -14},
                                          .size = {150, 46}, .pivot = {0.5f, 0}},
                                         palette::kOrange);
  // The chip lies over the button's lower edge, so it must not catch the taps meant for the
  // button.
  chip.SetRaycastTarget(false);
  widgets::Label(scene, &chip.transform(), "Caption", widgets::kFill, noun, 28);
  parts.mainButton = &widgets::MakeButton(main.gameObject(), SoundType::ButtonClickNext);

  // Placed at listClosedX, just as the main button stands at mainClosedX, so the panel first
  // appears closed.
  platform::Image& list = widgets::Panel(scene, &panel.transform(), noun + "List",
                                         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {parts.listClosedX, 0},
                                          .size = {kListWidth, 220}, .pivot = {0, 0}},
                                         palette::kCard);
  parts.listRect = list.GetComponent<platform::RectTransform>();
  parts.close = &widgets::TextButton(scene, &list.transform(), "Close" + noun,
                                     {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {16, 0},
                                      .size = {80, 80}, .pivot = {0, 0.5f}},
                                     "X", palette::kRed, SoundType::ButtonClickClose);
  parts.shop = &widgets::TextButton(scene, &list.transform(), "Shop" + noun,
                                    {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {-16, 0},
                                     .size = {120, 180}, .pivot = {1, 0.5f}},
                                    "", palette::kGreen, SoundType::ButtonClickStore);
  // The bag spans 30 to 110 from the top of the 180 high button. That leaves the caption a strip
  // of 56 between its margins of 112 and 12.
  Picture(scene, &parts.shop->transform(), "Bag", {.position = {0, 20}, .size = {80, 80}}, ShopBagIcon());
  if (auto* caption = parts.shop->gameObject().GetComponentInChildren<platform::Text>()) {
    caption->SetText("Shop");
    caption->SetFontSize(32);
    caption->SetAlignment(platform::Alignment::LowerCenter);
    // The caption keeps to the strip below the bag, so a larger text size shrinks it there rather than over the bag.
    caption->SetMargins({4, 112, 4, 12});
  }
  // The items scroll sideways between the two buttons when there are more than fit.
  platform::GameObject& view = widgets::Rect(scene, &list.transform(), noun + "Items",
                                             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {16 + 80 + 20, 0},
                                              .size = {-(16 + 80 + 20) - (16 + 120 + 20), -24}, .pivot = {0, 0.5f}});
  // Clips the entries, so that scrolled ones do not run over the close and shop buttons. The
  // view's negative width takes 116 off the list on the left and 156 on the right: 960 - 272 =
  // 688.
  view.AddComponent<platform::RectMask>();
  // A clear backing, so a drag between the items still reaches the scroller.
  widgets::Panel(scene, &view.transform(), "Backing", widgets::kFill, glm::vec4(0.0f));
  // Pinned to the view's left edge with no width yet; with the pivot at x 0, whatever width it
  // gets extends to the right.
  platform::GameObject& grid = widgets::Rect(scene, &view.transform(), "Grid",
                                             {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {0, 0},
                                              .pivot = {0, 0.5f}});
  auto& row = grid.AddComponent<platform::HorizontalLayoutGroup>();
  row.SetSpacing(kItemGap);
  row.SetChildAlignment(platform::Alignment::MiddleLeft);
  parts.grid = grid.GetComponent<platform::RectTransform>();
  parts.scroller = &view.AddComponent<platform::ScrollRect>();
  // The scroller sits on the view and moves the grid inside it, so entries belong under the grid;
  // placed under the view they would not scroll.
  parts.scroller->content = *parts.grid;
  parts.scroller->axis = platform::ScrollRect::Axis::Horizontal;
  // The lambda captures nothing, so the template stays usable after this function has returned.
  parts.itemButton = [](platform::Scene& s, platform::Transform* parent) -> platform::GameObject& {
    return ItemButton(s, parent);
  };
  panel.SetActive(false);
  return parts;
}

}  // namespace art
