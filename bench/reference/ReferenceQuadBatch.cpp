/*
 * Turns quads given in screen pixels into triangles and draws them with one shader that works out
 * corners, rings and partial fills per pixel. A frame is Begin, then Add and SetClip as needed,
 * then End. Add appends to a vertex list in memory, and Flush draws that list with the texture and
 * scissor in force, so whatever changes either must flush first. Begin binds the program, vertex
 * array and buffer once, and the later calls rely on those bindings lasting until End.
 */
#include "reference/ReferenceQuadBatch.h"

#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace reference {

using platform::ShaderProgram;
namespace {

// Pixels count from the lower left: on an 800 by 600 screen, position (400, 150) becomes (0, -0.5)
// in clip space.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 local;
layout(location = 2) in vec2 size;
layout(location = 3) in vec2 uv;
layout(location = 4) in vec4 colour;
layout(location = 5) in vec4 shape;  // corner radius, kind, fill method, fill origin
layout(location = 6) in vec3 fill;   // clockwise, amount, ring thickness
uniform vec2 screen;
out vec2 vLocal;
out vec2 vUv;
flat out vec2 vSize;
flat out vec4 vColour;
flat out vec4 vShape;
flat out vec3 vFill;
void main() {
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
  vLocal = local;
  vUv = uv;
  vSize = size;
  vColour = colour;
  vShape = shape;
  vFill = fill;
}
)";

// Coverage comes from the signed distance in pixels to the rounded outline: 0.5 on the edge,
// fading over one pixel. A positive ring thickness also cuts a round hole, of radius 34 for a 100
// by 100 quad with thickness 16. A negative fill method shows everything. A radial fill from the
// top, clockwise, with amount 0.25 shows the upper right quarter, as fract wraps the swept angle
// into one turn. Kind 1 takes coverage from the red channel and skips the rounding.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
flat in vec2 vSize;
flat in vec4 vColour;
flat in vec4 vShape;
flat in vec3 vFill;
uniform sampler2D picture;
out vec4 fragColour;
const float TAU = 6.28318530718;

float RoundedCoverage() {
  float radius = min(vShape.x, 0.5 * min(vSize.x, vSize.y));
  vec2 q = abs(vLocal - 0.5 * vSize) - (0.5 * vSize - radius);
  float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  float coverage = clamp(0.5 - distance, 0.0, 1.0);
  if (vFill.z <= 0.0) return coverage;
  float hole = 0.5 * min(vSize.x, vSize.y) - vFill.z;
  return coverage * clamp(length(vLocal - 0.5 * vSize) - hole + 0.5, 0.0, 1.0);
}

// Whether this point is inside the shown share of a filled image.
bool Shown() {
  int method = int(vShape.z);
  int origin = int(vShape.w);
  float amount = vFill.y;
  if (method < 0 || amount >= 1.0) return true;
  if (method == 0) return origin == 0 ? vLocal.x <= amount * vSize.x : vLocal.x >= (1.0 - amount) * vSize.x;
  if (method == 1) return origin == 0 ? vLocal.y <= amount * vSize.y : vLocal.y >= (1.0 - amount) * vSize.y;
  // Radial: origin 0 bottom, 1 right, 2 top, 3 left.
  vec2 p = vLocal - 0.5 * vSize;
  float start = (origin == 0 ? -0.25 : origin == 1 ? 0.0 : origin == 2 ? 0.25 : 0.5) * TAU;
  float angle = atan(p.y, p.x);
  float swept = vFill.x > 0.5 ? start - angle : angle - start;
  return fract(swept / TAU) < amount;
}

void main() {
  if (!Shown()) discard;
  int kind = int(vShape.y);
  vec4 texel = texture(picture, vUv);
  if (kind == 1) {
    fragColour = vec4(vColour.rgb, vColour.a * texel.r);
    return;
  }
  vec4 colour = vColour * texel;
  fragColour = vec4(colour.rgb, colour.a * RoundedCoverage());
}
)";

// The sum of the widths in DescribeAttributes and the count of values Add writes per vertex; all
// three must change together.
constexpr int kFloatsPerVertex = 19;

// Needs the vertex array and the buffer bound already, because the first records these pointers
// and they refer to the second.
void DescribeAttributes() {
  static constexpr std::array<int, 7> widths = {2, 2, 2, 2, 4, 4, 3};
  std::size_t offset = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(i));
    glVertexAttribPointer(static_cast<GLuint>(i), widths[i], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(widths[i]);
  }
}

unsigned WhiteTexture() {
  const std::array<unsigned char, 4> white = {255, 255, 255, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

}  // namespace

std::unique_ptr<ReferenceQuadBatch> ReferenceQuadBatch::Create() {
  const unsigned program = ShaderProgram::Build(kVertexShader, kFragmentShader, "ReferenceQuadBatch: the canvas shader");
  if (program == 0) return nullptr;
  std::unique_ptr<ReferenceQuadBatch> batch(new ReferenceQuadBatch());
  batch->program_ = program;
  batch->screenUniform_ = glGetUniformLocation(program, "screen");
  glGenVertexArrays(1, &batch->vertexArray_);
  glGenBuffers(1, &batch->buffer_);
  glBindVertexArray(batch->vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, batch->buffer_);
  DescribeAttributes();
  batch->whiteTexture_ = WhiteTexture();
  return batch;
}

ReferenceQuadBatch::~ReferenceQuadBatch() {
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

void ReferenceQuadBatch::Begin(glm::ivec2 screenSize) {
  glViewport(0, 0, screenSize.x, screenSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: alpha 0.5 over an empty target
  // leaves 0.5, where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenUniform_, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glActiveTexture(GL_TEXTURE0);
  // Add replaces 0 with the white texture, so 0 matches no quad and the first Add always sets the
  // texture.
  texture_ = 0;
  vertices_.clear();
  clip_.reset();
  glDisable(GL_SCISSOR_TEST);
}

void ReferenceQuadBatch::SetClip(const std::optional<Rect>& clip) {
  if (clip == clip_) return;
  // The scissor acts when a draw is issued, so quads gathered under the old clip must go out
  // before it changes.
  Flush();
  clip_ = clip;
  if (!clip_) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // Rounds outwards to keep partly covered pixels: 10.3 to 20.2 gives x 10 and width 11. An
  // inverted rect gives zero, which hides everything; glScissor rejects a negative size and would
  // keep the old box.
  const int x = static_cast<int>(std::floor(clip_->min.x));
  const int y = static_cast<int>(std::floor(clip_->min.y));
  const int width = std::max(0, static_cast<int>(std::ceil(clip_->max.x)) - x);
  const int height = std::max(0, static_cast<int>(std::ceil(clip_->max.y)) - y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
}

void ReferenceQuadBatch::Add(const Quad& quad) {
  const unsigned texture = quad.texture != 0 ? quad.texture : whiteTexture_;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  const glm::vec2 size = quad.rect.size();
  const std::array<glm::vec2, 4> corners = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  for (int index : {0, 1, 2, 0, 2, 3}) {
    const glm::vec2 at = corners[static_cast<std::size_t>(index)];
    const glm::vec2 position = quad.rect.min + at * size;
    const glm::vec2 uv = quad.uvMin + at * (quad.uvMax - quad.uvMin);
    vertices_.insert(vertices_.end(),
                     {position.x, position.y, at.x * size.x, at.y * size.y, size.x, size.y, uv.x, uv.y,
                      quad.colour.r, quad.colour.g, quad.colour.b, quad.colour.a, quad.cornerRadius,
                      static_cast<float>(quad.kind), static_cast<float>(quad.fill),
                      static_cast<float>(quad.fillOrigin), quad.fillClockwise ? 1.0f : 0.0f, quad.fillAmount,
                      quad.ringThickness});
  }
}

void ReferenceQuadBatch::End() {
  // The last quads go out under their own clip; SetClip then has nothing left to flush and only
  // lifts the scissor.
  Flush();
  SetClip(std::nullopt);
}

void ReferenceQuadBatch::Flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
  vertices_.clear();
}

}  // namespace reference
