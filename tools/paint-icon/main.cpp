// Paints the game's icon, a puppy's head on a rounded tile, as PNG files of the
// sizes a desktop asks for, into FOLDER/NxN/apps/woofden.png (the layout of
// the hicolor icon theme). Usage: woofden-paint-icon FOLDER
// (tools/make-icon runs it on packaging/icons).

#include "scenes/art/Painter.h"

#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

using glm::vec2;
using glm::vec4;

vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// The same head at every size, so that the small icons are the large one seen from afar.
std::shared_ptr<const platform::Picture> Paint(int side) {
  art::Painter p(side);
  // The home's lawn green behind the head, with a lighter sky at the top.
  const vec4 lawn = Rgb(96, 168, 92);
  p.RoundRect({0.03f, 0.03f}, {0.97f, 0.97f}, 0.20f, Rgb(150, 206, 232));
  p.RoundRect({0.03f, 0.55f}, {0.97f, 0.97f}, 0.20f, lawn);
  // Square where the lawn meets the sky, above the tile's own round corners.
  p.Polygon({{0.03f, 0.55f}, {0.97f, 0.55f}, {0.97f, 0.76f}, {0.03f, 0.76f}}, lawn);
  p.Ellipse({0.50f, 0.86f}, {0.30f, 0.06f}, {0, 0, 0, 0.18f});
  const vec4 fur = Rgb(214, 150, 84);
  const vec4 ear = Rgb(140, 84, 44);
  const vec4 cream = Rgb(252, 234, 206);
  const vec4 ink = Rgb(44, 28, 18);
  // Floppy ears first, so the head overlaps their roots.
  p.Polygon({{0.24f, 0.30f}, {0.38f, 0.26f}, {0.30f, 0.64f}, {0.16f, 0.60f}}, ear);
  p.Ellipse({0.22f, 0.58f}, {0.075f, 0.10f}, ear);
  p.Polygon({{0.76f, 0.30f}, {0.62f, 0.26f}, {0.70f, 0.64f}, {0.84f, 0.60f}}, ear);
  p.Ellipse({0.78f, 0.58f}, {0.075f, 0.10f}, ear);
  p.Ellipse({0.50f, 0.50f}, {0.27f, 0.30f}, fur);
  // A blaze down the forehead into the muzzle.
  p.Ellipse({0.50f, 0.40f}, {0.05f, 0.14f}, cream);
  p.Ellipse({0.50f, 0.64f}, {0.16f, 0.13f}, cream);
  p.Circle({0.39f, 0.46f}, 0.045f, ink).Circle({0.61f, 0.46f}, 0.045f, ink);
  p.Circle({0.405f, 0.445f}, 0.014f, Rgb(255, 255, 255)).Circle({0.625f, 0.445f}, 0.014f, Rgb(255, 255, 255));
  p.Ellipse({0.50f, 0.585f}, {0.055f, 0.04f}, ink);
  p.Arc({0.465f, 0.655f}, 0.035f, 0.012f, 20, 160, ink);
  p.Arc({0.535f, 0.655f}, 0.035f, 0.012f, 20, 160, ink);
  p.Ellipse({0.50f, 0.725f}, {0.03f, 0.035f}, Rgb(232, 96, 110));
  // The collar and its tag.
  p.RoundRect({0.33f, 0.775f}, {0.67f, 0.825f}, 0.025f, Rgb(206, 56, 60));
  p.Circle({0.50f, 0.845f}, 0.035f, Rgb(246, 200, 64));
  return p.Take();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: woofden-paint-icon FOLDER\n");
    return 2;
  }
  for (const int side : {16, 32, 48, 64, 128, 256, 512}) {
    const std::filesystem::path folder =
        std::filesystem::path(argv[1]) / (std::to_string(side) + "x" + std::to_string(side)) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
      return 1;
    }
    const auto picture = Paint(side);
    const std::string file = (folder / "woofden.png").string();
    if (stbi_write_png(file.c_str(), picture->width, picture->height, 4, picture->rgba.data(), picture->width * 4) == 0) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
