#pragma once
// Runs one of the render probes (small programs that draw in a real window and
// check what they drew) under a virtual display with Mesa's software renderer.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

inline bool HasXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// What the probe printed; `status` is how it ended, as pclose gives it.
inline std::string RunWindowProbe(const std::string& probe, int& status) {
  // Mesa's software renderer keeps allocations for the life of the process, which the leak checker would report.
  const std::string command = "env ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "
                              "'-screen 0 1280x720x24' '" + probe + "' 2>&1";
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

}  // namespace testsupport
