#include "platform/web/Picture.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

// The one home of stb_image's implementation in the game, cut down to the two
// formats we accept. Its code is not ours, so our warnings stay off for it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wtype-limits"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& signature) {
  return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

void Refuse(const std::string& reason) { log::Warning("Refused a picture: " + reason + "."); }

// Frees stb's pixels on every way out; the picture keeps its own copy.
struct StbPixels {
  stbi_uc* data;
  ~StbPixels() { stbi_image_free(data); }
};

}  // namespace

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes, int maxSide) {
  if (!StartsWith(bytes, kPngSignature) && !StartsWith(bytes, kJpegSignature)) {
    Refuse("it is neither PNG nor JPEG");
    return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Refuse("it is larger than 2 GB");
    return std::nullopt;
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
    Refuse(std::string("its header is unreadable (") + stbi_failure_reason() + ")");
    return std::nullopt;
  }
  // Checked before decoding: the header alone decides how much memory decoding takes.
  const int side = std::clamp(maxSide, 1, kMaxPictureSide);
  if (width < 1 || height < 1 || width > side || height > side) {
    Refuse("it is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
           std::to_string(side) + " a side");
    return std::nullopt;
  }
  const StbPixels pixels{stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4)};
  if (pixels.data == nullptr) {
    Refuse(std::string("it does not decode (") + stbi_failure_reason() + ")");
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  return Picture{width, height, std::vector<std::uint8_t>(pixels.data, pixels.data + size)};
}

}  // namespace platform
