#include "scenes/templates/LoadingPanel.h"

#include "platform/anim/Animator.h"
#include "scenes/Widgets.h"
#include "startup/LoadingIcon.h"
#include "startup/LoadingModule.h"

#include <array>

namespace templates {
namespace {

constexpr glm::vec4 kBackdrop{0.20f, 0.13f, 0.08f, 1.0f};

// The figures' coats, in the order of the loading line's colours.
constexpr std::array<glm::vec4, 4> kCoats = {glm::vec4{0.96f, 0.90f, 0.78f, 1}, glm::vec4{0.78f, 0.48f, 0.15f, 1},
                                             glm::vec4{0.46f, 0.71f, 0.40f, 1}, glm::vec4{0.78f, 0.55f, 0.21f, 1}};

const std::vector<std::string>& Tips() {
  static const std::vector<std::string> tips = {
      "Tip: double tap your puppy to give it a pat.",
      "Tip: a full food bar fills faster with the tastier foods from the store.",
      "Tip: leave your puppy asleep in bed and its sleep bar keeps filling while you are away.",
      "Tip: flick the ball, stick or frisbee and your puppy will fetch it.",
      "Tip: every bar drains over six hours, so look in a few times a day.",
      "Tip: come back every day for a daily reward of coins and gems.",
      "Tip: a happy puppy with every bar full earns you a reward.",
      "Tip: gems buy the fanciest beds, bathtubs and toys in the store.",
  };
  return tips;
}

platform::GameObject& Figure(platform::Scene& scene, platform::Transform* parent, int index) {
  platform::Image& body = widgets::Panel(scene, parent, "Dog" + std::to_string(index + 1),
                                         {.position = {0, 120}, .size = {260, 180}}, kCoats[index]);
  auto& animator = body.gameObject().AddComponent<platform::Animator>();
  animator.AddState({.name = "Walk", .length = 0.8f, .loop = true, .pose = nullptr});
  body.gameObject().SetActive(false);
  return body.gameObject();
}

}  // namespace

platform::GameObject& LoadingPanel(platform::Scene& scene, platform::Transform* parent) {
  platform::Image& backdrop = widgets::Panel(scene, parent, "LoadingScreen", widgets::kFill, kBackdrop);
  platform::GameObject& panel = backdrop.gameObject();
  auto& module = panel.AddComponent<LoadingModule>();
  for (int k = 0; k < 4; ++k) module.Dogs.emplace_back(Figure(scene, &panel.transform(), k));
  module.LoadingText = widgets::Label(scene, &panel.transform(), "LoadingText",
                                      {.position = {0, -60}, .size = {700, 90}}, "Loading", 64,
                                      platform::Alignment::MiddleLeft);
  platform::Text& tip = widgets::Label(scene, &panel.transform(), "SuggestionText",
                                       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {0, 120},
                                        .size = {-300, 120}},
                                       "", 40);
  tip.SetAutoSize(true);
  tip.SetAutoSizeRange(24, 40);
  module.suggestionText = tip;
  module.suggestionTexts = Tips();

  platform::Image& ring = widgets::Panel(scene, &panel.transform(), "LoadingRing",
                                         {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .position = {-140, 140},
                                          .size = {120, 120}},
                                         glm::vec4{1.0f, 0.92f, 0.78f, 1.0f});
  ring.SetType(platform::Image::Type::Filled);
  ring.SetFillMethod(platform::Image::FillMethod::Radial360);
  ring.SetRaycastTarget(false);
  ring.gameObject().AddComponent<LoadingIcon>().circle = ring;
  return panel;
}

}  // namespace templates
