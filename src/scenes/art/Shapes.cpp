/*
 * Creates scene objects under a parent, with Shape building on Group: the group supplies the
 * placed object, and the shape adds scale, an optional turn and a renderer.
 */
#include "scenes/art/Shapes.h"

#include "platform/render/MeshRenderer.h"

namespace art {

platform::GameObject& Group(platform::Scene& scene, platform::Transform* parent, std::string name, glm::vec3 position) {
  platform::GameObject& group = scene.CreateGameObject(std::move(name), parent);
  group.transform().SetLocalPosition(position);
  return group;
}

platform::GameObject& Shape(platform::Scene& scene, platform::Transform* parent, std::string name, const ShapeDef& def) {
  platform::GameObject& object = Group(scene, parent, std::move(name), def.position);
  object.transform().SetLocalScale(def.size);
  if (def.turnDegrees != glm::vec3(0.0f)) object.transform().SetLocalEulerAngles(def.turnDegrees);
  auto& renderer = object.AddComponent<platform::MeshRenderer>();
  renderer.SetShape(def.shape);
  renderer.SetColor(def.colour);
  renderer.SetCastsShadow(def.shadow);
  return object;
}

// Channels go in as 0 to 255 and come out as 0 to 1, so 51 becomes 0.2; alpha is fixed at 1.
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

}  // namespace art
