#pragma once
// One panel of the puppy carousel: a catalog puppy's name, its status line
// and the button that chooses it. It grows while focused and shrinks when the
// focus moves on; exactly one panel at a time shows the chosen state.

#include "data/PetCollectionInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <optional>

class PuppySelectionPanelController : public platform::Component {
 public:
  inline static const std::string kUnlockedText = "Unlocked";
  inline static const std::string kSelectText = "Select";
  inline static const std::string kSelectedText = "Selected";

  platform::Ref<platform::Text> titleText;
  platform::Ref<platform::Text> costText;
  platform::Ref<platform::Text> buttonSelectText;
  platform::Ref<platform::Button> button;
  float originalScale = 0.7f;
  float zoomedScale = 1.0f;
  int panelIndex = 0;
  std::optional<PetCollectionInfo> petInfo;
  // Each time the button's label is written: true for "Selected", false for "Select". How a chosen card looks
  // beyond its label is the scene's to show.
  platform::Event<bool> chosenShown;
  // What the panel tells the carousel that holds it, which connects these when it takes the panel in, so that the
  // panel knows no carousel: its button asks for the panel's focus (with panelIndex); the panel has entered the
  // chosen state (the carousel returns the one chosen before to the plain state); and whether it is the carousel's
  // chosen panel is the carousel's to answer.
  platform::Event<int> focusRequested;
  platform::Event<PuppySelectionPanelController&> chosen;
  std::function<bool(const PuppySelectionPanelController&)> isCarouselChoice;

  void Set(std::optional<PetCollectionInfo> info);
  void FocusPanel();
  void UnfocusPanel();
  void SelectPanel();
  void SelectedPanel();
  void UnselectPanel();
  void OnClickSelectPuppy();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool IsChosen() const;
  void ScaleTo(float scale, float seconds);
  static void Write(const platform::Ref<platform::Text>& text, const std::string& value);
  void ShowChosen(bool shown);
};
