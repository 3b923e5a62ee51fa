#pragma once
// A full-screen picture that fades in (becomes opaque) or out (becomes clear
// and is then switched off) over `fadeSpeed` seconds, optionally loading a
// scene once it is opaque. Every scene change of the game goes through
// LoadSceneFaded: the screen fades over, the next scene loads and fades in
// from under it. While it fades over, or is held closed over a scene still
// loading, it takes every tap, so nothing is pressed twice on the way out
// and nothing unseen on the way in; lifting, it lets them through, so the
// player may tap as soon as the scene shows.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Image.h"

#include <functional>
#include <optional>
#include <string>

class FadeController : public platform::Component {
 public:
  enum class FadeDirection { In = 0, Out = 1 };

  platform::Ref<platform::Image> fadeOutUIImage;
  float fadeSpeed = 2;
  // Scene data: the scene starts covered and fades out from under it.
  bool fadeOutOnStart = false;
  // Scene data: while this says the scene is still loading, the veil stays closed over it, so the player
  // sees the scene arrive whole instead of a loading panel that flashes by; a load that takes longer than
  // `holdAtMost` seconds has the veil lift off its loading panel, which shows that it is under way.
  std::function<bool()> holdWhile;
  float holdAtMost = 1.0f;
  inline static platform::Ref<FadeController> instance;

  void FadeScreen(FadeDirection fadeDirection);
  platform::Sequence Fade(FadeDirection fadeDirection);
  platform::Sequence FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad);
  void SetColorImage(float& alpha, FadeDirection fadeDirection);
  // Whether the veil is held closed over a scene that is still loading.
  bool holding() const { return holding_; }

  // Fades over and loads the scene; straight away in a scene without a fade.
  // A second request while one runs changes where it goes, not how long it takes.
  static void LoadSceneFaded(const std::string& sceneName);

  // The picture's opacity now; 0 while it is off.
  float alpha() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Sequence LiftWhenLoaded();

  std::optional<std::string> loading_;
  bool holding_ = false;
  // Where a fade over that cuts a fade out short starts, so the veil never jumps.
  float resumeAlpha_ = 0;
};
