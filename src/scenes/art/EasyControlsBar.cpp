/*
 * Builds a row of gesture buttons and a separate power meter, and hands back pointers so the
 * caller can drive them. EasyControlsBar makes a pill per look, in order, and GestureButton puts
 * the button, its caption and its key badge in that pill. The bar and the meter are siblings of
 * `drawnBefore`, so both can be moved to just under it once they are built. Nothing here updates
 * them later: the meter starts empty and hidden.
 */
#include "scenes/art/EasyControlsBar.h"

#include "platform/ui/Alignment.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "scenes/Palette.h"

namespace art {
namespace {

using widgets::Placement;

constexpr glm::vec2 kButton{256, 96};
constexpr float kGap = 14;
constexpr float kPad = 10;
constexpr glm::vec2 kMeter{420, 34};
constexpr glm::vec4 kKeyBadge{1.0f, 0.96f, 0.88f, 0.92f};
constexpr glm::vec4 kMeterFill{1.0f, 0.80f, 0.22f, 1.0f};

platform::Button& GestureButton(platform::Scene& scene, platform::Transform& slot, const EasyButtonLook& look) {
  platform::Image& face = widgets::Panel(scene, &slot, look.name, {.size = kButton}, palette::kOrange);
  // A word of a key ("Space") gets a wider badge, and the name gives it the room.
  const float badge = look.key.size() > 1 ? 96.0f : 56.0f;
  // The caption stops 6 short of the badge at either badge width. With a centred pivot, a 56 badge
  // gives an offset of -28 and a width of 256 - 92 = 164, so the caption runs from 18 to 182 and
  // the badge from 188 to 244. A 96 badge gives 18 to 142 beside 148 to 244.
  platform::Text& caption = widgets::Label(scene, &face.transform(), "Caption",
                                           {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                            .position = {-(badge + 12) / 2 + 6, 0}, .size = {-(badge + 36), 0}},
                                           look.caption, 38);
  // A longer name beside a wide badge ("Throw" beside "Space") shrinks rather than runs into the badge.
  caption.SetAutoSize(true);
  caption.SetAutoSizeRange(24, 38);
  platform::Image& key = widgets::Panel(scene, &face.transform(), "Key",
                                        {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .position = {-12, 0},
                                         .size = {badge, 56}, .pivot = {1, 0.5f}},
                                        kKeyBadge);
  key.SetRaycastTarget(false);
  platform::Text& keyName = widgets::Label(scene, &key.transform(), "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                            .size = {-10, 0}}, look.key, look.key.size() > 1 ? 26 : 32,
                                            platform::Alignment::MiddleCenter, palette::kInk);
  keyName.SetAutoSize(true);
  // The upper limit repeats the size passed to Label, so a long key name can shrink to 16 but
  // never outgrows its starting size.
  keyName.SetAutoSizeRange(16, look.key.size() > 1 ? 26 : 32);
  platform::Button& button = widgets::MakeButton(face.gameObject(), SoundType::ButtonClickNext);
  widgets::HoverLook(button);
  return button;
}

}  // namespace

EasyBarParts EasyControlsBar(platform::Scene& scene, platform::GameObject& drawnBefore, const Placement& at,
                             const std::vector<EasyButtonLook>& looks) {
  EasyBarParts parts;
  platform::Transform& parent = *drawnBefore.transform().parent();
  const float count = static_cast<float>(looks.size());
  const glm::vec2 slot = kButton + glm::vec2(2 * kPad);
  Placement placed = at;
  // Replaces the size in `at` but keeps its anchors, position and pivot. A slot is 276 by 116, so
  // three looks give 3 * 276 + 2 * 14 = 856 wide.
  placed.size = {count * slot.x + (count - 1) * kGap, slot.y};
  platform::GameObject& bar = widgets::Rect(scene, &parent, "EasyControls", placed);
  auto& row = bar.AddComponent<platform::HorizontalLayoutGroup>();
  row.SetSpacing(kGap);
  row.SetChildAlignment(platform::Alignment::MiddleCenter);
  for (const EasyButtonLook& look : looks) {
    platform::Image& pill = widgets::Panel(scene, &bar.transform(), look.name + "Slot", {.size = slot}, palette::kPill);
    pill.SetRaycastTarget(false);
    // Pushed in step, so slots[k] and buttons[k] both belong to looks[k].
    parts.slots.push_back(&pill.gameObject());
    parts.buttons.push_back(&GestureButton(scene, pill.transform(), look));
  }
  parts.bar = &bar;

  // Hung from the bar's parent, since inside the bar the layout group would line the meter up with
  // the buttons.
  platform::Image& meter = widgets::Panel(scene, &parent, "ThrowPower",
                                          {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 470},
                                           .size = kMeter, .pivot = {0.5f, 0}},
                                          palette::kTrack);
  meter.SetRaycastTarget(false);
  platform::Image& fill = widgets::Panel(scene, &meter.transform(), "Fill",
                                         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-8, -8}}, kMeterFill);
  fill.SetRaycastTarget(false);
  fill.SetType(platform::Image::Type::Filled);
  fill.SetFillMethod(platform::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetFillAmount(0);
  // Beside the meter, not over it: on a wide screen the space over the waiting toy is short, and the bar
  // of buttons is just above it.
  platform::Text& caption = widgets::Label(scene, &meter.transform(), "Caption",
                                           {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {-12, 0},
                                            .size = {170, 44}, .pivot = {1, 0.5f}},
                                           "Power", 30, platform::Alignment::MiddleRight);
  caption.SetAutoSize(true);
  caption.SetAutoSizeRange(20, 30);
  meter.gameObject().SetActive(false);
  parts.meter = &meter.gameObject();
  parts.meterFill = &fill;
  // Read before anything moves. If `drawnBefore` sits at 3, the bar takes 3 and pushes it to 4,
  // then the meter takes 4 and pushes it to 5.
  const int index = drawnBefore.transform().GetSiblingIndex();
  bar.transform().SetSiblingIndex(index);
  meter.transform().SetSiblingIndex(index + 1);
  return parts;
}

}  // namespace art
