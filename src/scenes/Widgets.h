#pragma once
// Small builders for the interface objects the scene builders lay out: a
// rectangle with its anchors and size, and images, texts and buttons on it.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sound/SoundType.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace widgets {

struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};
};

// Fills its parent.
inline constexpr Placement kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};
// Reaches well past every edge of its parent: the shade of a modal panel under an interface that is
// shrunk to fit a very wide screen must still cover, and catch taps on, the whole screen.
inline constexpr float kBeyondEdges = 4000;
inline constexpr Placement kPastEdges{.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                      .size = {2 * kBeyondEdges, 2 * kBeyondEdges}};
// Under `panel`, first, so it lies beneath the rest of it: the panel's dim spread past every edge, the
// panel itself left clear (it still takes the taps over it).
void ShadePastEdges(platform::Scene& scene, platform::Image& panel);

platform::GameObject& Rect(platform::Scene& scene, platform::Transform* parent, std::string name,
                           const Placement& placement);
platform::Image& Panel(platform::Scene& scene, platform::Transform* parent, std::string name,
                       const Placement& placement, glm::vec4 colour);
platform::Text& Label(platform::Scene& scene, platform::Transform* parent, std::string name,
                      const Placement& placement, std::string text, float fontSize,
                      platform::Alignment alignment = platform::Alignment::MiddleCenter,
                      glm::vec4 colour = {1, 1, 1, 1});
// Makes `face` a button with the feel every button of the game has: its click
// sound of kind `sound` and the press punch. The punch dips `punch` instead of
// the face when something else already scales the face (a selected look).
// Every button goes through here, so one made later gets the same feel.
platform::Button& MakeButton(platform::GameObject& face, SoundType sound, platform::GameObject* punch = nullptr);
// A lighter face while the pointer is over the button (on the desktop), for a
// button whose colours nothing else changes.
void HoverLook(platform::Button& button);
// A coloured button with a centred caption.
platform::Button& TextButton(platform::Scene& scene, platform::Transform* parent, std::string name,
                             const Placement& placement, const std::string& caption, glm::vec4 colour,
                             SoundType sound = SoundType::ButtonClickNext);

platform::GameObject& Canvas(platform::Scene& scene, std::string name, int sortingOrder = 0);

}  // namespace widgets
