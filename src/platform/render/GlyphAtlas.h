#pragma once
// The glyphs of one font at one pixel size, packed into one single-channel
// texture. Made by Font::AtlasFor, which owns it.

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <vector>

namespace platform {

struct GlyphQuad {
  glm::vec2 min{0.0f};  // pixels from the pen, y up
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  float advance = 0.0f;
};

class GlyphAtlas {
 public:
  // The packed atlas, or nullptr when the glyphs do not fit the largest texture.
  static std::unique_ptr<GlyphAtlas> Pack(const unsigned char* fontData, int pixelSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  unsigned texture() const { return texture_; }
  // The glyph of a character Font::Drawn returns, or nullptr for one outside the atlas.
  const GlyphQuad* Find(char32_t codepoint) const;

  // Every character an atlas holds.
  static const std::vector<char32_t>& Characters();

 private:
  GlyphAtlas() = default;

  unsigned texture_ = 0;
  std::map<char32_t, GlyphQuad> glyphs_;
};

}  // namespace platform
