#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a Transform and
// components. Objects are made by Scene::CreateGameObject (or a template) and
// owned by their scene; game code keeps Ref<GameObject>, never the pointer.

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Component;
class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  // An empty tag is refused with a log line.
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // 0..31; other values are refused with a log line.
  void SetLayer(int layer);

  // Deactivating an object disables its whole subtree: OnDisable runs and the
  // subtree's sequences and delayed calls stop for good.
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  // Active itself and under active parents only.
  bool activeInHierarchy() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  // Destroy was called on it or on a parent; it goes at the end of the frame.
  bool destroyPending() const;

  // Awake (and OnEnable) run at once when the object is active, unless a
  // BuildScope is open, in which case they wait for its end.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // The first component of type T on this object (enabled or not), or nullptr.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object and its subtree, depth first in sibling order; inactive
  // objects only when asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // The first active object with that name or tag, in creation order over every loaded scene.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Component;
  friend class LifeCycle;
  friend class Scene;
  friend class TagIndex;
  friend class Transform;

  GameObject(Scene& scene, std::string name);

  static const std::vector<GameObject*>& LiveObjects();
  // Active, and not of a tree that went and waits to be freed.
  bool Findable() const { return !forgotten_ && activeInHierarchy(); }
  // The candidates for a tag search: the tag's own list, or every object for "Untagged".
  static const std::vector<GameObject*>& Tagged(std::string_view tag);
  // This object and everything under it, depth first in sibling order.
  std::vector<GameObject*> Subtree();

  void Attach(std::unique_ptr<Component> component);
  // Visits the components of this object and its subtree until `visit` returns false.
  void VisitSubtree(bool includeInactive, const std::function<bool(Component&)>& visit) const;
  // Whether the visit ran to the end.
  bool VisitFrom(bool includeInactive, const std::function<bool(Component&)>& visit) const;

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool dying_ = false;  // its OnDisable/OnDestroy are running; it is freed right after
  bool forgotten_ = false;  // out of the registries; it waits for the sweep that frees it
  std::uint64_t creationSerial_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  Attach(std::move(component));
  return added;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (T* found = dynamic_cast<T*>(component.get())) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (T* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree(includeInactive, [&found](Component& component) {
    found = dynamic_cast<T*>(&component);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitSubtree(includeInactive, [&found](Component& component) {
    if (T* typed = dynamic_cast<T*>(&component)) found.push_back(typed);
    return true;
  });
  return found;
}

}  // namespace platform
