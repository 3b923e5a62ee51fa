#include "platform/render/SceneRenderer.h"

#include "platform/render/ShaderProgram.h"

#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/ui/ScreenCover.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// The browser's software GL pays, for every triangle and at every pixel, for each value it interpolates: there
// the light of SceneLight is worked out at the corners and only its strength is interpolated, one number instead
// of a normal. On the home's round shapes the two differ by a level or two of colour, a few on the smallest.
#define WOOFDEN_LIGHT_AT_CORNERS(normal)                                         \
  "  light = 0.62 + 0.38 * max(dot(normalize(" normal "), normalize(vec3(0.3, 1.0, -0.5))), 0.0);\n"

constexpr const char* kMergedVertexShader =
    "#version 330 core\n"
    "layout(location = 0) in vec3 position;\n"
    "layout(location = 1) in vec3 normal;\n"
    "layout(location = 2) in vec4 vertexColor;\n"
    "uniform mat4 viewProjection;\n"
    "out float light;\n"
    "flat out vec4 color;\n"
    "void main() {\n" WOOFDEN_LIGHT_AT_CORNERS("normal")
    "  color = vertexColor;\n"
    "  gl_Position = viewProjection * vec4(position, 1.0);\n"
    "}\n";

constexpr const char* kInstancedVertexShader =
    "#version 330 core\n"
    "layout(location = 0) in vec3 position;\n"
    "layout(location = 1) in vec3 normal;\n"
    "layout(location = 2) in mat4 model;\n"
    "layout(location = 6) in mat3 normalMatrix;\n"
    "layout(location = 9) in vec4 instanceColor;\n"
    "uniform mat4 viewProjection;\n"
    "out float light;\n"
    "flat out vec4 color;\n"
    "void main() {\n" WOOFDEN_LIGHT_AT_CORNERS("normalMatrix * normal")
    "  color = instanceColor;\n"
    "  gl_Position = viewProjection * model * vec4(position, 1.0);\n"
    "}\n";

constexpr const char* kLitFragmentShader = R"(#version 330 core
in float light;
flat in vec4 color;
out vec4 fragment;
void main() {
  fragment = vec4(color.rgb * light, color.a);
}
)";
#else
// Merged meshes are in world space already: the vertex shader only projects.
// Colours are flat, as each mesh has one: a value the rasteriser need not interpolate.
constexpr const char* kMergedVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec3 worldNormal;
flat out vec4 color;
void main() {
  worldNormal = normal;
  color = vertexColor;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Each instance brings its model matrix, the matrix for its normals and its colour.
constexpr const char* kInstancedVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in mat3 normalMatrix;
layout(location = 9) in vec4 instanceColor;
uniform mat4 viewProjection;
out vec3 worldNormal;
flat out vec4 color;
void main() {
  worldNormal = normalMatrix * normal;
  color = instanceColor;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// The light of SceneLight, with its numbers.
constexpr const char* kLitFragmentShader = R"(#version 330 core
in vec3 worldNormal;
flat in vec4 color;
out vec4 fragment;
void main() {
  vec3 toLight = normalize(vec3(0.3, 1.0, -0.5));
  float diffuse = max(dot(normalize(worldNormal), toLight), 0.0);
  fragment = vec4(color.rgb * (0.62 + 0.38 * diffuse), color.a);
}
)";

#endif

// A flat triangle's vertices carry its lit colour: painting it is all that is left.
constexpr const char* kFlatVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec4 vertexColor;
uniform mat4 viewProjection;
flat out vec4 color;
void main() {
  color = vertexColor;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kFlatFragmentShader = R"(#version 330 core
flat in vec4 color;
out vec4 fragment;
void main() {
  fragment = color;
}
)";

// A shadow is a disc on the unit plane that fades out towards its rim.
constexpr const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
layout(location = 9) in vec4 instanceColor;
uniform mat4 viewProjection;
out vec2 groundPoint;
flat out vec4 color;
void main() {
  groundPoint = position.xz;
  color = instanceColor;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* kShadowFragmentShader = R"(#version 330 core
in vec2 groundPoint;
flat in vec4 color;
out vec4 fragment;
void main() {
  float fade = 1.0 - smoothstep(0.0, 0.5, length(groundPoint));
  fragment = vec4(color.rgb, color.a * fade);
}
)";

// model (16), normal matrix (9), colour (4)
constexpr std::size_t kFloatsPerInstance = 29;

void AppendInstance(std::vector<float>& into, const MeshInstance& instance) {
  const float* model = glm::value_ptr(instance.model);
  const float* normal = glm::value_ptr(instance.normalMatrix);
  const float* colour = glm::value_ptr(instance.colour);
  into.insert(into.end(), model, model + 16);
  into.insert(into.end(), normal, normal + 9);
  into.insert(into.end(), colour, colour + 4);
}

// Points at the instances starting at `first` in the bound instance buffer.
void PointInstanceAttributes(std::size_t first) {
  const auto stride = static_cast<GLsizei>(kFloatsPerInstance * sizeof(float));
  const std::size_t base = first * kFloatsPerInstance * sizeof(float);
  const auto at = [base](std::size_t floats) { return reinterpret_cast<const void*>(base + floats * sizeof(float)); };
  for (GLuint column = 0; column < 4; ++column) glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride, at(column * 4));
  for (GLuint column = 0; column < 3; ++column) glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride, at(16 + column * 3));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(25));
}

// Whether any of the box lies on the inner side of every plane of the view.
bool InView(const glm::mat4& viewProjection, glm::vec3 min, glm::vec3 max) {
  const glm::mat4 m = glm::transpose(viewProjection);
  const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const glm::vec4& plane : planes) {
    const glm::vec3 farthest{plane.x >= 0 ? max.x : min.x, plane.y >= 0 ? max.y : min.y, plane.z >= 0 ? max.z : min.z};
    if (glm::dot(glm::vec3(plane), farthest) + plane.w < 0.0f) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create() {
  Programs programs;
  programs.merged =
      ShaderProgram::Build(kMergedVertexShader, kLitFragmentShader, "SceneRenderer: the merged mesh shader");
  programs.instanced =
      ShaderProgram::Build(kInstancedVertexShader, kLitFragmentShader, "SceneRenderer: the instanced mesh shader");
  programs.flat = ShaderProgram::Build(kFlatVertexShader, kFlatFragmentShader, "SceneRenderer: the flat face shader");
  programs.shadow = ShaderProgram::Build(kShadowVertexShader, kShadowFragmentShader, "SceneRenderer: the shadow shader");
  if (programs.merged == 0 || programs.flat == 0 || programs.instanced == 0 || programs.shadow == 0) {
    for (unsigned program : {programs.merged, programs.flat, programs.instanced, programs.shadow}) glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<SceneRenderer>(new SceneRenderer(programs));
}

SceneRenderer::SceneRenderer(Programs programs)
    : programs_(programs),
      mergedViewProjection_(glGetUniformLocation(programs.merged, "viewProjection")),
      flatViewProjection_(glGetUniformLocation(programs.flat, "viewProjection")),
      instancedViewProjection_(glGetUniformLocation(programs.instanced, "viewProjection")),
      shadowViewProjection_(glGetUniformLocation(programs.shadow, "viewProjection")) {
#ifdef __EMSCRIPTEN__
  // The browser's software GL pays for every triangle, even one that covers no pixel; a still puppy merged in
  // full draws twice the triangles of a walking one. The desktop's picture stays as it was.
  list_.SetStillDetail(true);
  // WebGL copies depth into the page's own framebuffer only where the two formats match, which the page does not
  // let the game ask; the browser draws every frame as before.
  still_.SetAllowed(false);
#endif
  glGenBuffers(1, &instanceBuffer_);
  for (std::size_t shape = 0; shape < DrawList::kShapeCount; ++shape) {
    auto& [low, high] = shapeBounds_.at(shape);
    low = glm::vec3(std::numeric_limits<float>::max());
    high = glm::vec3(std::numeric_limits<float>::lowest());
    for (int detail = 0; detail < PrimitiveMesh::kDetailLevels; ++detail) {
      Upload(static_cast<PrimitiveShape>(shape), detail);
      for (const glm::vec3& position : PrimitiveMesh::Of(static_cast<PrimitiveShape>(shape), detail).positions()) {
        low = glm::min(low, position);
        high = glm::max(high, position);
      }
    }
  }
}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& mesh : meshes_) {
    glDeleteBuffers(2, mesh.buffers);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
  DropGroupsNotIn({});
  ReleaseStillTarget();
  glDeleteBuffers(1, &instanceBuffer_);
  for (unsigned program : {programs_.merged, programs_.flat, programs_.instanced, programs_.shadow})
    glDeleteProgram(program);
}

// Positions then normals in one buffer, so each shape is one upload; its
// instance attributes come from the instance buffer, one step per instance.
void SceneRenderer::Upload(PrimitiveShape shape, int detail) {
  const PrimitiveMesh& source = PrimitiveMesh::Of(shape, detail);
  GpuMesh& mesh = meshes_.at(static_cast<std::size_t>(shape) * PrimitiveMesh::kDetailLevels + static_cast<std::size_t>(detail));
  std::vector<glm::vec3> vertices = source.positions();
  vertices.insert(vertices.end(), source.normals().begin(), source.normals().end());
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(2, mesh.buffers);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec3)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.indices().size() * sizeof(std::uint32_t)),
               source.indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3),
                        reinterpret_cast<const void*>(source.positions().size() * sizeof(glm::vec3)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint attribute = 2; attribute <= 9; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  PointInstanceAttributes(0);
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(source.indices().size());
}

const SceneRenderer::GpuGroup& SceneRenderer::Uploaded(const MergedGroup& group) {
  GpuGroup& gpu = groups_[group.root];
  if (gpu.vertexArray != 0 && gpu.revision == group.revision) return gpu;
  if (gpu.vertexArray == 0) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(2, gpu.buffers);
  }
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(group.vertices.size() * sizeof(MergedVertex)),
               group.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(group.indices.size() * sizeof(std::uint32_t)),
               group.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MergedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MergedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MergedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MergedVertex, colour)));
  gpu.indexCount = static_cast<int>(group.indices.size());
  gpu.smoothIndexCount = static_cast<int>(group.smoothIndexCount);
  gpu.revision = group.revision;
  return gpu;
}

void SceneRenderer::DropGroupsNotIn(const std::vector<MergedGroup>& groups) {
  std::erase_if(groups_, [&groups](auto& entry) {
    const bool kept = std::any_of(groups.begin(), groups.end(),
                                  [&entry](const MergedGroup& group) { return group.root == entry.first; });
    if (kept) return false;
    glDeleteBuffers(2, entry.second.buffers);
    glDeleteVertexArrays(1, &entry.second.vertexArray);
    return true;
  });
}

void SceneRenderer::UploadInstances() {
  instanceData_.clear();
  for (std::size_t shape = 0; shape < DrawList::kShapeCount; ++shape) {
    for (int detail = 0; detail < PrimitiveMesh::kDetailLevels; ++detail) {
      for (bool mirrored : {false, true}) {
        for (const MeshInstance& instance : list_.moving(static_cast<PrimitiveShape>(shape), detail, mirrored))
          AppendInstance(instanceData_, instance);
      }
    }
  }
  for (const MeshInstance& shadow : list_.shadows()) AppendInstance(instanceData_, shadow);
  for (const MeshInstance& clear : list_.seeThrough()) AppendInstance(instanceData_, clear);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame, so the driver never waits for last frame's draws to finish with the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
               GL_STREAM_DRAW);
}

std::size_t SceneRenderer::DrawInstances(PrimitiveShape shape, int detail, std::size_t first, std::size_t count) {
  if (count == 0) return first;
  const GpuMesh& mesh = meshes_.at(static_cast<std::size_t>(shape) * PrimitiveMesh::kDetailLevels + static_cast<std::size_t>(detail));
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  PointInstanceAttributes(first);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  return first + count;
}

FrameHookToken SceneRenderer::Attach(Engine& engine, Window& window) {
  return engine.AddFrameHook(FramePhase::Draw, [this, &window](double) { Draw(window); });
}

void SceneRenderer::SetKeepStillPicture(bool keep) { still_.SetAllowed(keep); }

void SceneRenderer::Draw(Window& window) { Draw(window.drawableSize()); }

void SceneRenderer::Draw(glm::ivec2 screen) {
  const Camera* camera = Camera::main();
  if (camera == nullptr || screen.x < 1 || screen.y < 1) {
    if (still_.Leave().release) ReleaseStillTarget();
    return;
  }
  // A loading panel or a closed veil hides every pixel of the world.
  if (ScreenCover::Find(screen) != nullptr) return;
  const glm::mat4 view = camera->viewMatrix();
  const float pixelsAtUnitDepth =
      0.5f * static_cast<float>(screen.y) / std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
  list_.Collect(Time::frameCount(), DrawView{camera->transform().position(), view, pixelsAtUnitDepth});
  const glm::vec4 clear = camera->clearColor();
  const glm::mat4 viewProjection = camera->projectionMatrix(glm::vec2(screen)) * view;

  // Nearest first, so that what stands in front hides the rest before it is shaded (the puppy, still, before the
  // floor under it); a group around the camera, as a room's walls and floor are, is what lies behind all else.
  std::vector<std::pair<float, const GpuGroup*>> byDistance;
  const glm::vec3 eye = camera->transform().position();
  StillView still{camera->instanceId().generation, viewProjection, screen, clear,
                  camera->clearFlags() == Camera::ClearFlags::SolidColor, {}};
  still.groups.reserve(list_.groups().size());
  for (const MergedGroup& group : list_.groups()) {
    still.groups.emplace_back(group.root, group.revision);
    const GpuGroup& gpu = Uploaded(group);
    if (!InView(viewProjection, group.min, group.max)) continue;
    const glm::vec3 offset = glm::clamp(eye, group.min, group.max) - eye;
    const float distance = glm::dot(offset, offset);
    byDistance.emplace_back(distance > 0.0f ? distance : std::numeric_limits<float>::max(), &gpu);
  }
  DropGroupsNotIn(list_.groups());
  std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const GpuGroup*> shown;
  shown.reserve(byDistance.size());
  for (const auto& [distance, gpu] : byDistance) shown.push_back(gpu);

  GLint frame = 0;
  GLint reading = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
  glViewport(0, 0, screen.x, screen.y);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  // Triangles run counter-clockwise seen from outside in the world's own terms; a view that mirrors
  // (the game's forward is +Z, GL looks down -Z) shows them clockwise on the screen.
  const bool viewMirrors = glm::determinant(glm::mat3(view)) < 0.0f;
  const auto frontFace = [viewMirrors](bool mirrored) { return mirrored != viewMirrors ? GL_CW : GL_CCW; };

  StillLayer::Plan plan = still_.Next(still);
  if (plan.release) ReleaseStillTarget();
  if (plan.step == StillLayer::Step::Fill) {
    std::string why = stillTarget_.framebuffer == 0 ? MakeStillTarget(screen, static_cast<unsigned>(frame)) : "";
    if (why.empty()) {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stillTarget_.framebuffer);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      // Planes come in merged with both windings, so culling is right for every triangle.
      glFrontFace(frontFace(false));
      DrawGroups(shown, viewProjection);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(frame));
      still_.Filled();
      plan.step = StillLayer::Step::Copy;
    } else {
      RefuseStillTarget(why);
      plan.step = StillLayer::Step::Draw;
    }
  }
  if (plan.step == StillLayer::Step::Copy) {
    const std::string why = CopyStillTarget(screen, static_cast<unsigned>(frame), static_cast<unsigned>(reading),
                                            DrawnOverRooms(viewProjection, screen));
    if (!why.empty()) {
      RefuseStillTarget(why);
      plan.step = StillLayer::Step::Draw;
    }
  }
  if (plan.step == StillLayer::Step::Draw) {
    switch (camera->clearFlags()) {
      case Camera::ClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
      case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case Camera::ClearFlags::Nothing: break;
    }
  }
  UploadInstances();
  // Drawn before the rooms, a moving mesh won where the two meet at one depth; over their copied picture it still does.
  const bool overStill = plan.step == StillLayer::Step::Copy;
  if (overStill) glDepthFunc(GL_LEQUAL);
  glUseProgram(programs_.instanced);
  glUniformMatrix4fv(instancedViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  std::size_t next = 0;
  for (std::size_t index = 0; index < DrawList::kShapeCount; ++index) {
    const auto shape = static_cast<PrimitiveShape>(index);
    // Seen from outside, a closed shape shows only the faces turned to the camera.
    if (PrimitiveMesh::IsClosed(shape)) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    for (int detail = 0; detail < PrimitiveMesh::kDetailLevels; ++detail) {
      for (bool mirrored : {false, true}) {
        glFrontFace(frontFace(mirrored));
        next = DrawInstances(shape, detail, next, list_.moving(shape, detail, mirrored).size());
      }
    }
  }

  if (overStill) glDepthFunc(GL_LESS);
  if (plan.step == StillLayer::Step::Draw) {
    glFrontFace(frontFace(false));
    DrawGroups(shown, viewProjection);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUseProgram(programs_.shadow);
  glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  next = DrawInstances(PrimitiveShape::Plane, 0, next, list_.shadows().size());
  // See-through meshes one by one in their order, both sides, as glass shows its far side through the near one.
  glUseProgram(programs_.instanced);
  for (PrimitiveShape shape : list_.seeThroughShapes()) next = DrawInstances(shape, 0, next, 1);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneRenderer::DrawGroups(const std::vector<const GpuGroup*>& shown, const glm::mat4& viewProjection) {
  glEnable(GL_CULL_FACE);
  glUseProgram(programs_.merged);
  glUniformMatrix4fv(mergedViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const GpuGroup* gpu : shown) {
    glBindVertexArray(gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, gpu->smoothIndexCount, GL_UNSIGNED_INT, nullptr);
  }
  glUseProgram(programs_.flat);
  glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const GpuGroup* gpu : shown) {
    glBindVertexArray(gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, gpu->indexCount - gpu->smoothIndexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(gpu->smoothIndexCount) * sizeof(std::uint32_t)));
  }
}

namespace {

// What the bound draw framebuffer's attachment holds: 0 bits where there is none.
GLint AttachmentBits(bool isDefault, GLenum defaultName, GLenum attachment, GLenum what) {
  const GLenum name = isDefault ? defaultName : attachment;
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, name, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_NONE) return 0;
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, name, what, &bits);
  return bits;
}

struct FrameFormat {
  GLint red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0, depthType = GL_NONE, samples = 0;
  bool operator==(const FrameFormat&) const = default;
};

// Of the bound draw framebuffer.
FrameFormat FormatOfDrawFramebuffer(bool isDefault) {
  FrameFormat format;
#ifdef GL_BACK_LEFT
  const GLenum colour = isDefault ? GL_BACK_LEFT : GL_COLOR_ATTACHMENT0;
#else
  // WebGL names the page's colour buffer GL_BACK.
  const GLenum colour = isDefault ? GL_BACK : GL_COLOR_ATTACHMENT0;
#endif
  format.red = AttachmentBits(isDefault, colour, colour, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
  format.green = AttachmentBits(isDefault, colour, colour, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
  format.blue = AttachmentBits(isDefault, colour, colour, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
  format.alpha = AttachmentBits(isDefault, colour, colour, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
  format.depth = AttachmentBits(isDefault, GL_DEPTH, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
  if (format.depth > 0) {
    format.depthType =
        AttachmentBits(isDefault, GL_DEPTH, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE);
  }
  format.stencil = AttachmentBits(isDefault, GL_STENCIL, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
  glGetIntegerv(GL_SAMPLES, &format.samples);
  return format;
}

GLenum DepthFormatFor(const FrameFormat& format) {
  const bool floats = format.depthType == GL_FLOAT;
  if (format.stencil == 8) {
    if (format.depth == 24 && !floats) return GL_DEPTH24_STENCIL8;
    if (format.depth == 32 && floats) return GL_DEPTH32F_STENCIL8;
    return GL_NONE;
  }
  if (format.stencil != 0) return GL_NONE;
  if (floats) return format.depth == 32 ? GL_DEPTH_COMPONENT32F : GL_NONE;
  switch (format.depth) {
    case 16: return GL_DEPTH_COMPONENT16;
    case 24: return GL_DEPTH_COMPONENT24;
#ifdef GL_DEPTH_COMPONENT32
    case 32: return GL_DEPTH_COMPONENT32;
#endif
    default: return GL_NONE;
  }
}

std::string Describe(const FrameFormat& format) {
  return "colour " + std::to_string(format.red) + "/" + std::to_string(format.green) + "/" +
         std::to_string(format.blue) + "/" + std::to_string(format.alpha) + " bits, depth " +
         std::to_string(format.depth) + (format.depthType == GL_FLOAT ? " float" : "") + ", stencil " +
         std::to_string(format.stencil) + ", " + std::to_string(format.samples) + " samples";
}

// Errors left by whatever drew before, so that the next check sees only its own.
void ForgetGlErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace

std::string SceneRenderer::MakeStillTarget(glm::ivec2 screen, unsigned frame) {
  ForgetGlErrors();
  const FrameFormat wanted = FormatOfDrawFramebuffer(frame == 0);
  if (wanted.samples != 0) return "the frame is multisampled (" + Describe(wanted) + ")";
  const GLenum depth = DepthFormatFor(wanted);
  if (depth == GL_NONE) return "no depth format matches the frame's (" + Describe(wanted) + ")";
  const GLenum colour = wanted.alpha == 0 ? GL_RGB8 : GL_RGBA8;
  glGenFramebuffers(1, &stillTarget_.framebuffer);
  glGenRenderbuffers(2, stillTarget_.buffers);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stillTarget_.framebuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, stillTarget_.buffers[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, colour, screen.x, screen.y);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, stillTarget_.buffers[0]);
  glBindRenderbuffer(GL_RENDERBUFFER, stillTarget_.buffers[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, depth, screen.x, screen.y);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, wanted.stencil > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, stillTarget_.buffers[1]);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  std::string why;
  if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    why = "its framebuffer is not complete";
  } else {
    FrameFormat made = FormatOfDrawFramebuffer(false);
    // A copy may change the colour's bits, never the depth's.
    if (made.depth != wanted.depth || made.stencil != wanted.stencil || made.depthType != wanted.depthType)
      why = "it came out as " + Describe(made) + " for a frame of " + Describe(wanted);
  }
  if (why.empty() && glGetError() != GL_NO_ERROR) why = "GL refused to make it";
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
  if (!why.empty()) {
    ReleaseStillTarget();
    return why;
  }
  // Once a scene or a window size, as the picture is given back only when one of those changes.
  log::Info("SceneRenderer: a still view's rooms are drawn once into a picture of " + std::to_string(screen.x) + "x" +
            std::to_string(screen.y) + " (" + Describe(wanted) + ") and copied into each frame after.");
  return why;
}

PixelBox SceneRenderer::DrawnOverRooms(const glm::mat4& viewProjection, glm::ivec2 screen) const {
  PixelBox box;
  const auto add = [&](const MeshInstance& instance, PrimitiveShape shape) {
    const auto& [low, high] = shapeBounds_.at(static_cast<std::size_t>(shape));
    box.Add(CoveredPixels(viewProjection, instance.model, low, high, screen));
  };
  for (std::size_t shape = 0; shape < DrawList::kShapeCount; ++shape) {
    for (int detail = 0; detail < PrimitiveMesh::kDetailLevels; ++detail) {
      for (bool mirrored : {false, true}) {
        for (const MeshInstance& instance : list_.moving(static_cast<PrimitiveShape>(shape), detail, mirrored))
          add(instance, static_cast<PrimitiveShape>(shape));
      }
    }
  }
  for (const MeshInstance& shadow : list_.shadows()) add(shadow, PrimitiveShape::Plane);
  for (std::size_t i = 0; i < list_.seeThrough().size(); ++i) add(list_.seeThrough()[i], list_.seeThroughShapes()[i]);
  return box;
}

std::string SceneRenderer::CopyStillTarget(glm::ivec2 screen, unsigned frame, unsigned reading, const PixelBox& depth) {
  ForgetGlErrors();
  // Equal formats and no scaling: a software GL copies the memory rather than drawing the picture again. Depth is
  // the dearer copy and is tested only under what is drawn over the rooms; elsewhere nothing reads it this frame.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillTarget_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
  glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (!depth.empty()) {
    glBlitFramebuffer(depth.min.x, depth.min.y, depth.max.x, depth.max.y, depth.min.x, depth.min.y, depth.max.x,
                      depth.max.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, reading);
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) return "";
  return "GL refused the copy (error " + std::to_string(error) + ")";
}

void SceneRenderer::ReleaseStillTarget() {
  if (stillTarget_.framebuffer == 0) return;
  glDeleteFramebuffers(1, &stillTarget_.framebuffer);
  glDeleteRenderbuffers(2, stillTarget_.buffers);
  stillTarget_ = StillTarget{};
}

void SceneRenderer::RefuseStillTarget(const std::string& why) {
  log::Warning("SceneRenderer: the still rooms cannot be kept in a picture of their own, so every frame draws them: " +
               why + ".");
  ReleaseStillTarget();
  still_.Refuse();
}

}  // namespace platform
