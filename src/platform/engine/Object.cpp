/*
 * Turns the static object services into calls on the right engine. Destroy and DontDestroyOnLoad
 * find it through the object's own scene, Instantiate through the parent if there is one, and
 * lookups by id or type use the current engine. Requests that cannot be met are logged and
 * refused, while lookups without an engine return null or an empty list.
 */
#include "platform/engine/Object.h"

#include "platform/core/Log.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace platform {
Engine* Object::EngineOf(Object& object) {
  // Has to come first: a component gets its game object only when it is registered, along with its
  // id, so without an id there is no owner to follow.
  if (!object.instanceId()) return nullptr;
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) return &gameObject->scene().engine_;
  if (auto* component = dynamic_cast<Component*>(&object)) return &component->gameObject().scene().engine_;
  if (auto* transform = dynamic_cast<Transform*>(&object)) return &transform->gameObject().scene().engine_;
  return nullptr;
}

void Object::Destroy(Object& object, double delay) {
  Engine* engine = EngineOf(object);
  if (engine == nullptr) {
    log::Error("Destroy refused: the object was not made by the engine. Consider GameObject::AddComponent or Scene::CreateGameObject.");
    return;
  }
  engine->life_.Destroy(object, delay);
}

void Object::DontDestroyOnLoad(Object& object) {
  GameObject* gameObject = dynamic_cast<GameObject*>(&object);
  if (auto* component = dynamic_cast<Component*>(&object)) gameObject = &component->gameObject();
  Engine* engine = EngineOf(object);
  if (gameObject == nullptr || engine == nullptr) {
    log::Error("DontDestroyOnLoad refused: it takes a game object (or a component of one) made by the engine.");
    return;
  }
  engine->scenes_.DontDestroyOnLoad(*gameObject);
}

GameObject* Object::Instantiate(const Template& builder, Transform* parent) {
  if (!builder) {
    log::Error("Instantiate failed: the template is empty.");
    return nullptr;
  }
  Engine* engine = parent != nullptr ? EngineOf(*parent) : Engine::Current();
  if (engine == nullptr) {
    log::Error("Instantiate failed: no engine is running. Consider making the Engine first.");
    return nullptr;
  }
  Scene& scene = parent != nullptr ? parent->gameObject().scene() : engine->scenes_.GetActiveScene();
  GameObject* root = nullptr;
  {
    // Unless an outer scope is open, the end of this block runs the waiting Awake and OnEnable
    // calls before the root is returned. SetParent stays inside it, so those calls see the final
    // parent.
    BuildScope scope(*engine);
    root = &builder(scene, parent);
    // A builder that left its root elsewhere still gets it under the parent it was asked for.
    if (root->transform().parent() != parent) root->transform().SetParent(parent, false);
  }
  return root;
}

Object* Object::Resolve(ObjectId id) {
  const Engine* engine = Engine::Current();
  return engine != nullptr ? engine->slots_.Get(id) : nullptr;
}

const std::vector<Component*>& Object::ComponentsOfType(std::size_t slot, TypeIndex::Matcher matches) {
  static const std::vector<Component*> none;
  Engine* engine = Engine::Current();
  return engine != nullptr ? engine->life_.ComponentsOfType(slot, matches) : none;
}

// A destroyed tree's components stay in the type lists until the next Sweep, hence the forgotten_
// test.
bool Object::IsFindable(const Component* component) { return !component->forgotten_ && component->isActiveAndEnabled(); }

}  // namespace platform
