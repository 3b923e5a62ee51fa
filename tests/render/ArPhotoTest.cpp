/*
 * Runs the desktop build on a script in a throwaway folder, then compares two PNGs it leaves
 * there: the album photo and a screenshot taken with the buttons showing. Button positions come
 * from the text the run prints and are turned into window pixels, where the mean colour of both
 * pictures is sampled. The run has to end before its files are read, and the assertions on exit
 * status, photo count and decoding guard the accesses that follow them.
 */
#include "platform/web/Picture.h"

#include "WindowProbe.h"
#include "support/TempDir.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The window's default size, and the script's reference canvas.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kReferenceWidth = 1920.0f;

using testsupport::HasXvfbRun;

// Single quotes keep the shell from splitting or expanding a path; the text itself must not
// contain one, as that would end the quoting early.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::optional<platform::Picture> Load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return platform::DecodePicture(bytes);
}

// A button's centre in window pixels (x right, y down), from the script's `print buttons`.
std::optional<glm::vec2> ButtonCentre(const std::string& printed, const std::string& name) {
  // The four fields must follow one another in exactly this order. The coordinates match digits
  // and dots only, so a button with a negative position counts as not found.
  const std::regex pattern("\"name\":\"" + name + "\",\"label\":\"[^\"]*\",\"x\":([0-9.]+),\"y\":([0-9.]+)");
  std::smatch found;
  if (!std::regex_search(printed, found, pattern)) return std::nullopt;
  // The scale is 1280 / 1920 = 2/3, and y is flipped because the script measures it from the
  // bottom: a button at (1800, 960) is at (1200, 80) in the window.
  const float scale = kWidth / kReferenceWidth;
  return glm::vec2(std::stof(found[1]) * scale, kHeight - std::stof(found[2]) * scale);
}

// The mean colour of a small square of pixels.
glm::vec3 Patch(const platform::Picture& picture, glm::vec2 centre) {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = static_cast<int>(centre.x) + dx;
      const int y = static_cast<int>(centre.y) + dy;
      // Rows are packed with four bytes a pixel, and alpha is left out of the mean. Nothing is
      // clamped, so the centre must lie at least two pixels inside the picture.
      const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
      sum += glm::vec3(picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]);
      ++count;
    }
  }
  return sum / static_cast<float>(count);
}

float Difference(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

// The real desktop build under a virtual display: the photo lands in the album
// under the pattern's name, and where the screen showed the buttons it shows the room.
TEST(ArPhoto, ThePhotoInTheAlbumHasTheRoomWhereTheButtonsWere) {
  ASSERT_TRUE(HasXvfbRun()) << "xvfb-run is missing; run scripts/install-deps (it installs xvfb, xauth and libgl1-mesa-dri).";
  const testsupport::TempDir dir;
  const std::string folder = dir.Path().string();
  // HOME and the XDG folders point into the temporary folder, so the album is found there and not
  // in the user's own. Standard output goes to its own file, apart from the log, because the
  // button positions are searched for in it.
  const std::string command =
      "cd " + Quoted(folder) + " && env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 HOME=" +
      Quoted(folder + "/home") + " XDG_CONFIG_HOME=" + Quoted(folder + "/config") + " XDG_PICTURES_DIR=" +
      Quoted(folder + "/pictures") + " xvfb-run -a -s '-screen 0 " + std::to_string(kWidth) + "x" +
      std::to_string(kHeight) + "x24' " + Quoted(WOOFDEN_EXECUTABLE) + " --seed 3 --device-id device-ar --data-dir " +
      Quoted(folder + "/data") + " --config-dir " + Quoted(folder + "/config") + " --script " +
      Quoted(WOOFDEN_AR_PHOTO_SCRIPT) + " > printed.txt 2> game.log";
  const int status = std::system(command.c_str());
  const std::string printed = testsupport::ReadFile(dir / "printed.txt");
  ASSERT_EQ(status, 0) << "the desktop run failed; its log:\n" << testsupport::ReadFile(dir / "game.log");

  std::vector<fs::path> photos;
  for (const auto& entry : fs::directory_iterator(dir / "pictures" / "FluffyHound")) photos.push_back(entry.path());
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_TRUE(std::regex_match(photos[0].filename().string(),
                               std::regex(R"(Woofden_Capture1_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")))
      << photos[0].filename();
  EXPECT_NE(printed.find("Image is successfully saved to the gallary"), std::string::npos) << printed;

  const auto photo = Load(photos[0]);
  const auto screen = Load(dir / "with-buttons.png");
  ASSERT_TRUE(photo && screen);
  ASSERT_EQ(photo->width, kWidth);
  ASSERT_EQ(photo->height, kHeight);
  for (const char* name : {"CameraButton", "HomeButton"}) {
    const auto centre = ButtonCentre(printed, name);
    ASSERT_TRUE(centre) << name << " was not printed: " << printed;
    // On the button's round face, to the left of its icon.
    const float side = std::string(name) == "CameraButton" ? 170.0f : 130.0f;
    // Four tenths of the button's width, scaled to the window: about 45 pixels left of centre for
    // the camera button and 35 for the home button.
    const glm::vec2 face = *centre - glm::vec2(0.4f * side * kWidth / kReferenceWidth, 0.0f);
    const glm::vec3 shown = Patch(*screen, face);
    EXPECT_GT(std::min({shown.r, shown.g, shown.b}), 200.0f) << name << " is white on the screen";
    // Colours run from 0 to 255 a channel. A button left in the photo would be as white as on the
    // screen and the distance close to 0.
    EXPECT_GT(Difference(shown, Patch(*photo, face)), 60.0f) << "the photo has no " << name;
  }
  // Away from every button the photo and the screen show the same room.
  const glm::vec2 room{kWidth * 0.3f, kHeight * 0.45f};
  EXPECT_LT(Difference(Patch(*screen, room), Patch(*photo, room)), 40.0f);
}

}  // namespace
