#include "WindowProbe.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>

namespace {

// The real atlas and canvas batch on Mesa's software renderer: pages that grow while a frame places
// pictures, a second page, and a repack after pictures went, each picture checked pixel by pixel.
TEST(PictureAtlasInAWindow, EveryPictureShowsAsItIsWhilePagesGrowAndArePackedAgain) {
  ASSERT_TRUE(testsupport::HasXvfbRun()) << "xvfb-run is missing; run scripts/install-deps (it installs xvfb, xauth and libgl1-mesa-dri).";
  int status = 0;
  const std::string printed = testsupport::RunWindowProbe(WOOFDEN_ATLAS_PROBE, status);
  ASSERT_TRUE(WIFEXITED(status)) << printed;
  EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
  EXPECT_NE(printed.find("every picture shows as it is"), std::string::npos) << printed;
}

}  // namespace
