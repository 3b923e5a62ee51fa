#include "platform/web/Picture.h"

#include "WindowProbe.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The screen the virtual display gives the window, which opens at its default size.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The loading panel alone has its backdrop, figure, ring and two texts, all anti-aliased.
constexpr std::size_t kFewestColours = 16;

using testsupport::HasXvfbRun;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the desktop build on `script` in a fresh folder under a virtual display of that size; the run's output.
std::string RunInWindow(const testsupport::TempDir& dir, const char* script, int width, int height, int& status,
                        const std::string& flags = "") {
  const std::string folder = dir.Path().string();
  // Mesa's software renderer keeps allocations for the life of the process, which the leak checker would report.
  const std::string command = "cd " + Quoted(folder) +
                              " && env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 XDG_CONFIG_HOME=" +
                              Quoted(folder + "/config") + " xvfb-run -a -s '-screen 0 " + std::to_string(width) +
                              "x" + std::to_string(height) + "x24' " + Quoted(WOOFDEN_EXECUTABLE) +
                              " --seed 5 --device-id device-1 --data-dir " + Quoted(folder + "/data") +
                              " --config-dir " + Quoted(folder + "/config") + flags + " --script " + Quoted(script) +
                              " > game.log 2>&1";
  status = std::system(command.c_str());
  return testsupport::ReadFile(dir / "game.log");
}

std::optional<platform::Picture> ReadPicture(const std::filesystem::path& file) {
  std::ifstream png(file, std::ios::binary);
  if (!png) return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  return platform::DecodePicture(bytes);
}

// The brightest colour channel in the picture's bottom rows, from `share` of its height down.
int BrightestBelow(const platform::Picture& picture, double share) {
  int brightest = 0;
  for (int y = static_cast<int>(picture.height * share); y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4;
      brightest = std::max({brightest, int{picture.rgba[at]}, int{picture.rgba[at + 1]}, int{picture.rgba[at + 2]}});
    }
  }
  return brightest;
}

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
  int status = 0;
  const std::string log = RunInWindow(dir, WOOFDEN_SCREENSHOT_SCRIPT, kWidth, kHeight, status);
  ASSERT_EQ(status, 0) << "the desktop run failed; its output:\n" << log;

  const auto picture = ReadPicture(dir / "puppy-selection.png");
  ASSERT_TRUE(picture) << "no screenshot was written, or it is not a PNG; the run said:\n" << log;
  EXPECT_EQ(picture->width, kWidth);
  EXPECT_EQ(picture->height, kHeight);
  EXPECT_GT(DistinctColours(*picture), kFewestColours) << "the screenshot is blank or nearly so";
}

// An alert's dim lies over everything drawn before it, the item panel at the foot of the home included, in
// the narrow and the wide screens whose interface is laid out apart from 16:9. The dim lets 40 % of what is
// under it through, so with the alert up nothing in the bottom rows (below the alert's card) may be brighter
// than about 0.4 of white plus the dim's own dark colour; without it the panel and the floor are far brighter.
TEST(DesktopScreenshot, AnAlertDimsTheOpenItemPanelIn4x3And21x9) {
  ASSERT_TRUE(HasXvfbRun()) << "xvfb-run is missing; run scripts/install-deps.";
  const testsupport::TempDir dir;
  int status = 0;
  const std::string log = RunInWindow(dir, WOOFDEN_DIM_SCRIPT, 1920, 1080, status);
  ASSERT_EQ(status, 0) << "the desktop run failed; its output:\n" << log;
  constexpr double kBottomRows = 0.86;
  constexpr int kDimmedAtMost = 120;
  for (const char* screen : {"4x3", "21x9"}) {
    SCOPED_TRACE(screen);
    const auto open = ReadPicture(dir / ("open-" + std::string(screen) + ".png"));
    const auto alert = ReadPicture(dir / ("alert-" + std::string(screen) + ".png"));
    ASSERT_TRUE(open && alert) << "a screenshot is missing; the run said:\n" << log;
    EXPECT_GT(BrightestBelow(*open, kBottomRows), 200) << "the open panel's foot should be bright before the alert";
    EXPECT_LE(BrightestBelow(*alert, kBottomRows), kDimmedAtMost) << "something at the foot is drawn over the dim";
  }
}

// The pixels at which two pictures of one size differ by more than one level of 255 in a channel.
std::size_t PixelsApart(const platform::Picture& a, const platform::Picture& b) {
  std::size_t apart = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    for (std::size_t channel = 0; channel < 3; ++channel) {
      if (std::abs(int{a.rgba[i + channel]} - int{b.rgba[i + channel]}) > 1) {
        ++apart;
        break;
      }
    }
  }
  return apart;
}

// While the camera stands still the rooms are copied from a picture drawn once; the frames must look as they do
// when every frame draws them: in a still room, while the camera slides to the next and once it stops there, as
// the puppy walks past the furniture, and after the window changes size. The same seed and script give the same
// frames, so the two runs differ only in how the rooms reach the screen (and at most in a few pixels where two
// flat meshes lie in one plane, on which rasterising into a picture and into the window can decide differently).
TEST(DesktopScreenshot, TheStillRoomsCopiedLookAsTheRoomsDrawnEveryFrame) {
  ASSERT_TRUE(HasXvfbRun()) << "xvfb-run is missing; run scripts/install-deps.";
  const testsupport::TempDir kept;
  const testsupport::TempDir drawn;
  int keptStatus = 0;
  int drawnStatus = 0;
  std::string drawnLog;
  // Side by side: each run is mostly waiting for its frames.
  std::thread drawing([&] { drawnLog = RunInWindow(drawn, WOOFDEN_STILL_ROOMS_SCRIPT, kWidth, kHeight, drawnStatus, " --redraw-still"); });
  const std::string keptLog = RunInWindow(kept, WOOFDEN_STILL_ROOMS_SCRIPT, kWidth, kHeight, keptStatus);
  drawing.join();
  ASSERT_EQ(keptStatus, 0) << "the desktop run failed; its output:\n" << keptLog;
  ASSERT_EQ(drawnStatus, 0) << "the desktop run failed; its output:\n" << drawnLog;
  // Made in the living room and again after the window's new size; the other rooms draw into the same one.
  std::size_t pictures = 0;
  for (std::size_t at = keptLog.find("drawn once into a picture"); at != std::string::npos;
       at = keptLog.find("drawn once into a picture", at + 1))
    ++pictures;
  EXPECT_GE(pictures, 2u) << "the rooms were not copied, or not after the window changed size:\n" << keptLog;
  EXPECT_EQ(keptLog.find("cannot be kept"), std::string::npos) << keptLog;
  EXPECT_EQ(drawnLog.find("drawn once into a picture"), std::string::npos) << drawnLog;
  constexpr std::size_t kFewPixels = 100;
  std::optional<platform::Picture> home;
  for (const char* shot : {"home", "sliding", "kitchen", "bedroom", "bedroom-later", "bedroom-still", "resized"}) {
    SCOPED_TRACE(shot);
    const auto copied = ReadPicture(kept / (std::string(shot) + ".png"));
    const auto redrawn = ReadPicture(drawn / (std::string(shot) + ".png"));
    ASSERT_TRUE(copied && redrawn) << "a screenshot is missing; the run said:\n" << keptLog;
    ASSERT_EQ(copied->width, redrawn->width);
    ASSERT_EQ(copied->height, redrawn->height);
    EXPECT_LE(PixelsApart(*copied, *redrawn), kFewPixels);
    if (!home) {
      home = copied;
    } else if (std::string(shot) == "kitchen") {
      EXPECT_GT(PixelsApart(*home, *copied), 100000u) << "the camera should have left the living room";
    }
  }
}

}  // namespace
