#pragma once
// The base of everything the engine hands out a Ref to: game objects, their
// transforms and their components. The engine's object services are static
// members here, so a component calls them unqualified (Destroy(gameObject())).

#include "platform/engine/SlotTable.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeIndex.h"

#include <type_traits>
#include <vector>

namespace platform {

class Component;
class Engine;
class GameObject;
class Transform;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Empty until the engine has taken the object in.
  ObjectId instanceId() const { return id_; }

  // The object stays until the end of the frame (or the end of the first frame
  // at least `delay` seconds of game time later); destroying a game object
  // destroys its whole subtree. A Transform cannot be destroyed on its own.
  static void Destroy(Object& object, double delay = 0.0);
  // Moves a root object (or the object of a component) into the scene that
  // survives scene loads.
  static void DontDestroyOnLoad(Object& object);
  // Runs the template's builder inside a BuildScope, in the parent's scene (or
  // the active scene), and returns the root it made; nullptr for an empty template.
  static GameObject* Instantiate(const Template& builder, Transform* parent = nullptr);

  // The first enabled component of type T on an active object, in creation
  // order over every loaded scene. It walks only the components of type T, so
  // it is cheap enough for a frame; the first search for a type walks them all once.
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();

  // The object `id` was issued for in the live engine, or nullptr.
  static Object* Resolve(ObjectId id);

 protected:
  Object() = default;

 private:
  friend class LifeCycle;

  // The engine that made the object, or nullptr for one it never took in.
  static Engine* EngineOf(Object& object);
  // The live engine's components of type T (found or not), in creation order.
  template <class T>
  static const std::vector<Component*>& ComponentsOfType();
  static const std::vector<Component*>& ComponentsOfType(std::size_t slot, TypeIndex::Matcher matches);
  template <class T>
  static T* As(Component* component);
  static bool IsFindable(const Component* component);

  ObjectId id_;
};

template <class T>
const std::vector<Component*>& Object::ComponentsOfType() {
  return ComponentsOfType(TypeIndex::SlotOf<T>(), [](const Component& component) {
    // Every component is a Component (and an Object); a cast would only test the reference against null.
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;
    } else {
      return dynamic_cast<const T*>(&component) != nullptr;
    }
  });
}

// Members of T's list are known to be T, so the cast costs nothing unless T is reached sideways.
template <class T>
T* Object::As(Component* component) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
T* Object::FindObjectOfType() {
  for (Component* component : ComponentsOfType<T>()) {
    if (IsFindable(component)) return As<T>(component);
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
  std::vector<T*> found;
  for (Component* component : ComponentsOfType<T>()) {
    if (IsFindable(component)) found.push_back(As<T>(component));
  }
  return found;
}

}  // namespace platform
