#pragma once
// One of the three permanent item choices of the home: the bed (sleep), the
// bathtub (bath) or the toy (play). It knows its item panel, the room models
// of its items (beds and bathtubs, in catalog order), the item in use and the
// index of the item last shown.

#include "data/AssetInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>
#include <vector>

class ItemPanelController;

class NonconsumableItem {
 public:
  platform::Ref<ItemPanelController> itemPanelController;
  std::vector<platform::Ref<platform::GameObject>> itemModelObjList;
  std::optional<ItemAssetInfo> currentSelectedItemAssetInfo;
  std::string type;
  int lastActiveModel = 0;
};
