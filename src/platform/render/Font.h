#pragma once
// A TrueType font, read once; its glyphs are rasterised into one atlas per
// pixel size, at the size they are drawn, so text stays crisp at every scale.
// It covers Latin-1 and the typographic quotes, dashes and ellipsis; any
// other character is drawn as '?'.

#include "platform/render/TextLayout.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class GlyphAtlas;

class Font : public FontMetrics {
 public:
  // The font, or nullptr with the reason in the log.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file);
  // The game's font from the assets or the system's fonts folder, or nullptr with the places looked at in the log.
  static std::unique_ptr<Font> LoadGameFont();
  ~Font() override;

  float Advance(char32_t codepoint) const override;
  float ascent() const override { return ascent_; }
  float lineHeight() const override { return lineHeight_; }

  // The atlas for that pixel size, made on first use (needs the GL context); nullptr when it cannot be made.
  const GlyphAtlas* AtlasFor(int pixelSize);
  // The character drawn in place of `codepoint`.
  static char32_t Drawn(char32_t codepoint);

 private:
  struct Info;
  Font(std::vector<unsigned char> bytes, std::unique_ptr<Info> info);

  std::vector<unsigned char> bytes_;
  std::unique_ptr<Info> info_;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace platform
