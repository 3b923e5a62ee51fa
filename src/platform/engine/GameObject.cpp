/*
 * Holds one object's own state and answers searches over the live ones. Tag and activity changes
 * go to the engine's LifeCycle, which keeps the indexes and runs the callbacks; attached
 * components are registered there too. The static searches read LifeCycle's lists through the
 * current engine and find nothing when there is none. Whether an object is active or going is
 * worked out by walking up its parents at each call.
 */
#include "platform/engine/GameObject.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include <string>

namespace platform {
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
  if (tag.empty()) {
    log::Warning("SetTag refused an empty tag on '" + name_ + "'. Consider \"Untagged\".");
    return;
  }
  if (tag == tag_) return;
  TagIndex& tags = scene_->engine_.life_.tags();
  // The index is handed only the object, so the removal has to run while tag_ still holds the old
  // tag.
  tags.Remove(*this);
  tag_ = std::move(tag);
  tags.Add(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::Warning("SetLayer refused layer " + std::to_string(layer) + " on '" + name_ + "': layers are 0 to 31.");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent only the flag changes: the effective state stays false, so no
  // callbacks run for it now.
  if (activeInHierarchy() != wasActive) scene_->engine_.life_.HierarchyActiveChanged(*this);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
    if (!at->gameObject().activeSelf_) return false;
  }
  return true;
}

bool GameObject::destroyPending() const {
  for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
    if (at->gameObject().destroyPending_) return true;
  }
  return false;
}

const std::vector<GameObject*>& GameObject::LiveObjects() {
  static const std::vector<GameObject*> none;
  const Engine* engine = Engine::Current();
  return engine != nullptr ? engine->life_.objects() : none;
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* object : LiveObjects()) {
    if (object->name_ == name && object->Findable()) return object;
  }
  return nullptr;
}

const std::vector<GameObject*>& GameObject::Tagged(std::string_view tag) {
  static const std::vector<GameObject*> none;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return none;
  // When the whole object list is returned it holds other tags as well, so both callers compare
  // tag_ again.
  return TagIndex::Keeps(tag) ? engine->life_.tags().Tagged(tag) : engine->life_.objects();
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* object : Tagged(tag)) {
    if (object->tag_ == tag && object->Findable()) return object;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* object : Tagged(tag)) {
    if (object->tag_ == tag && object->Findable()) found.push_back(object);
  }
  return found;
}

std::vector<GameObject*> GameObject::Subtree() {
  std::vector<GameObject*> subtree;
  auto append = [&subtree](auto& self, GameObject& object) -> void {
    subtree.push_back(&object);
    for (Transform* child : object.transform_.children_) self(self, child->gameObject());
  };
  append(append, *this);
  return subtree;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Register may run Awake before it returns, so the component is owned by the list first; the
  // reference outlives the move of the pointer.
  Component& attached = *component;
  components_.push_back(std::move(component));
  scene_->engine_.life_.Register(attached, *this);
}

void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(Component&)>& visit) const {
  // This one walk up the parents covers the start object; VisitFrom only looks at activeSelf_
  // below it.
  if (!includeInactive && !activeInHierarchy()) return;
  VisitFrom(includeInactive, visit);
}

bool GameObject::VisitFrom(bool includeInactive, const std::function<bool(Component&)>& visit) const {
  for (const auto& component : components_) {
    if (!visit(*component)) return false;
  }
  for (const Transform* child : transform_.children_) {
    const GameObject& object = child->gameObject();
    // Below an active object, activeSelf decides the rest of the way down.
    if (!includeInactive && !object.activeSelf_) continue;
    // A false travels up through every level, so a search for one component stops at its first
    // match.
    if (!object.VisitFrom(includeInactive, visit)) return false;
  }
  return true;
}

}  // namespace platform
