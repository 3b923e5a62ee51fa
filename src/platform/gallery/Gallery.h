#pragma once
// The player's photo gallery on a desktop: albums are folders under the
// user's pictures folder, and pictures are PNG files written atomically
// (a temporary file, flushed, renamed), so a crash never leaves half a photo.
// A folder that cannot be made or written answers Denied, with the reason in
// the log, like a phone whose player refused the gallery permission.

#include "platform/web/Picture.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class GalleryPermission { Granted, Denied };

struct GallerySaveResult {
  GalleryPermission permission = GalleryPermission::Denied;
  std::filesystem::path file;  // where the picture went; empty when it was not saved
  std::string error;           // why it was not saved

  bool saved() const { return !file.empty(); }
};

class Gallery {
 public:
  // "$XDG_PICTURES_DIR", else the pictures folder named in the user's
  // user-dirs.dirs, else "~/Pictures"; empty when there is no home folder either.
  static std::filesystem::path PicturesFolder();

  // Saves `picture` into the album `album` as `fileName`. A "{0}" in the name
  // becomes the first number from 1 that names no file in the album yet, so
  // two shots of the same second never replace each other. An album or file
  // name that is empty or would leave the album folder is refused.
  static GallerySaveResult SaveImageToGallery(const Picture& picture, std::string_view album,
                                              std::string_view fileName);

  static std::string_view PermissionName(GalleryPermission permission);
};

}  // namespace platform
