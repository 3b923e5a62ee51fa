#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

namespace {

bool HasXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// What the probe prints and how it ended.
std::string RunProbe(int& status) {
  // Mesa's software renderer keeps allocations for the life of the process, which the leak checker would report.
  const std::string command = std::string("env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "
                                          "'-screen 0 1280x720x24' '") +
                              WOOFDEN_ATLAS_PROBE + "' 2>&1";
  std::string printed;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return printed;
  }
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) printed += buffer;
  status = pclose(pipe);
  return printed;
}

// The real atlas and canvas batch on Mesa's software renderer: pages that grow while a frame places
// pictures, a second page, and a repack after pictures went, each picture checked pixel by pixel.
TEST(PictureAtlasInAWindow, EveryPictureShowsAsItIsWhilePagesGrowAndArePackedAgain) {
  ASSERT_TRUE(HasXvfbRun()) << "xvfb-run is missing; run scripts/install-deps (it installs xvfb, xauth and libgl1-mesa-dri).";
  int status = 0;
  const std::string printed = RunProbe(status);
  ASSERT_TRUE(WIFEXITED(status)) << printed;
  EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
  EXPECT_NE(printed.find("every picture shows as it is"), std::string::npos) << printed;
}

}  // namespace
