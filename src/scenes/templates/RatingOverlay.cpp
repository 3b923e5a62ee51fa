/*
 * Builds the rating prompt on a canvas of its own and connects its buttons to the view component.
 * The view sits on the canvas, which stays active, while the blocker holding the card starts
 * hidden and is given to the view as its panel. A tapped star passes its number, counted from 1 at
 * the left, to the view; the button below the stars reports that the player declined for now.
 */
#include "scenes/templates/RatingOverlay.h"

#include "platform/rating/RatingPrompt.h"
#include "scenes/Palette.h"
#include "scenes/Widgets.h"
#include "scenes/art/Icons.h"
#include "shell/RatingPromptView.h"

#include <string>

namespace templates {
namespace {

using palette::kDim;
using palette::kCard;
using palette::kInk;
using palette::kOrange;

// Above the scene's canvas and the alerts on it, below the advert overlay (100).
constexpr int kOverlaySortingOrder = 50;


constexpr float kStarSize = 130;
constexpr float kStarGap = 30;

void AddStars(platform::Scene& scene, platform::Transform& card, const platform::Ref<RatingPromptView>& view) {
  constexpr int count = platform::RatingPrompt::kMaxStars;
  // The row is centred on the card: it spans count - 1 steps of 130 + 30 = 160, and the first star
  // stands half of that to the left. With five stars, for example, the centres would be at -320,
  // -160, 0, 160 and 320.
  const float firstX = -(count - 1) * (kStarSize + kStarGap) / 2;
  for (int stars = 1; stars <= count; ++stars) {
    const float x = firstX + static_cast<float>(stars - 1) * (kStarSize + kStarGap);
    platform::Button& star = widgets::TextButton(scene, &card, "Star" + std::to_string(stars),
                                                 {.position = {x, -40}, .size = {kStarSize, kStarSize}}, "", glm::vec4(1),
                                                 SoundType::ButtonClickOk);
    // The star is the button; its white tint keeps the picture's own gold.
    star.GetComponent<platform::Image>()->SetSprite(art::StarIcon());
    // `stars` is copied, so each button keeps its own number after the loop moves on, and the Ref
    // is tested before the call.
    star.onClick.Subscribe([view, stars] {
      if (view) view->OnClickStar(stars);
    });
  }
}

}  // namespace

platform::GameObject& RatingOverlay(platform::Scene& scene) {
  platform::GameObject& canvas = widgets::Canvas(scene, "RatingOverlayCanvas", kOverlaySortingOrder);
  auto& view = canvas.AddComponent<RatingPromptView>();
  const platform::Ref<RatingPromptView> viewRef(view);
  // The blocker takes every tap, so nothing behind the prompt reacts while it is up.
  platform::Image& blocker = widgets::Panel(scene, &canvas.transform(), "RatingPrompt", widgets::kFill, kDim);
  view.panel = blocker.gameObject();

  platform::Image& card = widgets::Panel(scene, &blocker.transform(), "RatingCard", {.size = {1100, 620}}, kCard);
  widgets::Label(scene, &card.transform(), "RatingTitle",
                 {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -70}, .size = {-120, 100}},
                 "Enjoying Woofden?", 60, platform::Alignment::MiddleCenter, kInk);
  widgets::Label(scene, &card.transform(), "RatingText", {.position = {0, 120}, .size = {960, 90}},
                 "Tell us how your puppy's home feels: tap a star.", 40, platform::Alignment::MiddleCenter, kInk);
  AddStars(scene, card.transform(), viewRef);

  platform::Button& notNow = widgets::TextButton(
      scene, &card.transform(), "NotNowButton",
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 90}, .size = {320, 110}}, "Not now", kOrange,
      SoundType::ButtonClickNo);
  notNow.onClick.Subscribe([viewRef] {
    if (viewRef) viewRef->OnClickNotNow();
  });
  blocker.gameObject().SetActive(false);
  return canvas;
}

}  // namespace templates
