/*
 * Hands out decoded pictures by name or by address and remembers them for the rest of the run.
 * Packed reads its file at once, while Fetch is a sequence that waits for the network and turns to
 * Packed when no web picture results. The caches hold shared pointers, so one decoded picture can
 * serve many buttons. They differ on failure: a missing packed picture is remembered as nullptr,
 * but a failed download is not stored, so the next Fetch of that address tries again.
 */
#include "home/ItemPictures.h"

#include "home/GameController.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

// Pictures never change while the game runs, so each is read or fetched once.
std::map<std::string, ItemPictures::Picture>& PackedCache() {
  static std::map<std::string, ItemPictures::Picture> cache;
  return cache;
}

std::map<std::string, ItemPictures::Picture>& WebCache() {
  static std::map<std::string, ItemPictures::Picture> cache;
  return cache;
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, so the lambda takes each
  // character as unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A name from a catalog becomes part of a path: it may not climb out of the pictures' folder.
bool IsPlainName(const std::string& name) {
  // "Bone" passes and "../Bone" fails on its slash; an empty name would otherwise ask for a file
  // called ".png".
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != ".." && name.find('\0') == std::string::npos;
}

ItemPictures::Picture ReadPacked(const std::string& name) {
  if (!IsPlainName(name)) {
    platform::log::Warning("ItemPictures: \"" + name + "\" is not a picture name; no packed picture is read for it.");
    return nullptr;
  }
  const std::filesystem::path file =
      platform::Storage::ResourcesFolder() / GameController::RESOURCE_DIRECTORY_LOCATION / (name + ".png");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    platform::log::Warning("ItemPictures: there is no packed picture " + file.string() + ".");
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<platform::Picture> picture = platform::DecodePicture(bytes, ItemPictures::kMaxSide);
  if (!picture) {
    platform::log::Warning("ItemPictures: the packed picture " + file.string() + " does not read as a picture.");
    return nullptr;
  }
  return std::make_shared<const platform::Picture>(std::move(*picture));
}

}  // namespace

ItemPictures::Picture ItemPictures::Packed(const std::string& name) {
  auto& cache = PackedCache();
  if (const auto found = cache.find(name); found != cache.end()) return found->second;
  // A missing picture is remembered too, so its log line comes once.
  return cache[name] = ReadPacked(name);
}

bool ItemPictures::IsWebAddress(const std::string& url) {
  const std::string scheme = Lower(url.substr(0, url.find("://")));
  return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

platform::WebOptions ItemPictures::DownloadOptions() {
  return {.connectTimeoutSeconds = 5, .totalTimeoutSeconds = 15, .maxBytes = kMaxBytes};
}

// The strings are taken by value because the sequence can still be waiting when the caller's own
// strings are gone.
platform::Sequence ItemPictures::Fetch(std::string url, std::string fallbackName, std::function<void(Picture)> deliver) {
  if (!IsWebAddress(url)) {
    deliver(Packed(fallbackName));
    co_return;
  }
  if (const auto cached = WebCache().find(url); cached != WebCache().end()) {
    deliver(cached->second);
    co_return;
  }
  const std::shared_ptr<platform::WebRequest> request = platform::Web::Get(url, DownloadOptions());
  // The shared pointer above lives as long as the sequence, so the wait condition can watch the
  // request through a plain pointer.
  const platform::WebRequest* watched = request.get();
  co_await platform::Until{[watched] { return watched->isDone(); }};
  // Stays empty both for a failed request and for bytes that do not decode, so one branch handles
  // the two.
  std::optional<platform::Picture> picture;
  if (request->succeeded()) picture = platform::DecodePicture(request->bytes(), kMaxSide);
  if (!picture) {
    // The address may carry a key in its query; the log never does.
    platform::log::Warning("Failed to download image " + url.substr(0, url.find_first_of("?#")));
    platform::log::Info("Loading image from resource");
    deliver(Packed(fallbackName));
    co_return;
  }
  const Picture shared = std::make_shared<const platform::Picture>(std::move(*picture));
  WebCache()[url] = shared;
  deliver(shared);
}
