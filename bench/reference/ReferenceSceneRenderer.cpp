/*
 * Draws the live mesh renderers as seen by the main camera, with one shader whose shadow flag
 * switches between lit meshes and fading ground discs. The constructor uploads the primitive
 * shapes once, and the draws then pick their buffers by shape. Draw sets the camera matrix and the
 * GL state, then runs three passes: solid meshes that write depth, shadows, and see-through
 * meshes. The later two test against the solid depth without adding to it, so their order decides
 * what blends over what.
 */
#include "reference/ReferenceSceneRenderer.h"

#include "platform/render/ShaderProgram.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace reference {

using namespace platform;
namespace {

// The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2, 1, 1),
// normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched surface direction
// (2, -1, 0). groundPoint stays in the mesh's own units, so a shadow's fade stretches with its
// disc.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec2 groundPoint;
void main() {
  worldNormal = mat3(transpose(inverse(model))) * normal;
  groundPoint = position.xz;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// The light comes from above and a little in front, and the ambient term is
// high, so shapes read as soft rather than hard-edged.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec2 groundPoint;
uniform vec4 color;
uniform int shadow;
out vec4 fragment;
void main() {
  if (shadow == 1) {
    float fade = 1.0 - smoothstep(0.0, 0.5, length(groundPoint));
    fragment = vec4(color.rgb, color.a * fade);
    return;
  }
  vec3 toLight = normalize(vec3(0.3, 1.0, -0.5));
  float diffuse = max(dot(normalize(worldNormal), toLight), 0.0);
  fragment = vec4(color.rgb * (0.62 + 0.38 * diffuse), color.a);
}
)";

// The alpha is the strength at the centre; the shader fades it to nothing at 0.5 model units, so
// at 0.25 it is down to 0.175.
constexpr glm::vec4 kShadowColor{0.15f, 0.12f, 0.2f, 0.35f};
// Lifts the shadow off the ground so the floor does not hide it.
constexpr float kShadowLift = 0.005f;

}  // namespace

// Returns nullptr when the shader does not build; otherwise the renderer owns the program and
// deletes it.
std::unique_ptr<ReferenceSceneRenderer> ReferenceSceneRenderer::Create() {
  const unsigned program = ShaderProgram::Build(kVertexShader, kFragmentShader, "ReferenceSceneRenderer: the mesh shader");
  if (program == 0) return nullptr;
  return std::unique_ptr<ReferenceSceneRenderer>(new ReferenceSceneRenderer(program));
}

ReferenceSceneRenderer::ReferenceSceneRenderer(unsigned program)
    : program_(program),
      modelUniform_(glGetUniformLocation(program, "model")),
      viewProjectionUniform_(glGetUniformLocation(program, "viewProjection")),
      colorUniform_(glGetUniformLocation(program, "color")),
      shadowUniform_(glGetUniformLocation(program, "shadow")) {
  // Each shape's enum value is its slot in meshes_, so a value past the array's five slots would
  // make at() throw.
  for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                               PrimitiveShape::Cylinder, PrimitiveShape::Plane}) {
    Upload(shape);
  }
}

ReferenceSceneRenderer::~ReferenceSceneRenderer() {
  for (GpuMesh& mesh : meshes_) {
    glDeleteBuffers(2, mesh.buffers);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
  glDeleteProgram(program_);
}

// Positions then normals in one buffer, so each shape is one upload.
void ReferenceSceneRenderer::Upload(PrimitiveShape shape) {
  const PrimitiveMesh& source = PrimitiveMesh::Of(shape);
  GpuMesh& mesh = meshes_.at(static_cast<std::size_t>(shape));
  std::vector<glm::vec3> vertices = source.positions();
  vertices.insert(vertices.end(), source.normals().begin(), source.normals().end());
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(2, mesh.buffers);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec3)), vertices.data(),
               GL_STATIC_DRAW);
  // The index buffer binding is stored in the bound vertex array, so this comes after that is
  // bound and stays in place until it is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.indices().size() * sizeof(std::uint32_t)),
               source.indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glEnableVertexAttribArray(1);
  // Normals start where the positions end: with 24 positions of 12 bytes each, at byte 288.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3),
                        reinterpret_cast<const void*>(source.positions().size() * sizeof(glm::vec3)));
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(source.indices().size());
}

void ReferenceSceneRenderer::Draw(glm::ivec2 screen) {
  const Camera* camera = Camera::main();
  // Without a camera or a drawable area, not even the clear happens.
  if (camera == nullptr || screen.x < 1 || screen.y < 1) return;
  const glm::vec4 clear = camera->clearColor();
  glViewport(0, 0, screen.x, screen.y);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  switch (camera->clearFlags()) {
    case Camera::ClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
    case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case Camera::ClearFlags::Nothing: break;
  }
  glUseProgram(program_);
  const glm::mat4 viewProjection = camera->projectionMatrix(glm::vec2(screen)) * camera->viewMatrix();
  glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const std::vector<MeshRenderer*> renderers = Object::FindObjectsOfType<MeshRenderer>();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  for (const MeshRenderer* renderer : renderers) {
    if (renderer->isActiveAndEnabled() && renderer->color().a >= 1.0f) DrawMesh(*renderer);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Shadows all lie at the same height, so if they wrote depth, overlapping ones could cut each
  // other out. The depth test stays on, so solid meshes still hide what is behind them.
  glDepthMask(GL_FALSE);
  // The mesh's alpha plays no part here: a see-through mesh casts the same shadow as a solid one.
  for (const MeshRenderer* renderer : renderers) {
    if (renderer->isActiveAndEnabled() && renderer->castsShadow()) DrawShadow(*renderer);
  }
  DrawSeeThrough(renderers, camera->transform().position());
  // glClear obeys the depth mask too, so leaving it off would stop the next frame from clearing
  // depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void ReferenceSceneRenderer::DrawMesh(const MeshRenderer& renderer) {
  const GpuMesh& mesh = meshes_.at(static_cast<std::size_t>(renderer.shape()));
  const glm::mat4 model = renderer.transform().localToWorldMatrix();
  glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, glm::value_ptr(model));
  glUniform4fv(colorUniform_, 1, glm::value_ptr(renderer.color()));
  // DrawShadow leaves this flag at 1, and see-through meshes are drawn after the shadows, so it is
  // set for each mesh.
  glUniform1i(shadowUniform_, 0);
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Farthest first, so nearer glass and outlines blend over what lies behind them.
void ReferenceSceneRenderer::DrawSeeThrough(const std::vector<MeshRenderer*>& renderers, glm::vec3 eye) {
  std::vector<std::pair<float, const MeshRenderer*>> seeThrough;
  for (const MeshRenderer* renderer : renderers) {
    // Alpha 1 and above was drawn in the solid pass, and alpha 0 would show nothing.
    if (!renderer->isActiveAndEnabled() || renderer->color().a >= 1.0f || renderer->color().a <= 0.0f) continue;
    const glm::vec3 offset = renderer->transform().position() - eye;
    // Squared distance sorts the same as distance without the root: 3 and 5 become 9 and 25, and
    // 25 goes first. It is measured to the object's position, not its nearest surface.
    seeThrough.emplace_back(glm::dot(offset, offset), renderer);
  }
  // Meshes at equal distance keep the order they were found in.
  std::stable_sort(seeThrough.begin(), seeThrough.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, renderer] : seeThrough) DrawMesh(*renderer);
}

// A flat disc on the ground under the object, as wide as the object.
void ReferenceSceneRenderer::DrawShadow(const MeshRenderer& renderer) {
  const glm::vec3 position = renderer.transform().position();
  const glm::vec3 scale = renderer.transform().lossyScale();
  // The wider side counts, and abs handles mirrored objects: scale (2, 1, -3) gives 3.6. The
  // object's height and rotation are left out, so a raised object keeps its shadow on the ground.
  const float width = std::max(std::abs(scale.x), std::abs(scale.z)) * 1.2f;
  glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(position.x, kShadowLift, position.z));
  model = glm::scale(model, glm::vec3(width, 1.0f, width));
  const GpuMesh& plane = meshes_.at(static_cast<std::size_t>(PrimitiveShape::Plane));
  glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, glm::value_ptr(model));
  glUniform4fv(colorUniform_, 1, glm::value_ptr(kShadowColor));
  glUniform1i(shadowUniform_, 1);
  glBindVertexArray(plane.vertexArray);
  glDrawElements(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace reference
