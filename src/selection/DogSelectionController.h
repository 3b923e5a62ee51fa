#pragma once
// The puppy carousel: the puppy catalog shown as a strip of panels, one of
// them focused at a time and slid into the middle, moved by the arrows and by
// horizontal swipes. The chosen puppy goes into the player record when the
// player proceeds to the home.

#include "data/PetCollectionInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/web/Picture.h"
#include "puppy/SwipeDirection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PuppySelectionPanelController;

class DogSelectionController : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using PictureRef = std::shared_ptr<const platform::Picture>;

  inline static const std::string kCatalogPath = "collections/Woofden_PetCollectionDB.json";
  inline static const std::string DB_FILENAME = "Woofden_PetCollectionDB.json";
  // One move of the strip and of the indicator row.
  static constexpr float kSlideSeconds = 0.5f;

  std::vector<PetCollectionInfo> petInfos;
  bool getDataFromOnline = false;
  std::string URL;
  ObjectRef puppySelectionPanel;
  ObjectRef currencyPanel;
  platform::Ref<platform::Text> coinsText;
  platform::Ref<platform::Text> bucksText;
  platform::Ref<platform::RectTransform> storeDogLayoutGroupRect;
  platform::Ref<platform::RectTransform> storeDogIndicatorLayoutRect;
  PictureRef indicatorToggleOn;
  PictureRef indicatorToggleOff;
  std::vector<platform::Ref<PuppySelectionPanelController>> selectionPanelControllers;
  std::vector<platform::Ref<platform::Image>> buttonIndicators;
  std::string mainSceneName;
  int currentIndex = 0;
  float startLeftRightPosOfStoreDogLayoutGroup = 0;
  float startLeftRightPosOfIndicatorLayoutGroup = 0;
  float moveAmountOfStoreDogLayoutGroup = 0;
  float moveAmountOfIndicatorLayoutGroup = 0;
  float lastTimeClickedFocused = 0;
  float delayClick = 0.5f;
  inline static platform::Ref<DogSelectionController> instance;
  platform::Ref<PuppySelectionPanelController> lastSelectedController;
  // Shown instead of the carousel when the catalog could not be loaded; its button calls RetryLoading.
  ObjectRef loadingFailedPanel;

  const std::string& selectedPuppy() const { return selectedPuppy_; }
  void SetPuppyName(std::string puppyName) { selectedPuppy_ = std::move(puppyName); }
  const std::string& GetPuppyName() const { return selectedPuppy_; }

  void Next();
  void Previous();
  void Swipe(SwipeDirection direction);
  void FocusToSelectedDog(int index);
  void FocusDogButton();
  void OnClickSelectNextScene(float delay);
  platform::Sequence LoadScene(float delay);
  void SetupStore();
  platform::Sequence GetPetCollectionDatabaseOffline();
  platform::Sequence GetPetCollectionDatabase();
  void OnClickShowCurrencyPanel();
  void OnClickCloseCurrencyPanel();
  // Hides the failure message and loads the catalog again from where the first try did.
  void RetryLoading();

  // The panels that show a catalog puppy: the focus moves among these only.
  int PanelCount() const;
  // The puppy of the focused panel, or the empty text before the catalog is in.
  std::string FocusedPuppy() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void StartLoading();
  bool ReadCatalog(const std::string& text, const std::string& source);
  // Whether the player record is in; without the player database it never comes, so it is not waited for.
  platform::Sequence WaitForRecord();
  void FailLoading(const std::string& why);
  void HidePanelsWithoutPuppy();
  bool MayMoveFocus() const;
  void MoveFocus(int step);
  void ShowIndicator(int index, bool focused);
  PuppySelectionPanelController* Panel(int index) const;
  // Connects the panels not taken in yet: their focus requests, their choice, and whether each is the chosen one.
  void TakeInPanels();
  void OnPanelChosen(PuppySelectionPanelController& panel);
  std::string PuppyToStore() const;

  std::string selectedPuppy_;
  std::size_t panelsTakenIn_ = 0;
};
