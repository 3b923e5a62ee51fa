#pragma once
// Draws the rating prompt: its panel is up exactly while the platform's prompt
// is showing, and the player's stars or "Not now" go back to the prompt.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class RatingPromptView : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;

  void OnClickStar(int stars);
  void OnClickNotNow();

 protected:
  void Update() override;

 private:
  void ShowPanel(bool shown);
};
