#include "platform/render/QuadBatch.h"

#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace platform {
namespace {

// One instance a quad; its six corners come from the vertex's number.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 rect;    // min, size
layout(location = 1) in vec4 uvRect;  // the texture's point at min, and at max
layout(location = 2) in vec4 colour;
layout(location = 3) in vec4 shape;   // corner radius, kind, fill method, fill origin
layout(location = 4) in vec3 fill;    // clockwise, amount, ring thickness
layout(location = 5) in vec4 whole;   // where this piece's min lies in the whole quad, and the whole's size
uniform vec2 screen;
out vec2 vLocal;
out vec2 vUv;
flat out vec2 vSize;
flat out vec4 vColour;
flat out vec4 vShape;
flat out vec3 vFill;
const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0), vec2(1.0, 1.0),
                                vec2(0.0, 1.0));
void main() {
  vec2 at = corners[gl_VertexID];
  vec2 size = rect.zw;
  vec2 position = rect.xy + at * size;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
  vLocal = whole.xy + at * size;
  vUv = uvRect.xy + at * (uvRect.zw - uvRect.xy);
  vSize = whole.zw;
  vColour = colour;
  vShape = shape;
  vFill = fill;
}
)";

// The inside of a picture, where its shape covers every pixel whole: what the picture shader gives there.
constexpr const char* kPictureInsideShader = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColour;
uniform sampler2D picture;
out vec4 fragColour;
void main() {
  fragColour = vColour * texture(picture, vUv);
}
)";

// Every kind, every fill, rings: all but the solid insides of large panels and pictures. One shader for
// the small widgets keeps them in few runs, each program switch being a draw and a state check more.
constexpr const char* kFullShader = R"(#version 330 core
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
  // Kind 0 is a plain colour, whose run may have any texture bound.
  vec4 texel = texture(picture, vUv);
  if (kind == 0) texel = vec4(1.0);
  if (kind == 1) {
    fragColour = vec4(vColour.rgb, vColour.a * texel.r);
    return;
  }
  vec4 colour = vColour * texel;
  fragColour = vec4(colour.rgb, colour.a * RoundedCoverage());
}
)";

constexpr std::size_t kFloatsPerQuad = QuadRuns::kFloatsPerQuad;

// For the pixels a plain quad covers whole (QuadRuns::SolidInside): the plain shader's coverage is 1 at each,
// so its colour alone paints the same pixels, and a software rasteriser, which pays at every pixel for each
// input a fragment shader reads however little it does with them, paints them for far less.
constexpr const char* kSolidShader = R"(#version 330 core
flat in vec4 vColour;
out vec4 fragColour;
void main() {
  fragColour = vColour;
}
)";

// Points the six attributes at the quads from `first` on in the bound buffer.
void PointAttributes(std::size_t first) {
  static constexpr std::array<int, 6> widths = {4, 4, 4, 4, 3, 4};
  std::size_t offset = first * kFloatsPerQuad;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    glVertexAttribPointer(static_cast<GLuint>(i), widths[i], GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(kFloatsPerQuad * sizeof(float)),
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

std::unique_ptr<QuadBatch> QuadBatch::Create() {
  // In the order of QuadShader.
  const std::array<std::pair<const char*, const char*>, QuadRuns::kShaderCount> fragments = {{
      {kFullShader, "QuadBatch: the canvas shader"},
      {kSolidShader, "QuadBatch: the solid panel shader"},
      {kPictureInsideShader, "QuadBatch: the picture's inside shader"},
      {kSolidShader, "QuadBatch: the opaque panel shader"},
  }};
  std::unique_ptr<QuadBatch> batch(new QuadBatch());
  for (std::size_t i = 0; i < QuadRuns::kShaderCount; ++i) {
    // Kinds that shade alike, and differ only in the blending around their draw, share one program: a
    // software renderer keeps close to a megabyte for each linked program.
    const auto same = std::find_if(fragments.begin(), fragments.begin() + static_cast<std::ptrdiff_t>(i),
                                   [&](const auto& other) { return other.first == fragments[i].first; });
    if (const auto earlier = static_cast<std::size_t>(same - fragments.begin()); earlier < i) {
      batch->programs_[i] = batch->programs_[earlier];
      batch->screenUniforms_[i] = batch->screenUniforms_[earlier];
      continue;
    }
    batch->programs_[i] = ShaderProgram::Build(kVertexShader, fragments[i].first, fragments[i].second);
    if (batch->programs_[i] == 0) return nullptr;
    batch->screenUniforms_[i] = glGetUniformLocation(batch->programs_[i], "screen");
  }
  glGenVertexArrays(1, &batch->vertexArray_);
  glGenBuffers(1, &batch->buffer_);
  glBindVertexArray(batch->vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, batch->buffer_);
  for (GLuint attribute = 0; attribute < 6; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  PointAttributes(0);
  glBindVertexArray(0);
  batch->whiteTexture_ = WhiteTexture();
  return batch;
}

QuadBatch::~QuadBatch() {
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  for (auto program = programs_.begin(); program != programs_.end(); ++program) {
    if (std::find(programs_.begin(), program, *program) == program) glDeleteProgram(*program);
  }
}

void QuadBatch::Begin(glm::ivec2 screenSize) {
  screen_ = screenSize;
  runs_.Clear(Rect{{0.0f, 0.0f}, glm::vec2(screenSize)});
}

void QuadBatch::Add(const Quad& quad) { runs_.Add(quad, whiteTexture_); }

void QuadBatch::End() {
  glViewport(0, 0, screen_.x, screen_.y);
  if (runs_.runs().empty()) return;
  upload_.clear();
  for (const QuadRuns::Run& run : runs_.runs()) upload_.insert(upload_.end(), run.quads.begin(), run.quads.end());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)), upload_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  std::array<bool, QuadRuns::kShaderCount> screenSet{};
  unsigned program = 0;
  const auto use = [&](std::size_t shader) {
    if (programs_[shader] != program) {
      program = programs_[shader];
      glUseProgram(program);
    }
    if (!screenSet[shader]) {
      glUniform2f(screenUniforms_[shader], static_cast<float>(screen_.x), static_cast<float>(screen_.y));
      screenSet[shader] = true;
    }
  };
  std::size_t first = 0;
  // A run of plain colours samples whatever is bound, and ignores it: never nothing.
  unsigned texture = whiteTexture_;
  glBindTexture(GL_TEXTURE_2D, texture);
  std::optional<QuadRuns::Scissor> clip;
  bool blending = true;
  glDisable(GL_SCISSOR_TEST);
  for (const QuadRuns::Run& run : runs_.runs()) {
    const auto shader = static_cast<std::size_t>(run.shader);
    if (run.texture != 0 && run.texture != texture) {
      texture = run.texture;
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (run.clip != clip) {
      if (run.clip) {
        if (!clip) glEnable(GL_SCISSOR_TEST);
        glScissor(run.clip->x, run.clip->y, run.clip->width, run.clip->height);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      clip = run.clip;
    }
    if (const bool blend = run.shader != QuadShader::Opaque; blend != blending) {
      blending = blend;
      if (blending) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
    }
    const std::size_t count = run.quads.size() / kFloatsPerQuad;
    use(shader);
    PointAttributes(first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
    first += count;
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace platform
