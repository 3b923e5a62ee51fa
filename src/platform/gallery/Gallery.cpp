/*
 * Saves a picture as a PNG in an album folder under the user's pictures folder. Saving is a chain
 * of steps, and the first that fails logs a warning and returns a Denied result with the reason.
 * Names and pixel count are checked before anything touches the disk, and the free file name is
 * chosen once the album folder exists.
 */
#include "platform/gallery/Gallery.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kNumberMarker = "{0}";
// More shots than this in one second of one album is a runaway loop, not a player.
constexpr int kMostNumbers = 10000;

std::string Environment(const char* name) {
  // getenv returns null for an unset variable, which a std::string cannot be built from; unset and
  // empty therefore look alike to callers.
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path, in quotes.
fs::path FromUserDirs(const fs::path& file, const fs::path& home) {
  // A file that cannot be opened yields no lines, so the result is an empty path and
  // PicturesFolder moves on to its next choice.
  std::ifstream in(file);
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The key must start the line, so commented or indented entries are passed over. The length
    // test keeps the key's own opening quote from being taken for the closing one.
    if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"') continue;
    const std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    // Dropping the five characters of $HOME turns "$HOME/Photos" into "/home/player/Photos" for a
    // home of "/home/player". Without a home the answer is empty rather than "/Photos" at the
    // root.
    if (value.rfind("$HOME", 0) == 0) return home.empty() ? fs::path() : fs::path(home.string() + value.substr(5));
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

// A name that stays one entry of its folder: not empty, no separator, not "." or "..".
bool IsPlainName(std::string_view name) {
  // A NUL is refused as well, since system calls end a path at the first one and would use a
  // shorter name.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

GallerySaveResult Refused(std::string reason) {
  // The message is built from a copy, so the reason is still whole when it is moved into the
  // result below.
  log::Warning("Gallery: " + reason);
  return {.permission = GalleryPermission::Denied, .file = {}, .error = std::move(reason)};
}

fs::path FreeName(const fs::path& album, std::string_view fileName) {
  const auto marker = fileName.find(kNumberMarker);
  // Without a marker the name is used as it stands, with no test for an existing file.
  if (marker == std::string_view::npos) return album / fs::path(std::string(fileName));
  for (int number = 1; number <= kMostNumbers; ++number) {
    std::string name(fileName);
    name.replace(marker, kNumberMarker.size(), std::to_string(number));
    std::error_code error;
    // A failed test does not count as free. With shot_1.png and shot_2.png present, "shot_{0}.png"
    // gives shot_3.png; if no number works, the path returned is empty.
    if (!fs::exists(album / name, error) && !error) return album / name;
  }
  return {};
}

void Append(void* context, void* data, int size) {
  // The context is the string EncodePng passed in; appending lets the encoded data arrive in any
  // number of chunks.
  auto* bytes = static_cast<std::string*>(context);
  bytes->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string EncodePng(const Picture& picture) {
  std::string bytes;
  // Four bytes a pixel and rows without padding: a 640 pixel wide picture has a stride of 2560
  // bytes.
  if (stbi_write_png_to_func(Append, &bytes, picture.width, picture.height, 4, picture.rgba.data(),
                             picture.width * 4) == 0)
    return {};
  return bytes;
}

}  // namespace

fs::path Gallery::PicturesFolder() {
  const std::string fromEnvironment = Environment("XDG_PICTURES_DIR");
  if (!fromEnvironment.empty()) return fromEnvironment;
  const fs::path home = Environment("HOME");
  const std::string config = Environment("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME wins, then .config in the home folder; with neither, the lookup below is
  // skipped.
  const fs::path configFolder = !config.empty() ? fs::path(config) : home.empty() ? fs::path() : home / ".config";
  if (!configFolder.empty()) {
    const fs::path named = FromUserDirs(configFolder / "user-dirs.dirs", home);
    if (!named.empty()) return named;
  }
  return home.empty() ? fs::path() : home / "Pictures";
}

GallerySaveResult Gallery::SaveImageToGallery(const Picture& picture, std::string_view album,
                                              std::string_view fileName) {
  if (!IsPlainName(album) || !IsPlainName(fileName))
    return Refused("the album \"" + std::string(album) + "\" or file name \"" + std::string(fileName) +
                   "\" is not a plain name; nothing was saved.");
  // The sizes are tested first because a negative one would become huge when cast. Multiplying as
  // size_t avoids int overflow; a 2 by 3 picture needs exactly 24 bytes.
  if (picture.width < 1 || picture.height < 1 ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    return Refused("the picture to save has no pixels or the wrong number of them; nothing was saved.");
  const fs::path pictures = PicturesFolder();
  if (pictures.empty())
    return Refused("there is no pictures folder (neither XDG_PICTURES_DIR nor HOME is set); nothing was saved.");
  const fs::path albumFolder = pictures / std::string(album);
  std::error_code error;
  // An album folder that already exists is no error, and the error_code form reports failure
  // without throwing.
  fs::create_directories(albumFolder, error);
  if (error)
    return Refused("cannot make the album folder " + albumFolder.string() + ": " + error.message() +
                   ". Make it writable or point XDG_PICTURES_DIR elsewhere.");
  const fs::path file = FreeName(albumFolder, fileName);
  if (file.empty()) return Refused("every numbered name for " + std::string(fileName) + " is taken in " +
                                   albumFolder.string() + "; nothing was saved.");
  // Encoded fully in memory before writing, so a failed encoding leaves no picture file behind.
  const std::string png = EncodePng(picture);
  if (png.empty()) return Refused("the picture could not be encoded as a PNG; nothing was saved.");
  if (!AtomicFile::Write(file, png))
    return Refused("cannot write " + file.string() + ". Make the album folder writable or point XDG_PICTURES_DIR elsewhere.");
  log::Info("Gallery: saved " + file.string());
  // The file path is what saved() tests, so it is filled in only here, after the write succeeded.
  return {.permission = GalleryPermission::Granted, .file = file, .error = {}};
}

std::string_view Gallery::PermissionName(GalleryPermission permission) {
  // Any value other than Granted reads as "Denied".
  return permission == GalleryPermission::Granted ? "Granted" : "Denied";
}

}  // namespace platform
