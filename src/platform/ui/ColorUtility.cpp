/*
 * Reads hex colour text into RGBA channels. The length alone decides how many digits a channel has
 * and how many channels there are, and one bad digit makes the whole text fail.
 */
#include "platform/ui/ColorUtility.h"

#include <cctype>

namespace platform {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // tolower is undefined for negative values other than EOF, so the char is made unsigned first.
  const int lower = std::tolower(static_cast<unsigned char>(c));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return std::nullopt;
}

// Channel `index` of a colour written with `width` digits a channel.
std::optional<float> Channel(std::string_view digits, int width, int index) {
  int value = 0;
  for (int i = 0; i < width; ++i) {
    const std::optional<int> digit = HexDigit(digits[static_cast<std::size_t>(index * width + i)]);
    if (!digit) return std::nullopt;
    value = value * 16 + *digit;
  }
  // A short digit stands for itself twice: "F" is "FF".
  if (width == 1) value *= 17;
  // "80" is 128 and gives about 0.502, while the short "8" becomes 136 and gives about 0.533.
  return static_cast<float>(value) / 255.0f;
}

}  // namespace

std::optional<glm::vec4> ColorUtility::ParseHtml(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  const std::size_t length = text.size();
  if (length != 3 && length != 4 && length != 6 && length != 8) return std::nullopt;
  // Eight digits make four channels of two, four digits make four channels of one.
  const int width = length <= 4 ? 1 : 2;
  const int channels = static_cast<int>(length) / width;
  glm::vec4 color(1.0f);
  for (int i = 0; i < channels; ++i) {
    const std::optional<float> channel = Channel(text, width, i);
    if (!channel) return std::nullopt;
    color[i] = *channel;
  }
  return color;
}

}  // namespace platform
