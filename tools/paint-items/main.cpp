// Paints the store's packed pictures into a folder as PNG files named after
// the catalog's categories and items. Usage: woofden-paint-items FOLDER
// (tools/make-item-pictures runs it on assets/Resources/Items/Sprites).

#include "ItemArt.h"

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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: woofden-paint-items FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  for (const itemart::ItemPicture& item : itemart::AllPictures()) {
    const itemart::PictureRef picture = item.draw();
    const std::string file = (folder / (item.name + ".png")).string();
    if (stbi_write_png(file.c_str(), picture->width, picture->height, 4, picture->rgba.data(), picture->width * 4) == 0) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
