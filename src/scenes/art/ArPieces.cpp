#include "scenes/art/ArPieces.h"

#include "platform/ar/ArPlane.h"
#include "platform/ar/ArPlaneVisual.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/art/Shapes.h"
#include "scenes/art/puppies/PuppyModel.h"

#include <cmath>

namespace art {
namespace {

// Our models stand about 0.6 units tall; at a hundredth of this they are a small puppy's 0.33 metres.
constexpr float kModelScale = 55.0f;

// A spot marker that breathes and turns, so the eye finds it on a busy rug.
class MarkerPulse : public platform::Component {
 protected:
  void Update() override {
    const float t = static_cast<float>(platform::Time::time());
    const float breath = 1.0f + 0.12f * std::sin(t * 5.0f);
    if (platform::Transform* ring = transform().Find("Ring")) ring->SetLocalScale({0.24f * breath, 0.003f, 0.24f * breath});
    transform().SetLocalEulerAngles({0.0f, std::fmod(t * 40.0f, 360.0f), 0.0f});
  }
};

// Three stacked discs, each wider and fainter, read as a shadow with a soft edge. `body` is in the root's units.
void SoftShadow(platform::Scene& scene, platform::Transform& root, glm::vec3 body) {
  for (int ring = 0; ring < 3; ++ring) {
    const float grow = 1.0f + 0.3f * static_cast<float>(ring);
    Shape(scene, &root, "Shadow",
          {.shape = platform::PrimitiveShape::Cylinder,
           .position = {0.0f, 0.25f + 0.05f * static_cast<float>(ring), 0.0f},
           .size = {body.x * 1.6f * grow, 0.05f, body.z * 1.1f * grow},
           .colour = {0.08f, 0.06f, 0.05f, 0.2f - 0.05f * static_cast<float>(ring)}});
  }
}

}  // namespace

platform::Template ArPuppy(std::string breed) {
  return [breed = std::move(breed)](platform::Scene& scene, platform::Transform* parent) -> platform::GameObject& {
    platform::GameObject& root = scene.CreateGameObject("ARPuppy " + breed, parent);
    platform::GameObject& model = BuildPuppyModel(scene, &root.transform(), breed);
    model.transform().SetLocalScale(glm::vec3(kModelScale));
    // The world renderer's shadow lies on the ground at height 0, which is wrong on a table; the AR puppy brings its own.
    for (auto* mesh : model.GetComponentsInChildren<platform::MeshRenderer>(true)) mesh->SetCastsShadow(false);
    const glm::vec3 body = PuppyBodySize(breed) * kModelScale;
    // Generous, so a finger on the head or the tail counts as on the puppy.
    auto& touch = root.AddComponent<platform::BoxCollider>();
    touch.SetSize(body * glm::vec3(1.4f, 1.8f, 1.4f));
    touch.SetCenter({0.0f, body.y * 0.9f, 0.0f});
    auto& rigid = root.AddComponent<platform::Rigidbody>();
    rigid.SetUseGravity(false);
    rigid.SetIsKinematic(true);
    SoftShadow(scene, root.transform(), body);
    return root;
  };
}

platform::Template ArMarker() {
  return [](platform::Scene& scene, platform::Transform* parent) -> platform::GameObject& {
    platform::GameObject& marker = Group(scene, parent, "PuppyMarker");
    Shape(scene, &marker.transform(), "Ring",
          {.shape = platform::PrimitiveShape::Cylinder, .position = {0, 0.006f, 0}, .size = {0.24f, 0.003f, 0.24f},
           .colour = {1.0f, 1.0f, 1.0f, 0.55f}});
    Shape(scene, &marker.transform(), "Disc",
          {.shape = platform::PrimitiveShape::Cylinder, .position = {0, 0.008f, 0}, .size = {0.15f, 0.004f, 0.15f},
           .colour = {1.0f, 0.62f, 0.2f, 0.9f}});
    for (int paw = 0; paw < 4; ++paw) {
      const float angle = glm::radians(-45.0f + 30.0f * static_cast<float>(paw));
      Shape(scene, &marker.transform(), "Toe",
            {.shape = platform::PrimitiveShape::Cylinder,
             .position = {0.035f * std::sin(angle), 0.0125f, 0.012f + 0.035f * std::cos(angle)},
             .size = {0.018f, 0.002f, 0.018f},
             .colour = {1, 1, 1, 1}});
    }
    Shape(scene, &marker.transform(), "Pad",
          {.shape = platform::PrimitiveShape::Cylinder, .position = {0, 0.0125f, -0.012f}, .size = {0.04f, 0.002f, 0.034f},
           .colour = {1, 1, 1, 1}});
    marker.AddComponent<MarkerPulse>();
    return marker;
  };
}

platform::Template ArPlanePiece() {
  return [](platform::Scene& scene, platform::Transform* parent) -> platform::GameObject& {
    platform::GameObject& plane = scene.CreateGameObject("ARPlane", parent);
    plane.AddComponent<platform::ArPlane>();
    auto& look = plane.AddComponent<platform::ArPlaneVisual>();
    look.fillColour = {0.75f, 0.92f, 1.0f, 0.16f};
    look.lineColour = {1.0f, 1.0f, 1.0f, 0.85f};
    look.gridColour = {0.85f, 0.95f, 1.0f, 0.32f};
    return plane;
  };
}

}  // namespace art
