/*
 * Picks a figure with its matching text colour and a tip whenever the panel is enabled, then moves
 * the animation and the dots on each frame. Awake has to fill the colours before setUI reads them,
 * and OnDisable hides the figure that setUI showed.
 */
#include "startup/LoadingModule.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/ColorUtility.h"

namespace {

constexpr std::array<const char*, 4> kColours = {"#FFEAC6", "#C87B25", "#76B467", "#C88B36"};

}  // namespace

void LoadingModule::Awake() {
  for (std::size_t k = 0; k < kColours.size(); ++k) {
    // A colour that can't be parsed becomes opaque white.
    loadingTextColor[k] = platform::ColorUtility::ParseHtml(kColours[k]).value_or(glm::vec4(1.0f));
  }
  i = 0;
}

void LoadingModule::setUI() {
  if (Dogs.empty()) {
    platform::log::Warning("The loading panel has no puppy figures to show.");
    return;
  }
  // One index serves both lists, so it stays below the shorter: of six figures only the first four
  // can appear.
  const int count = static_cast<int>(std::min(Dogs.size(), loadingTextColor.size()));
  const int k = platform::Random::Range(0, count);
  Dog = Dogs[static_cast<std::size_t>(k)];
  if (auto* dog = Dog.get()) dog->SetActive(true);
  if (auto* text = LoadingText.get()) text->SetColor(loadingTextColor[static_cast<std::size_t>(k)]);
  if (!suggestionTexts.empty()) {
    const int tip = platform::Random::Range(0, static_cast<int>(suggestionTexts.size()));
    if (auto* text = suggestionText.get()) text->SetText(suggestionTexts[static_cast<std::size_t>(tip)]);
  }
}

void LoadingModule::OnDisable() {
  if (auto* dog = Dog.get()) dog->SetActive(false);
}

void LoadingModule::Update() {
  if (auto* dog = Dog.get()) {
    if (auto* animator = dog->GetComponentInChildren<platform::Animator>()) animator->Play("Walk");
  }
  // Frames per text: speed 5 gives 35, so the four texts repeat every 140 frames. From speed 12 on
  // the value is not positive, and the first text stays, which also avoids dividing by zero.
  const int a = 60 - 5 * speed;
  auto* text = LoadingText.get();
  if (a <= 0) {
    if (text != nullptr) text->SetText(textToShow[0]);
    return;
  }
  if (text != nullptr) text->SetText(textToShow[static_cast<std::size_t>(std::clamp(i / a, 0, 3))]);
  i = i + 1 < 4 * a ? i + 1 : 0;
}
