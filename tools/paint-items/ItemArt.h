#pragma once
// The store's pictures: one per category (its tab) and one per item, drawn
// with the interface's painter in the same soft, round style as the home's
// icons. Each food has its own shape and colours, so ten foods side by side
// are told apart at a glance, even at the size of a store button.

#include "platform/web/Picture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace itemart {

using PictureRef = std::shared_ptr<const platform::Picture>;

struct ItemPicture {
  std::string name;  // the category's or the item's name in the store catalog
  std::function<PictureRef()> draw;
};

// Every picture the packed store catalog names, tabs first.
std::vector<ItemPicture> AllPictures();

}  // namespace itemart
