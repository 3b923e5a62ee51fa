#pragma once
// An item panel of the home: the main item button, which shows the item in
// use, and the list beside it that slides in with one button per item of the
// store category of that name. Buttons are made on the first update; later
// updates refresh their locks, so an item bought meanwhile can be chosen.

#include "data/AssetInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <map>
#include <string>
#include <vector>

class ActivityButtonController;
class NonconsumableItem;

class ItemPanelController : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> gridRoot;
  platform::Template activityButtonPrefab;
  platform::Ref<platform::Image> itemButtonIcon;
  platform::Ref<platform::RectTransform> itemButtonRect;
  platform::Ref<platform::RectTransform> itemMainPanelRect;
  float itemFocusPosX = 0;
  float itemUnfocusPosX = 0;
  float itemMainPanelFocusPosX = 0;
  float itemMainPanelUnfocusPosX = 0;

  static constexpr float kSlideSeconds = 1.0f;

  void UpdateItem(NonconsumableItem& mainItem, std::vector<ItemAssetInfo>* assetInfoList, int index, bool turnOn);
  void OnClickItem();
  void OnClickCloseItemMainPanel();
  void SetScrolling(bool result);

  // The selection group: `selected` shows its selected look, every other button its normal one.
  void SelectButton(const ActivityButtonController* selected);
  // Whether the list is out (or on its way out).
  bool listOpen() const { return listOpen_; }
  std::vector<ActivityButtonController*> Buttons() const;

 protected:
  void OnDisable() override;

 private:
  void SlideBack();
  // No toy is thrown while the list of toys is out.
  static void SetThrowing(bool on);

  std::vector<ItemAssetInfo> itemAssetInfoList;
  std::map<std::string, platform::Ref<platform::GameObject>> buttons;
  bool listOpen_ = false;
};
