/*
 * Makes game objects and moves whole subtrees between scenes. The scene that owns an object holds
 * it in objects_, while roots_ lists only the transforms without a parent. Creation fills in
 * ownership and the sibling list before the life cycle hears of the object.
 */
#include "platform/engine/Scene.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <utility>

namespace platform {
Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  if (parent != nullptr && parent->gameObject().dying_) {
    log::Warning("CreateGameObject(\"" + name + "\"): the parent '" + parent->gameObject().name() +
                 "' is being destroyed, so the object is made a root instead.");
    parent = nullptr;
  }
  // The parent's scene wins over the one the call was made on, so a child is owned where its
  // parent is.
  Scene& home = parent != nullptr ? parent->gameObject().scene() : *this;
  std::unique_ptr<GameObject> object(new GameObject(home, std::move(name)));
  GameObject& made = *object;
  home.objects_.push_back(std::move(object));
  // The parent is set first, because it decides which list Siblings() gives: the parent's children
  // or the scene's roots.
  made.transform_.parent_ = parent;
  made.transform_.Siblings().push_back(&made.transform_);
  engine_.life_.Register(made);
  return made;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(roots_.size());
  for (Transform* root : roots_) roots.push_back(&root->gameObject());
  return roots;
}

void Scene::Adopt(GameObject& root) {
  const std::vector<GameObject*> moving = root.Subtree();
  // Read before the loop, which changes the root's scene_ as it goes.
  Scene& from = root.scene();
  for (GameObject* object : moving) {
    auto owned = std::find_if(from.objects_.begin(), from.objects_.end(),
                              [object](const auto& candidate) { return candidate.get() == object; });
    // The pointer is moved out before the erase, which then drops an empty entry and not the
    // object. Neither scene's roots_ is touched; that is left to the caller.
    objects_.push_back(std::move(*owned));
    from.objects_.erase(owned);
    object->scene_ = this;
  }
}

}  // namespace platform
