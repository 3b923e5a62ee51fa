/*
 * Reads a TrueType font through stb_truetype and serves its measures and glyph atlases. Measures
 * are for a height of one pixel, so callers multiply them by their pixel size. Characters go
 * through Drawn before they are measured or looked up, so both agree on the substitute for one the
 * atlases lack.
 */
#include "platform/render/Font.h"

#include "platform/core/Log.h"
#include "platform/render/GlyphAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

constexpr const char* kFontFile = "Comfortaa-Bold.ttf";
// Atlases past this size would cost more memory than the text is worth.
constexpr int kLargestPixelSize = 512;

std::vector<std::filesystem::path> GameFontPlaces() {
  std::vector<std::filesystem::path> places;
  // An empty variable counts as unset; otherwise it would give a path relative to the working
  // directory.
  if (const char* assets = std::getenv("WOOFDEN_ASSETS"); assets != nullptr && *assets != '\0')
    places.push_back(std::filesystem::path(assets) / "fonts" / kFontFile);
  places.push_back(std::filesystem::path("/usr/share/fonts/truetype/comfortaa") / kFontFile);
  return places;
}

}  // namespace

struct Font::Info {
  stbtt_fontinfo font;
};

Font::Font(std::vector<unsigned char> bytes, std::unique_ptr<Info> info)
    : bytes_(std::move(bytes)), info_(std::move(info)) {
  // Descent is negative in font units: an ascent of 800, a descent of -200 and a gap of 50 give a
  // scale of 1/1000, an ascent of 0.8 and a line height of 1.05.
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info_->font, 1.0f);
  ascent_ = static_cast<float>(ascent) * scale;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
}

// Defined here because the unique_ptr needs the complete Info to destroy it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::Warning("Font: cannot read " + file.string() + ".");
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto info = std::make_unique<Info>();
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (bytes.empty() || offset < 0 || stbtt_InitFont(&info->font, bytes.data(), offset) == 0) {
    log::Warning("Font: " + file.string() + " is not a TrueType font.");
    return nullptr;
  }
  // The info points into the bytes; moving the vector keeps its buffer where it is.
  return std::unique_ptr<Font>(new Font(std::move(bytes), std::move(info)));
}

std::unique_ptr<Font> Font::LoadGameFont() {
  std::string looked;
  for (const auto& place : GameFontPlaces()) {
    // The first file that exists decides, even if it then fails to load.
    if (std::filesystem::exists(place)) return Load(place);
    looked += " " + place.string();
  }
  log::Warning("Font: the game's font is in none of" + looked +
               "; texts are not drawn. Consider running scripts/install-deps (it installs fonts-comfortaa).");
  return nullptr;
}

float Font::Advance(char32_t codepoint) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(Drawn(codepoint)), &advance, &bearing);
  return static_cast<float>(advance) * stbtt_ScaleForPixelHeight(&info_->font, 1.0f);
}

char32_t Font::Drawn(char32_t codepoint) {
  const auto& characters = GlyphAtlas::Characters();
  // The binary search needs Characters() in ascending order.
  return std::binary_search(characters.begin(), characters.end(), codepoint) ? codepoint : U'?';
}

// Packs an atlas at the first request for a size and keeps the result, null included, so no size
// is packed twice. A size of 0 is served as 1, and sizes above 512 share one atlas. The font owns
// what it returns.
const GlyphAtlas* Font::AtlasFor(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
  auto found = atlases_.find(pixelSize);
  if (found == atlases_.end()) found = atlases_.emplace(pixelSize, GlyphAtlas::Pack(bytes_.data(), pixelSize)).first;
  return found->second.get();
}

}  // namespace platform
