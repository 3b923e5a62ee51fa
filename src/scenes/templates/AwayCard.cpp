/*
 * Builds the card shown after time away: a title, five activity rings comparing then and now,
 * lines of text, a mood face and an OK button. AwayCard makes the frame and Rings fills in the
 * middle, both placing text with LineStack, which counts down from the card's top edge. Every part
 * that changes is stored in the AwayCardController, along with the HUD's own rings. The card is
 * returned hidden.
 */
#include "scenes/templates/AwayCard.h"

#include "platform/engine/Ref.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/HudPieces.h"
#include "scenes/art/Icons.h"
#include "scenes/art/Moods.h"

#include <array>

namespace templates {
namespace {

using widgets::Placement;

constexpr glm::vec2 kCardSize{1500, 820};
constexpr float kRingSide = 150;
// Five rings at this pitch have their centres from -540 to 540 and reach 615 with their radius,
// inside the card's half width of 750.
constexpr float kRingPitch = 270;
constexpr float kRingsY = -250;
// Between one line's box and the next: at the largest text size a line fills its box, and boxes that meet
// read as one crowded block.
constexpr float kLineGap = 6;

// Lines one under another from `top` down, each box as tall as its text needs, with a gap between boxes.
struct LineStack {
  float top;
  // The centre of the next line of that size.
  float Next(float size) {
    // Has to match the box height that Line gives its label. From a top of -18, size 58 makes a
    // box 87 high centred at -61.5, and the next box starts at -111.
    const float height = size * 1.5f;
    const float centre = top - height / 2;
    top -= height + kLineGap;
    return centre;
  }
};

struct RingLook {
  const char* name;
  art::PictureRef icon;
};

platform::Text& Line(platform::Scene& scene, platform::Transform* card, const char* name, float y, float size,
                     float width = kCardSize.x - 120, float x = 0) {
  platform::Text& text = widgets::Label(scene, card, name,
                                        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y},
                                         .size = {width, size * 1.5f}},
                                        "", size, platform::Alignment::MiddleCenter, palette::kInk);
  // Text too long for its box shrinks to as little as 60% of the asked size.
  text.SetAutoSize(true);
  text.SetAutoSizeRange(size * 0.6f, size);
  text.SetRaycastTarget(false);
  return text;
}

platform::Image& Ring(platform::Scene& scene, platform::Transform* face, const char* name, const Placement& at,
                      glm::vec4 colour) {
  platform::Image& ring = widgets::Panel(scene, face, name, at, colour);
  ring.SetType(platform::Image::Type::Filled);
  ring.SetFillMethod(platform::Image::FillMethod::Radial360);
  ring.SetFillOrigin(2);
  // Empty until the controller gives it a value.
  ring.SetFillAmount(0);
  ring.SetRaycastTarget(false);
  return ring;
}

void Rings(platform::Scene& scene, platform::Transform* card, AwayCardController& controller,
           const art::HudParts& hud) {
  // The order is shared: the same index picks the HUD's activity and the controller's rings and
  // numbers, so moving an entry here alone would pair an icon with another activity's values.
  const std::array<RingLook, 5> looks{{{"Food", art::FoodBowlIcon()},
                                       {"Sleep", art::BedIcon()},
                                       {"Bath", art::BathIcon()},
                                       {"Toilet", art::ToiletIcon()},
                                       {"Play", art::BallIcon()}}};
  for (std::size_t k = 0; k < looks.size(); ++k) {
    const float x = (static_cast<float>(k) - 2) * kRingPitch;
    platform::Image& face = widgets::Panel(scene, card, std::string("Away") + looks[k].name,
                                           {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, kRingsY},
                                            .size = {kRingSide, kRingSide}},
                                           palette::kSlot);
    face.SetSprite(art::Disc());
    face.SetRaycastTarget(false);
    platform::Image& track = widgets::Panel(scene, &face.transform(), "RingTrack", widgets::kFill, palette::kTrack);
    track.SetType(platform::Image::Type::Filled);
    track.SetFillMethod(platform::Image::FillMethod::Radial360);
    track.SetRaycastTarget(false);
    controller.rings[k] = Ring(scene, &face.transform(), "NowRing", widgets::kFill, {1, 1, 1, 1});
    // Inside the ring of now, fainter: where the bar stood when the player left.
    controller.thenRings[k] = Ring(scene, &face.transform(), "ThenRing",
                                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-56, -56}}, {1, 1, 1, 0.5f});
    // The pieces nest inside the 150 face: the ring of then is 94 across and the icon 66.
    art::Picture(scene, &face.transform(), "Icon", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-84, -84}},
                 looks[k].icon);
    // An activity without a ring on the HUD leaves its handle unset.
    if (hud.activities[k].ring != nullptr) controller.homeRings[k] = *hud.activities[k].ring;
    // Starts at the ring's lower edge, -325, and after sizes 28, 32 and 26 ends at -472. AwayCard
    // works out the same figure for the lines below, so a change of label size has to be made in
    // both places.
    LineStack labels{kRingsY - kRingSide / 2};
    Line(scene, card, "Activity", labels.Next(28), 28, kRingPitch - 20, x).SetText(looks[k].name);
    controller.numbers[k] = Line(scene, card, "Now", labels.Next(32), 32, kRingPitch - 20, x);
    controller.thenNumbers[k] = Line(scene, card, "Then", labels.Next(26), 26, kRingPitch - 20, x);
  }
}

}  // namespace

AwayCardController& AwayCard(platform::Scene& scene, platform::Transform* parent, const art::HudParts& hud) {
  platform::GameObject& root = widgets::Rect(scene, parent, "AwayCard", widgets::kFill);
  // On the root, which stays active; only the dim below it is switched off.
  auto& controller = root.AddComponent<AwayCardController>();
  // The dim takes every tap, so nothing behind the card reacts while it is up.
  platform::Image& dim = widgets::Panel(scene, &root.transform(), "AwayPanel", widgets::kFill, palette::kDim);
  platform::Image& card = widgets::Panel(scene, &dim.transform(), "AwayCardFace", {.size = kCardSize}, palette::kCard);
  platform::Transform* face = &card.transform();
  LineStack head{-18};
  Line(scene, face, "Title", head.Next(58), 58).SetText(AwayReport::kTitle);
  controller.goneText = Line(scene, face, "Gone", head.Next(38), 38);
  Rings(scene, face, controller, hud);
  // Under the rings' three lines of labels.
  LineStack lines{kRingsY - kRingSide / 2 - (28 + 32 + 26) * 1.5f - 3 * kLineGap};
  // From -472 the four rows run down to -679, and the OK button's top edge is at -700, so there is
  // little room for another row.
  controller.idleText = Line(scene, face, "Idle", lines.Next(30), 30);
  controller.rewardsText = Line(scene, face, "Rewards", lines.Next(30), 30);
  // Kept in a variable because each call to Next moves the stack down, and the face and its text
  // share one row.
  const float moodY = lines.Next(32);
  platform::Image& mood = art::Picture(scene, face, "Mood",
                                       {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {-420, moodY},
                                        .size = {56, 56}},
                                       art::HappyFace());
  controller.moodIcon = mood;
  // A width of 760 puts the box's left edge at -380, just clear of the face, which ends at -392.
  controller.moodText = Line(scene, face, "MoodLine", moodY, 32, 760);
  controller.needText = Line(scene, face, "Need", lines.Next(34), 34);
  controller.paintMood = [](platform::Image& icon, const std::string& feeling) {
    // Any feeling other than "loved" or "sad" gets the happy face.
    icon.SetSprite(feeling == "loved" ? art::LoveFace() : feeling == "sad" ? art::SadFace() : art::HappyFace());
  };

  platform::Button& ok = widgets::TextButton(
      scene, face, "AwayOk",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 70}, .size = {300, 100}}, "OK",
      palette::kGreen, SoundType::ButtonClickOk);
  widgets::HoverLook(ok);
  // A weak handle, so a click after the controller is gone does nothing.
  const platform::Ref<AwayCardController> ref(controller);
  ok.onClick.Subscribe([ref] {
    if (AwayCardController* away = ref.get()) away->OnClickOk();
  });

  controller.panel = dim.gameObject();
  controller.card = *card.GetComponent<platform::RectTransform>();
  // Hidden last, once the controller has its handles to the panel and the card.
  dim.gameObject().SetActive(false);
  return controller;
}

}  // namespace templates
