#pragma once
// Pictures fetched from the web or read from files, decoded to RGBA8. Only PNG
// and JPEG are taken, and only up to kMaxPictureSide pixels a side, so a bad
// or hostile file costs at most a bounded amount of memory.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

inline constexpr int kMaxPictureSide = 4096;

// The decoded picture, or nothing with the reason in the log. Callers that
// expect small pictures pass a smaller `maxSide`; the header is checked before
// any pixel is decoded.
std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes, int maxSide = kMaxPictureSide);

}  // namespace platform
