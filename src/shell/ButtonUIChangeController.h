#pragma once
// A button's three looks: normal, pointed at and selected. In colour mode the
// background and the icon change colour; in picture mode they show the
// pointed-at and selected pictures, and go transparent when normal. Both texts
// take the state's colour. In a group (ButtonUIChangeMainController) one
// button is selected at a time and keeps its selected look when the pointer
// leaves it; without a group a button goes back to normal when left.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/web/Picture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

class ButtonUIChangeMainController;

class ButtonUIChangeController : public platform::Component,
                                 public platform::IPointerEnterHandler,
                                 public platform::IPointerExitHandler,
                                 public platform::IPointerDownHandler {
 public:
  using Sprite = std::shared_ptr<const platform::Picture>;

  std::string buttonID;
  platform::Ref<platform::Image> buttonSlotImageView;
  Sprite buttonMouseOverSlotSprite;
  Sprite buttonSelectedSlotSprite;
  glm::vec4 slotNormalColor{1.0f};
  glm::vec4 slotMouseOverColor{1.0f};
  glm::vec4 slotSelectedColor{1.0f};
  bool changeSlotColor = true;

  platform::Ref<platform::Image> iconSlotImageView;
  Sprite iconMouseOverSlotSprite;
  Sprite iconSelectedSlotSprite;
  glm::vec4 iconNormalColor{1.0f};
  glm::vec4 iconMouseOverColor{1.0f};
  glm::vec4 iconSelectedColor{1.0f};
  bool changeIconColor = true;

  platform::Ref<platform::Text> titleText;
  platform::Ref<platform::Text> descriptionText;
  glm::vec4 textNormalColor{1.0f};
  glm::vec4 textMouseOverColor{1.0f};
  glm::vec4 textSelectedColor{1.0f};

  bool priotizeSelectedColor = false;
  bool buttonSelected = false;
  platform::Ref<ButtonUIChangeMainController> maincontroller;

  void OnClickSelectButton();
  void SelectButton();
  void FocusButton();
  void UnselectButton();
  void UpdateText(platform::Text* text, glm::vec4 colour);
  void UpdateImage(platform::Image* image, const Sprite& sprite, glm::vec4 colour);
  void UpdateImageColor(platform::Image* image, glm::vec4 colour);

  void OnPointerEnter(const platform::PointerEvent& event) override;
  void OnPointerExit(const platform::PointerEvent& event) override;
  // A press selects the button, as the interface's select event does.
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnSelect();

 private:
  void UpdateTexts(glm::vec4 colour);
  glm::vec4 Focused(glm::vec4 mouseOver, glm::vec4 selected) const;
};
