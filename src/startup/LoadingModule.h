#pragma once
// The loading panel's content: a puppy figure walking, a "Loading" line whose
// dots count up in the figure's colour, and a tip for the player.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

class LoadingModule : public platform::Component {
 public:
  platform::Ref<platform::Text> LoadingText;
  platform::Ref<platform::Text> suggestionText;
  std::vector<platform::Ref<platform::GameObject>> Dogs;  // at most four, one per text colour
  std::vector<std::string> suggestionTexts;
  int speed = 5;
  std::array<std::string, 4> textToShow = {"Loading", "Loading .", "Loading . .", "Loading . . ."};
  std::array<glm::vec4, 4> loadingTextColor{};
  int i = 0;

  void setUI();
  // The figure on show now (for tests).
  platform::GameObject* ShownDog() const { return Dog.get(); }

 protected:
  void Awake() override;
  void OnEnable() override { setUI(); }
  void OnDisable() override;
  void Update() override;

 private:
  platform::Ref<platform::GameObject> Dog;
};
