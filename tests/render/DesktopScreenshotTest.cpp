#include "platform/web/Picture.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The screen the virtual display gives the window, which opens at its default size.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The loading panel alone has its backdrop, figure, ring and two texts, all anti-aliased.
constexpr std::size_t kFewestColours = 16;

bool HasXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::size_t DistinctColours(const platform::Picture& picture) {
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    colours.insert(static_cast<std::uint32_t>(picture.rgba[i]) << 16 | picture.rgba[i + 1] << 8 |
                   picture.rgba[i + 2]);
  }
  return colours.size();
}

// The real desktop build under a virtual display with Mesa's software renderer, on a fresh data folder.
TEST(DesktopScreenshot, ANewcomersFirstRunReachesPuppySelectionAndDrawsIt) {
  ASSERT_TRUE(HasXvfbRun()) << "xvfb-run is missing, so the desktop build cannot be checked; "
                               "run scripts/install-deps (it installs xvfb, xauth and libgl1-mesa-dri).";
  const testsupport::TempDir dir;
  const std::string folder = dir.Path().string();
  // Mesa's software renderer keeps allocations for the life of the process, which the leak checker would report.
  const std::string command = "cd " + Quoted(folder) +
                              " && env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 XDG_CONFIG_HOME=" +
                              Quoted(folder + "/config") + " xvfb-run -a -s '-screen 0 " + std::to_string(kWidth) +
                              "x" + std::to_string(kHeight) + "x24' " + Quoted(WOOFDEN_EXECUTABLE) +
                              " --seed 5 --device-id device-1 --data-dir " + Quoted(folder + "/data") +
                              " --config-dir " + Quoted(folder + "/config") + " --script " +
                              Quoted(WOOFDEN_SCREENSHOT_SCRIPT) + " > game.log 2>&1";
  const int status = std::system(command.c_str());
  const std::string log = testsupport::ReadFile(dir / "game.log");
  ASSERT_EQ(status, 0) << "the desktop run failed; its output:\n" << log;

  std::ifstream png(dir / "puppy-selection.png", std::ios::binary);
  ASSERT_TRUE(png) << "no screenshot was written; the run said:\n" << log;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  const auto picture = platform::DecodePicture(bytes);
  ASSERT_TRUE(picture) << "the screenshot is not a PNG";
  EXPECT_EQ(picture->width, kWidth);
  EXPECT_EQ(picture->height, kHeight);
  EXPECT_GT(DistinctColours(*picture), kFewestColours) << "the screenshot is blank or nearly so";
}

}  // namespace
