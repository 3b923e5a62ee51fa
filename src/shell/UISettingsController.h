#pragma once
// The settings button and the six buttons it fans out: change puppy, sound,
// music, log out, the tutorial and the options. Folded, they sit under the settings button;
// a press fans them out to where the layout put them, and they fold back by
// themselves after `delay` seconds or at the next press.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

class UISettingsController : public platform::Component {
 public:
  using RectRef = platform::Ref<platform::RectTransform>;

  RectRef settingButtonRect;
  RectRef petChangeButtonRect;
  RectRef soundButtonRect;
  RectRef musicButtonRect;
  RectRef logoutRect;
  RectRef tutorialRect;
  RectRef optionsRect;
  float delay = 10;
  // The scene's fan, for the script driver's state.
  inline static platform::Ref<UISettingsController> instance;

  static constexpr float kFanSeconds = 1.0f;

  void ShowSettings();
  void Show();
  void Hide();
  bool shown() const { return settingsShown; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MoveTo(const RectRef& button, glm::vec2 position) const;
  glm::vec2 Folded() const;

  glm::vec2 petChangeButtonPos{0.0f};
  glm::vec2 soundButtonPos{0.0f};
  glm::vec2 musicButtonPos{0.0f};
  glm::vec2 logoutButtonPos{0.0f};
  glm::vec2 tutorialButtonPos{0.0f};
  glm::vec2 optionsButtonPos{0.0f};
  bool settingsShown = false;
};
