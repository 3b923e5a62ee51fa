/*
 * Turns UTF-8 text into positioned lines: decode to code points, break into lines measured by the
 * font's advances, then give each line an origin in a box. Place aligns by the widths that Wrap
 * stored, so both need the same metrics and pixel size. Fits runs Wrap at a trial size, and
 * LargestFitting searches sizes through whatever test its caller passes. No state is kept between
 * calls.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the sequence a lead byte starts, or 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start over-long forms, and leads above 0xF4 only values past
  // U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Over-long forms, surrogates and values past U+10FFFF are refused like any other bad sequence.
bool IsValid(char32_t codepoint, int length) {
  // Indexed by sequence length, 1 to 4; entry 0 is filler. E0 80 80 decodes to 0, below 0x800, so
  // it is refused.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codepoint < kSmallest[length] || codepoint > 0x10FFFF) return false;
  return codepoint < 0xD800 || codepoint > 0xDFFF;
}

float WidthOf(std::u32string_view glyphs, const FontMetrics& metrics, float pixelSize) {
  float width = 0.0f;
  for (char32_t c : glyphs) width += metrics.Advance(c) * pixelSize;
  return width;
}

void WrapParagraph(std::u32string_view paragraph, const FontMetrics& metrics, float pixelSize, float maxWidth,
                   std::vector<TextLine>& lines) {
  TextLine line;
  std::size_t at = 0;
  // `<=` gives an empty paragraph one pass and so one empty line, which keeps blank lines in the
  // text.
  while (at <= paragraph.size()) {
    const std::size_t space = std::min(paragraph.find(U' ', at), paragraph.size());
    const std::u32string_view word = paragraph.substr(at, space - at);
    const std::u32string candidate =
        line.glyphs.empty() ? std::u32string(word) : line.glyphs + U' ' + std::u32string(word);
    const float width = WidthOf(candidate, metrics, pixelSize);
    // A line's first word is taken whatever its width; otherwise an overlong word would push an
    // empty line ahead of itself.
    if (width <= maxWidth || line.glyphs.empty()) {
      line = {candidate, width};
    } else {
      lines.push_back(line);
      line = {std::u32string(word), WidthOf(word, metrics, pixelSize)};
    }
    at = space + 1;
  }
  lines.push_back(line);
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = SequenceLength(lead);
    if (length == 0) {
      decoded += kReplacement;
      ++at;
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    char32_t codepoint = length == 1 ? lead : lead & (0xFF >> (length + 1));
    int taken = 1;
    // A sequence cut short, by the end or by a byte that cannot continue it, is one bad character.
    for (; taken < length && at + taken < text.size() && IsContinuation(static_cast<unsigned char>(text[at + taken]));
         ++taken)
      codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3F);
    const bool whole = taken == length;
    decoded += whole && IsValid(codepoint, length) ? codepoint : kReplacement;
    // A cut-short sequence skips only the bytes it took, so the byte that broke it is read again
    // as a lead: E2 82 41 gives U+FFFD, then 'A'.
    at += whole ? length : taken;
  }
  return decoded;
}

std::vector<TextLine> TextLayout::Wrap(const std::u32string& text, const FontMetrics& metrics, float pixelSize,
                                       float maxWidth) {
  std::vector<TextLine> lines;
  std::size_t at = 0;
  // Text ending in '\n' gets a last empty line, and empty text gets one line, so the result is
  // never empty.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(U'\n', at), text.size());
    WrapParagraph(std::u32string_view(text).substr(at, end - at), metrics, pixelSize, maxWidth, lines);
    at = end + 1;
  }
  return lines;
}

void TextLayout::Place(std::vector<TextLine>& lines, const FontMetrics& metrics, float pixelSize, const Rect& box,
                       Alignment alignment) {
  const glm::vec2 fraction = AlignmentFraction(alignment);
  const float lineHeight = metrics.lineHeight() * pixelSize;
  // With the box's top at 100, its height 100, a block of 40 and fraction.y 0.5, the top lands at
  // 100 - 60 * 0.5 = 70.
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The block's top edge: flush with the box's top, bottom or centred between them.
  const float top = box.max.y - (box.height() - blockHeight) * (1.0f - fraction.y);
  const float ascent = metrics.ascent() * pixelSize;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine& line = lines[i];
    const float x = box.min.x + (box.width() - line.width) * fraction.x;
    // Whole pixels keep the glyphs as crisp as they were rasterised.
    line.origin = {std::round(x), std::round(top - ascent - lineHeight * static_cast<float>(i))};
  }
}

bool TextLayout::Fits(const std::u32string& text, const FontMetrics& metrics, float pixelSize, const Rect& box) {
  const std::vector<TextLine> lines = Wrap(text, metrics, pixelSize, box.width());
  // Wrapping alone does not bound the width, since a single long word may still stick out.
  const bool narrow =
      std::all_of(lines.begin(), lines.end(), [&](const TextLine& line) { return line.width <= box.width(); });
  return narrow && metrics.lineHeight() * pixelSize * static_cast<float>(lines.size()) <= box.height();
}

float TextLayout::LargestFitting(float smallest, float largest, const std::function<bool(float)>& fits) {
  // Fitting shrinks as the size grows, so a binary search over whole sizes finds the edge.
  int low = static_cast<int>(std::ceil(smallest));
  int high = static_cast<int>(std::floor(largest));
  if (high < low) return smallest;
  // From here on `low` is a size known to fit, which the loop preserves.
  if (!fits(static_cast<float>(low))) return smallest;
  while (low < high) {
    // Rounds up so that the range always shrinks: with 12 and 13 left it tries 13, where rounding
    // down would try 12 forever.
    const int middle = low + (high - low + 1) / 2;
    if (fits(static_cast<float>(middle))) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return static_cast<float>(low);
}

}  // namespace platform
