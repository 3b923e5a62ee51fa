#pragma once
// Builds a GL program from its two shaders; both renderers use it.

#include <string>

namespace platform {

class ShaderProgram {
 public:
  // The linked program, or 0 with the compiler's or linker's words in the log
  // under `what` ("the canvas shader"). Needs a current GL context.
  static unsigned Build(const char* vertexSource, const char* fragmentSource, const std::string& what);
};

}  // namespace platform
