#pragma once
// The store's pictures: the packed ones under Resources/Items/Sprites/, one
// per catalog category and item, and the ones a hosted catalog names by
// address. A catalog from a host is outside input, so its addresses are
// fetched over http and https only, within a size cap and a pixel cap; a
// picture that fails or is refused falls back to the packed one of the same name.

#include "platform/engine/Sequence.h"
#include "platform/web/Picture.h"
#include "platform/web/Web.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class ItemPictures {
 public:
  using Picture = std::shared_ptr<const platform::Picture>;

  // A store button shows a picture a few hundred pixels wide; anything much larger is not a catalog picture.
  static constexpr int kMaxSide = 1024;
  static constexpr std::size_t kMaxBytes = 2 * 1024 * 1024;

  ItemPictures() = delete;

  // The packed picture named after a category or item; nullptr (logged once) when there is none.
  static Picture Packed(const std::string& name);
  // Whether the catalog's address is one to fetch from the network: http or https only.
  static bool IsWebAddress(const std::string& url);
  static platform::WebOptions DownloadOptions();

  // Fetches `url` and hands the picture to `deliver`; on any failure, or for an
  // address that is not a web one, hands over the packed picture named `fallbackName`.
  // `deliver` is always called once, unless the sequence is stopped first.
  static platform::Sequence Fetch(std::string url, std::string fallbackName, std::function<void(Picture)> deliver);
};
