#include "shell/FadeController.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "shell/ExitApplication.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

void LoadNow(const std::string& sceneName) {
  if (platform::Engine* engine = platform::Engine::Current()) engine->scenes().LoadScene(sceneName);
}

}  // namespace

void FadeController::Awake() { instance = *this; }

void FadeController::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void FadeController::Start() {
  if (fadeOutOnStart) StartSequence(LiftWhenLoaded());
}

platform::Sequence FadeController::LiftWhenLoaded() {
  double held = 0;
  while (holdWhile && holdWhile() && held < holdAtMost) {
    platform::Image* image = fadeOutUIImage.get();
    if (image == nullptr) break;
    holding_ = true;
    image->SetEnabled(true);
    image->SetRaycastTarget(true);
    const glm::vec4 colour = image->color();
    image->SetColor({colour.r, colour.g, colour.b, 1.0f});
    co_await platform::NextFrame{};
    held += platform::Time::unscaledDeltaTime();
  }
  holding_ = false;
  co_await Fade(FadeDirection::Out);
}

void FadeController::FadeScreen(FadeDirection fadeDirection) { StartSequence(Fade(fadeDirection)); }

platform::Sequence FadeController::Fade(FadeDirection fadeDirection) {
  platform::Image* image = fadeOutUIImage.get();
  if (image == nullptr) co_return;
  const bool out = fadeDirection == FadeDirection::Out;
  float alpha = out ? 1.0f : std::exchange(resumeAlpha_, 0.0f);
  const float end = out ? 0.0f : 1.0f;
  image->SetEnabled(true);
  // Covering, it takes the taps; uncovering, it lets them through.
  image->SetRaycastTarget(!out);
  while (out ? alpha >= end : alpha <= end) {
    if ((image = fadeOutUIImage.get()) == nullptr) co_return;
    SetColorImage(alpha, fadeDirection);
    co_await platform::NextFrame{};
  }
  if (out && (image = fadeOutUIImage.get()) != nullptr) image->SetEnabled(false);
}

platform::Sequence FadeController::FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad) {
  loading_ = std::move(sceneToLoad);
  co_await Fade(fadeDirection);
  // A quit question asked while the veil came over would go with the scene unanswered, and under the veil it
  // cannot be read: the veil lifts off it and comes over again once it is answered with No.
  while (ExitApplication::QuestionPending()) {
    co_await Fade(FadeDirection::Out);
    co_await platform::Until{[] { return !ExitApplication::QuestionPending(); }};
    co_await Fade(FadeDirection::In);
  }
  const std::string target = *loading_;
  LoadNow(target);
}

// The fade runs on the player's clock, so a paused game (time scale 0) still changes scene.
void FadeController::SetColorImage(float& alpha, FadeDirection fadeDirection) {
  if (platform::Image* image = fadeOutUIImage.get()) {
    const glm::vec4 colour = image->color();
    image->SetColor({colour.r, colour.g, colour.b, alpha});
  }
  const float speed = fadeSpeed > 0 ? fadeSpeed : 0.001f;
  const float step = static_cast<float>(platform::Time::unscaledDeltaTime()) / speed;
  alpha += fadeDirection == FadeDirection::Out ? -step : step;
}

void FadeController::LoadSceneFaded(const std::string& sceneName) {
  FadeController* fade = instance.get();
  if (fade == nullptr || !fade->isActiveAndEnabled() || !fade->fadeOutUIImage) {
    LoadNow(sceneName);
    return;
  }
  if (fade->loading_) {
    fade->loading_ = sceneName;
    return;
  }
  // A fade out that is still uncovering the scene gives way to the fade over, from where it is.
  fade->resumeAlpha_ = fade->alpha();
  fade->holding_ = false;
  fade->StopAllSequences();
  fade->StartSequence(fade->FadeAndLoadScene(FadeDirection::In, sceneName));
}

float FadeController::alpha() const {
  const platform::Image* image = fadeOutUIImage.get();
  return image != nullptr && image->isActiveAndEnabled() ? image->color().a : 0.0f;
}
