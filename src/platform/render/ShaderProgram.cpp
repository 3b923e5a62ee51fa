/*
 * Compiles a vertex and a fragment shader from desktop GLSL and links them into a program, logging
 * the driver's words on failure. Build sends both sources through Compile, which in the browser
 * build first rewrites them with EsForm. Zero stands for failure at each stage, and the GL objects
 * made up to then are deleted before it is returned.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>

#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

constexpr std::string_view kDesktopVersion = "#version 330 core\n";
constexpr std::string_view kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

unsigned Compile(GLenum type, const char* desktopSource, const std::string& what) {
#ifdef __EMSCRIPTEN__
  const std::string form = ShaderProgram::EsForm(desktopSource);
#else
  const std::string form = desktopSource;
#endif
  const char* source = form.c_str();
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  // A longer log is cut to fit: GL writes at most this many characters, the closing null included.
  std::vector<char> words(2048);
  glGetShaderInfoLog(shader, static_cast<GLsizei>(words.size()), nullptr, words.data());
  log::Error(what + " does not compile: " + words.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string ShaderProgram::EsForm(std::string_view desktopSource) {
  // The match is exact, newline included, and only at the very start.
  if (!desktopSource.starts_with(kDesktopVersion)) return std::string(desktopSource);
  return std::string(kEsPrelude) + std::string(desktopSource.substr(kDesktopVersion.size()));
}

unsigned ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string& what) {
  const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource, what);
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
  // Both shaders are compiled before this check, so one run logs the errors of both.
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader still attached lives as long as its program, and the driver keeps
  // its whole compiled form with it: megabytes under a software renderer.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  std::vector<char> words(2048);
  glGetProgramInfoLog(program, static_cast<GLsizei>(words.size()), nullptr, words.data());
  log::Error(what + " does not link: " + words.data());
  glDeleteProgram(program);
  return 0;
}

void ShaderProgram::ReleaseCompiler() {
  glReleaseShaderCompiler();
#if defined(__GLIBC__)
  // The compiler's memory lies below what was allocated after it, so the heap's top cannot shrink by itself.
  malloc_trim(0);
#endif
}

}  // namespace platform
