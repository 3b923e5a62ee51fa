#pragma once
// Where an object is: its place in the hierarchy (parent, children in sibling
// order) and its local position, rotation and scale. World values are worked
// out from the parents each time they are asked for, so they are never stale.
// Axes: +X right, +Y up, +Z forward.
// Every change of a transform's values or parent takes a new stamp from one
// counter, so whoever keeps something made from a world placement (a merged
// buffer of still meshes, a physics body) can tell whether it moved since by
// comparing stamps, without comparing matrices. Setting a value it already
// has is no change.

#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner);

  GameObject& gameObject() const { return owner_; }

  Transform* parent() const { return parent_; }
  // Moves the object (and its subtree) under `parent`, last among its
  // children; nullptr makes it a root of its scene. With worldPositionStays
  // its world position, rotation and scale are kept, else its local ones. A
  // parent in another scene takes the subtree into that scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Whether `ancestor` is this transform or one above it.
  bool IsChildOf(const Transform& ancestor) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr (and a log line) when out of range.
  Transform* GetChild(int index) const;
  // The first direct child with that name, or nullptr.
  Transform* Find(std::string_view childName) const;
  // Roots of a scene have a sibling order too.
  int GetSiblingIndex() const;
  // Clamped to the siblings there are.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position);
  glm::vec3 position() const;
  void SetPosition(glm::vec3 position);

  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);
  glm::quat rotation() const;
  void SetRotation(glm::quat rotation);
  // Degrees, applied Z first, then X, then Y; read back in [0, 360).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);

  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale);
  // The world scale, exact while no rotated parent scales unevenly.
  glm::vec3 lossyScale() const;

  glm::vec3 TransformPoint(glm::vec3 localPoint) const;
  glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
  glm::vec3 TransformDirection(glm::vec3 localDirection) const;
  glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
  glm::mat4 localToWorldMatrix() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  // Turns the object so that forward points at `worldTarget`, with up as close
  // to `worldUp` as it can be. A target at the object's own position changes nothing.
  void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

  // The stamp of the newest change to this transform or any above it: when it
  // is the same as before, the world placement is the same as before.
  std::uint64_t worldChangeStamp() const;

 private:
  friend class GameObject;
  friend class LifeCycle;
  friend class Scene;
  friend class SceneManager;

  // The parent's children, or the roots of the scene.
  std::vector<Transform*>& Siblings() const;
  void DetachFromSiblings();
  void Touch();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t changed_ = 0;  // the stamp of the last change to its own values or parent
};

}  // namespace platform
