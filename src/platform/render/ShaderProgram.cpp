#include "platform/render/ShaderProgram.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform {
namespace {

unsigned Compile(GLenum type, const char* source, const std::string& what) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  std::vector<char> words(2048);
  glGetShaderInfoLog(shader, static_cast<GLsizei>(words.size()), nullptr, words.data());
  log::Error(what + " does not compile: " + words.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

unsigned ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string& what) {
  const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource, what);
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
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

}  // namespace platform
