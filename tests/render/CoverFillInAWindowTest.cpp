#include "WindowProbe.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>

namespace {

// A closed veil alone on the screen is cleared to its colour instead of drawn; both must leave the same pixels.
TEST(CoverFillInAWindow, AScreenCoverFilledLeavesThePixelsTheCanvasDraws) {
  ASSERT_TRUE(testsupport::HasXvfbRun()) << "xvfb-run is missing; run scripts/install-deps (it installs xvfb, xauth and libgl1-mesa-dri).";
  int status = 0;
  const std::string printed = testsupport::RunWindowProbe(WOOFDEN_COVER_PROBE, status);
  ASSERT_TRUE(WIFEXITED(status)) << printed;
  EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
  EXPECT_NE(printed.find("a cover filled is the cover drawn"), std::string::npos) << printed;
}

}  // namespace
