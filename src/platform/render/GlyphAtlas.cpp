/*
 * Rasterises a fixed set of characters at one pixel size into a single-channel texture and keeps a
 * quad for each glyph. Pack tries larger and larger bitmaps through PackInto until the whole set
 * fits, then uploads that bitmap and fills the glyph table. Packed results carry no codepoint here
 * and are matched to characters by index, so both sides read the same list from Characters(). Pack
 * and the destructor call GL, so its context must be current for both.
 */
#include "platform/render/GlyphAtlas.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>
#include <stb/stb_truetype.h>

#include <string>

namespace platform {
namespace {

// Both limits are powers of two, so doubling from the smallest lands exactly on the largest.
constexpr int kSmallestSide = 256;
constexpr int kLargestSide = 4096;

// 95 ASCII characters, 96 from Latin-1 and 9 others make 200; the control characters from 127 to
// 159 are left out.
std::vector<char32_t> MakeCharacters() {
  std::vector<char32_t> characters;
  for (char32_t c = 32; c < 127; ++c) characters.push_back(c);
  for (char32_t c = 160; c < 256; ++c) characters.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) characters.push_back(c);
  return characters;
}

// The packed glyphs in `size` pixels, or empty when they do not fit.
std::vector<stbtt_packedchar> PackInto(const unsigned char* fontData, int pixelSize, glm::ivec2 size,
                                       std::vector<unsigned char>& pixels) {
  // The caller reuses one buffer for each attempt, so glyphs of a failed smaller try must be
  // wiped.
  pixels.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);
  const auto& characters = GlyphAtlas::Characters();
  std::vector<int> codepoints(characters.begin(), characters.end());
  std::vector<stbtt_packedchar> packed(characters.size());
  stbtt_pack_range range{};
  range.font_size = static_cast<float>(pixelSize);
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();
  stbtt_pack_context context;
  // Stride 0 means tightly packed rows; the one pixel of padding keeps linear filtering from
  // blending neighbouring glyphs.
  if (stbtt_PackBegin(&context, pixels.data(), size.x, size.y, 0, 1, nullptr) == 0) return {};
  const bool fitted = stbtt_PackFontRanges(&context, fontData, 0, &range, 1) != 0;
  // Runs before the result is looked at, because stb's working memory must be freed after a failed
  // try too.
  stbtt_PackEnd(&context);
  if (!fitted) return {};
  return packed;
}

// Twice as wide, then twice as tall: a size's texture holds little more than its glyphs.
glm::ivec2 Larger(glm::ivec2 size) { return size.x == size.y ? glm::ivec2{size.x * 2, size.y} : glm::ivec2{size.x, size.y * 2}; }

unsigned Upload(const std::vector<unsigned char>& pixels, glm::ivec2 size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

const std::vector<char32_t>& GlyphAtlas::Characters() {
  static const std::vector<char32_t> characters = MakeCharacters();
  return characters;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Pack(const unsigned char* fontData, int pixelSize) {
  std::vector<unsigned char> pixels;
  // Tries 256x256, 512x256, 512x512 and so on up to 4096x4096; the next step is 8192 wide, which
  // ends the loop.
  for (glm::ivec2 size{kSmallestSide}; size.x <= kLargestSide; size = Larger(size)) {
    const std::vector<stbtt_packedchar> packed = PackInto(fontData, pixelSize, size, pixels);
    if (packed.empty()) continue;
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    atlas->texture_ = Upload(pixels, size);
    // Scales atlas pixels to texture coordinates. Bitmap rows run downward, so y1, the glyph's
    // bottom edge, belongs to the quad's lower corner.
    const glm::vec2 texel = 1.0f / glm::vec2(size);
    for (std::size_t i = 0; i < packed.size(); ++i) {
      const stbtt_packedchar& p = packed[i];
      // stb measures down from the baseline; the canvas measures up.
      atlas->glyphs_[Characters()[i]] = GlyphQuad{
          .min = {p.xoff, -p.yoff2},
          .max = {p.xoff2, -p.yoff},
          .uvMin = {p.x0 * texel.x, p.y1 * texel.y},
          .uvMax = {p.x1 * texel.x, p.y0 * texel.y},
          .advance = p.xadvance,
      };
    }
    return atlas;
  }
  log::Warning("GlyphAtlas: the glyphs at " + std::to_string(pixelSize) + " px do not fit a " +
               std::to_string(kLargestSide) + " px texture; that size draws no text.");
  return nullptr;
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

const GlyphQuad* GlyphAtlas::Find(char32_t codepoint) const {
  const auto found = glyphs_.find(codepoint);
  return found != glyphs_.end() ? &found->second : nullptr;
}

}  // namespace platform
