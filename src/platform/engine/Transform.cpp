/*
 * Each transform stores only local values; world values are worked out by walking up the parent
 * links. Setters for world values convert into the parent's space and hand over to the local
 * setters, which skip an equal value and otherwise take a new stamp. Sibling order lives in one
 * list, held by the parent or, for a root, by the scene, so parent_ and that list have to change
 * together.
 */
#include "platform/engine/Transform.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace platform {
namespace {

constexpr float kTiny = 1e-6f;

// One counter for every transform of the process; stamps only need to grow.
std::uint64_t lastStamp = 0;

// A zero scale flattens an axis; mapping back onto it gives 0 rather than infinity.
glm::vec3 SafeDivide(glm::vec3 value, glm::vec3 by) {
  // Axes that are skipped keep this 0: (6, 4, 5) divided by (2, 0, 1) gives (3, 0, 5).
  glm::vec3 result(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(by[axis]) > kTiny) result[axis] = value[axis] / by[axis];
  }
  return result;
}

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -450 becomes -90 here and 270 after the next line.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // What rounds to a whole turn reads as 0, so that a tiny negative angle does not come back as 359.9999.
  return wrapped >= 360.0f - 1e-3f ? 0.0f : wrapped;
}

// Rotation about Z first, then X, then Y.
glm::quat FromEuler(glm::vec3 degrees) {
  const glm::vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(glm::quat rotation) {
  // m[column][row] of Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(rotation);
  // Rounding can push this element just past 1, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Near a sine of 1 the cosine of X is close to 0, and so are both arguments of each atan2 below;
  // the angles would be noise.
  if (std::abs(sinX) < 1.0f - kTiny) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, Y and Z turn about the same axis; Y takes it all.
    x = std::copysign(glm::half_pi<float>(), sinX);
    // With Z taken as 0 the first column of the matrix is (cos y, 0, -sin y), which gives Y
    // directly.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  // asin yields X from -90 to 90, so a pitch of -30 reads back as 330.
  return glm::vec3(Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z));
}

}  // namespace

// Takes a stamp at birth, so a new transform differs from every older one and never shows the
// initial 0.
Transform::Transform(GameObject& owner) : owner_(owner) { Touch(); }

void Transform::Touch() { changed_ = ++lastStamp; }

std::uint64_t Transform::worldChangeStamp() const {
  std::uint64_t newest = changed_;
  // With an own stamp of 5 and a parent's of 9 the answer is 9. Moving under a parent with older
  // stamps still raises it, because SetParent stamps the moved transform itself.
  for (const Transform* at = parent_; at != nullptr; at = at->parent_) newest = std::max(newest, at->changed_);
  return newest;
}

void Transform::SetLocalPosition(glm::vec3 position) {
  if (position == localPosition_) return;
  localPosition_ = position;
  Touch();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf also answers true for the transform itself, so this covers both cases. A loop in the
  // parent links would keep every upward walk from ending.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    log::Error("SetParent refused: '" + owner_.name() + "' cannot go under itself or its own child '" +
               parent->owner_.name() + "'.");
    return;
  }
  if (owner_.dying_ || (parent != nullptr && parent->owner_.dying_)) {
    log::Warning("SetParent refused for '" + owner_.name() + "': it or its new parent is being destroyed.");
    return;
  }
  // World values and the active state depend on the parent, so they are read before the links
  // change.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  // Siblings() chooses its list by parent_, so the old entry has to go before parent_ changes and
  // the new one is added after. Swapped, the erase would search the new list and leave a stray
  // pointer in the old one.
  DetachFromSiblings();
  parent_ = parent;
  Touch();
  if (parent != nullptr && &parent->owner_.scene() != &owner_.scene()) parent->owner_.scene().Adopt(owner_);
  Siblings().push_back(this);
  if (worldPositionStays) {
    // These setters convert through parent_, which is already the new parent. A world scale of 6
    // under a parent of scale 2 becomes a local 3; on an axis the parent flattens, the local scale
    // becomes 0.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    SetLocalScale(SafeDivide(worldScale, parent != nullptr ? parent->lossyScale() : glm::vec3(1.0f)));
  }
  // Reported last, when the tree is complete, and only if the move changed the effective state,
  // such as going under an inactive parent.
  if (owner_.activeInHierarchy() != wasActive) owner_.scene().engine_.life_.HierarchyActiveChanged(owner_);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = this; at != nullptr; at = at->parent_) {
    if (at == &ancestor) return true;
  }
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    log::Error("GetChild(" + std::to_string(index) + ") on '" + owner_.name() + "' is out of range: it has " +
               std::to_string(childCount()) + " children.");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->owner_.name() == childName) return child;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& siblings = Siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>& siblings = Siblings();
  // Taken out first, so the index counts the remaining siblings: moving A to 1 in A, B, C gives B,
  // A, C. No stamp is taken, as the order does not affect placement.
  std::erase(siblings, this);
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

glm::vec3 Transform::position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetLocalRotation(glm::quat rotation) {
  const float length = glm::length(rotation);
  // Written as a negated test so that a NaN length is refused too; `length <= kTiny` would let it
  // through.
  if (!(length > kTiny)) {
    log::Warning("SetLocalRotation refused a zero quaternion on '" + owner_.name() + "'.");
    return;
  }
  const glm::quat normalised = rotation / length;
  // Compared component by component, so a quaternion and its negative, though the same rotation,
  // count as a change.
  if (normalised == localRotation_) return;
  localRotation_ = normalised;
  Touch();
}

glm::quat Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  // Solves parent * local = world for the local rotation.
  SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  const glm::quat rotation = FromEuler(degrees);
  if (rotation == localRotation_) return;
  // A product of three unit quaternions already has unit length, so this skips the normalising in
  // SetLocalRotation.
  localRotation_ = rotation;
  Touch();
}
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
  // Scale, then rotation, then offset; inverting has to undo them in the opposite order.
  // Unrotated, with scale 2 and position (5, 0, 0), the point (1, 0, 0) maps to (7, 0, 0).
  const glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * localPoint);
  return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
  // The recursion reaches the root first, so the outermost transform is undone first. In the
  // example above, 7 goes back to (7 - 5) / 2 = 1.
  const glm::vec3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Only rotation applies, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const { return rotation() * localDirection; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
  return glm::inverse(rotation()) * worldDirection;
}

glm::mat4 Transform::localToWorldMatrix() const {
  // The rightmost factor acts first, which matches the order in TransformPoint.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
  const glm::vec3 toTarget = worldTarget - position();
  if (glm::length(toTarget) < kTiny) return;
  const glm::vec3 forwardAxis = glm::normalize(toTarget);
  // Up cross forward gives right, as Y cross Z gives X.
  glm::vec3 rightAxis = glm::cross(worldUp, forwardAxis);
  // Parallel vectors have a cross product near zero, which cannot be normalised.
  if (glm::length(rightAxis) < kTiny) {
    // Looking along `worldUp` itself: any up at right angles will do.
    const glm::vec3 other = std::abs(forwardAxis.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    rightAxis = glm::cross(other, forwardAxis);
  }
  rightAxis = glm::normalize(rightAxis);
  const glm::vec3 upAxis = glm::cross(forwardAxis, rightAxis);
  // The columns are where X, Y and Z end up, so +Z lands on the direction to the target.
  SetRotation(glm::quat_cast(glm::mat3(rightAxis, upAxis, forwardAxis)));
}

std::vector<Transform*>& Transform::Siblings() const {
  return parent_ != nullptr ? parent_->children_ : owner_.scene().roots_;
}

void Transform::DetachFromSiblings() { std::erase(Siblings(), this); }

}  // namespace platform
