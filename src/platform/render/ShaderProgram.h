#pragma once
// Builds a GL program from its two shaders; both renderers use it.

#include <string>
#include <string_view>

namespace platform {

class ShaderProgram {
 public:
  // The linked program, or 0 with the compiler's or linker's words in the log
  // under `what` ("the canvas shader"). Needs a current GL context.
  // Shaders are written once, in GLSL 3.30 core; the browser build compiles them as GLSL ES 3.00.
  static unsigned Build(const char* vertexSource, const char* fragmentSource, const std::string& what);
  // Lets the driver drop what compiling needs and linked programs do not: Mesa keeps its GLSL built-in
  // functions from the first compile on, about 6 MB under llvmpipe, and a later Build makes them again.
  // Call it once a batch of programs is built. Needs a current GL context.
  static void ReleaseCompiler();

  // The GLSL ES 3.00 form of a GLSL 3.30 core shader: the version line swapped
  // for the ES one and default precisions (ES has none for floats in fragment
  // shaders). A source without that version line comes back as it is.
  static std::string EsForm(std::string_view desktopSource);
};

}  // namespace platform
