/*
 * Checks that ShaderProgram::EsForm rewrites a desktop GLSL source for OpenGL ES by swapping its
 * leading version line for an ES header with default precisions, and returns other sources as they
 * came.
 */
#include "platform/render/ShaderProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ShaderProgram;

TEST(ShaderProgramEsForm, SwapsTheVersionLineAndKeepsTheBodyByteForByte) {
  const std::string body = "in vec2 uv;\nuniform sampler2D picture;\nout vec4 colour;\nvoid main() { colour = texture(picture, uv); }\n";
  const std::string es = ShaderProgram::EsForm("#version 330 core\n" + body);
  ASSERT_TRUE(es.starts_with("#version 300 es\n")) << es;
  EXPECT_NE(es.find("precision highp float;\n"), std::string::npos);
  EXPECT_NE(es.find("precision highp sampler2DShadow;\n"), std::string::npos);
  EXPECT_TRUE(es.ends_with(body)) << es;
  // Exactly one version line, or the ES compiler refuses the shader.
  EXPECT_EQ(es.find("#version", 1), std::string::npos);
}

TEST(ShaderProgramEsForm, LeavesSourcesWithoutTheDesktopVersionLineAlone) {
  // The match is exact and starts at the first byte: a leading space or a missing "core" makes the
  // source pass through untouched.
  for (const std::string source : {"", "#version 300 es\nvoid main() {}\n", "void main() {}\n",
                                   " #version 330 core\nvoid main() {}\n", "#version 330\nvoid main() {}\n"}) {
    EXPECT_EQ(ShaderProgram::EsForm(source), source);
  }
}

}  // namespace
