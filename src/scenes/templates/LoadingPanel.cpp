#include "scenes/templates/LoadingPanel.h"

#include "platform/anim/Animator.h"
#include "scenes/Widgets.h"
#include "startup/LoadingIcon.h"
#include "startup/LoadingModule.h"

#include <array>
#include <cmath>
#include <vector>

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

constexpr glm::vec4 kInk{0.20f, 0.12f, 0.07f, 1.0f};
constexpr float kPi = 3.14159265f;

glm::vec4 Shade(glm::vec4 colour, float factor) { return {colour.r * factor, colour.g * factor, colour.b * factor, 1}; }

platform::Transform& Part(platform::Scene& scene, platform::Transform& figure, const char* name, glm::vec2 at,
                          glm::vec2 size, glm::vec4 colour) {
  platform::Image& part = widgets::Panel(scene, &figure, name, {.position = at, .size = size}, colour);
  part.SetRaycastTarget(false);
  return part.transform();
}

// A puppy seen from the side, made of rounded shapes; its walk swings the
// legs in pairs and bobs the body, a little more than twice a second.
platform::GameObject& Figure(platform::Scene& scene, platform::Transform* parent, int index) {
  // The head reaches further forward (to 210) than the tail back (to -163): the figure stands off its body's
  // middle so that the whole dog, not its body, is centred on the screen.
  platform::GameObject& figure =
      widgets::Rect(scene, parent, "Dog" + std::to_string(index + 1), {.position = {-23.5f, 150}, .size = {400, 260}});
  platform::Transform& root = figure.transform();
  const glm::vec4 coat = kCoats[static_cast<std::size_t>(index)];
  const glm::vec4 dark = Shade(coat, 0.72f);
  Part(scene, root, "Tail", {-150, 55}, {26, 80}, dark);
  std::vector<platform::Ref<platform::Transform>> legs;
  for (float x : {-95.0f, -50.0f, 60.0f, 105.0f}) legs.emplace_back(Part(scene, root, "Leg", {x, -70}, {30, 90}, dark));
  platform::Ref<platform::Transform> body = Part(scene, root, "Body", {0, 0}, {270, 120}, coat);
  platform::Ref<platform::Transform> head = Part(scene, root, "Head", {145, 60}, {130, 115}, coat);
  platform::Transform& headTransform = *head;
  Part(scene, headTransform, "Ear", {-35, 10}, {42, 78}, dark);
  Part(scene, headTransform, "Eye", {10, 18}, {18, 18}, kInk);
  Part(scene, headTransform, "Nose", {54, -12}, {22, 18}, kInk);

  auto& animator = figure.AddComponent<platform::Animator>();
  animator.AddState({.name = "Walk", .length = 0.45f, .loop = true, .pose = [legs, body, head](float t) {
    const float swing = 14.0f * std::sin(2.0f * kPi * t);
    const float bob = 5.0f * std::abs(std::sin(2.0f * kPi * t));
    for (std::size_t leg = 0; leg < legs.size(); ++leg) {
      // Diagonal pairs move together, as a trotting dog's legs do.
      const float direction = (leg == 0 || leg == 3) ? 1.0f : -1.0f;
      if (auto* transform = legs[leg].get()) transform->SetLocalPosition({direction * swing, 0, 0});
    }
    if (auto* transform = body.get()) transform->SetLocalPosition({0, bob, 0});
    if (auto* transform = head.get()) transform->SetLocalPosition({0, bob, 0});
  }});
  figure.SetActive(false);
  return figure;
}

}  // namespace

platform::GameObject& LoadingPanel(platform::Scene& scene, platform::Transform* parent) {
  platform::Image& backdrop = widgets::Panel(scene, parent, "LoadingScreen", widgets::kFill, kBackdrop);
  platform::GameObject& panel = backdrop.gameObject();
  auto& module = panel.AddComponent<LoadingModule>();
  for (int k = 0; k < 4; ++k) module.Dogs.emplace_back(Figure(scene, &panel.transform(), k));
  module.LoadingText = widgets::Label(scene, &panel.transform(), "LoadingText",
                                      // Left-aligned so the dots grow without moving the word;
                                      // placed so the longest line sits in the middle.
                                      {.position = {165, -60}, .size = {700, 90}}, "Loading", 64,
                                      platform::Alignment::MiddleLeft);
  platform::Text& tip = widgets::Label(scene, &panel.transform(), "SuggestionText",
                                       // Clear of the ring in the corner on both sides, so it stays centred.
                                       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {0, 120},
                                        .size = {-460, 120}},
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
