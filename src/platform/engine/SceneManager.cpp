/*
 * Keeps the registered scene builders and swaps the active scene for a newly built one. LoadScene
 * only records an index in pending_; LoadPending later uses it up, takes the old scene down and
 * runs the builder. Objects kept across loads are moved to a second scene, made on first use.
 */
#include "platform/engine/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/engine/BuildScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <utility>

namespace platform {

// active_ is filled from the start and later replaced in one step, so GetActiveScene can
// dereference it without a check.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>(engine, std::string(kStartSceneName), -1)) {}

SceneManager::~SceneManager() = default;

int SceneManager::Register(std::string name, SceneBuilder builder) {
  if (name.empty() || !builder) {
    log::Error("SceneManager::Register refused a scene with an empty name or builder.");
    return -1;
  }
  // LoadScene takes the first match by name, so a second scene of the same name could not be
  // reached by it.
  const bool taken = std::any_of(registered_.begin(), registered_.end(),
                                 [&](const Registered& scene) { return scene.name == name; });
  if (taken) {
    log::Error("SceneManager::Register refused \"" + name + "\": a scene of that name is already registered.");
    return -1;
  }
  registered_.push_back(Registered{std::move(name), std::move(builder)});
  return sceneCountInBuildSettings() - 1;
}

void SceneManager::LoadScene(std::string_view name) {
  auto found = std::find_if(registered_.begin(), registered_.end(),
                            [&](const Registered& scene) { return scene.name == name; });
  if (found == registered_.end()) {
    log::Error("LoadScene(\"" + std::string(name) +
               "\") refused: no scene of that name is registered. Consider SceneManager::Register first.");
    return;
  }
  // Replaces an earlier request. Register only appends, so the index still names the same scene
  // when the load happens.
  pending_ = static_cast<int>(found - registered_.begin());
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    log::Error("LoadScene(" + std::to_string(buildIndex) + ") refused: build indices run from 0 to " +
               std::to_string(sceneCountInBuildSettings() - 1) + ".");
    return;
  }
  pending_ = buildIndex;
}

std::string SceneManager::SceneName(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
  return registered_[static_cast<std::size_t>(buildIndex)].name;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent() != nullptr) {
    log::Warning("DontDestroyOnLoad ignored '" + object.name() +
                 "': only root objects can be kept. Consider calling it on its root.");
    return;
  }
  // An object that is already kept stays where it is among the roots.
  if (&object.scene() == persistent_.get()) return;
  if (!persistent_) persistent_ = std::make_unique<Scene>(engine_, std::string(kPersistentSceneName), -1);
  // Detached while it still belongs to its old scene. Adopt moves ownership but leaves both root
  // lists alone, so the new entry is added by hand at the end.
  object.transform().DetachFromSiblings();
  persistent_->Adopt(object);
  persistent_->roots_.push_back(&object.transform());
}

void SceneManager::LoadPending() {
  if (!pending_) return;
  const int index = *pending_;
  // Cleared before any callback runs, so that a LoadScene made by an OnDestroy, the builder or a
  // sceneLoaded listener stays pending for the next call.
  pending_.reset();
  // The new scene is active while the old one is taken down, so that what the
  // old one's OnDestroy asks for lands in a scene that stays.
  std::unique_ptr<Scene> old = std::exchange(active_, std::make_unique<Scene>(engine_, registered_[index].name, index));
  // The objects go through their life cycle while their scene still exists; only then is the scene
  // itself freed.
  engine_.life_.DestroyAll(*old);
  old.reset();
  {
    // The block ends the scope before sceneLoaded is raised, so listeners find the new objects
    // already awake.
    BuildScope scope(engine_);
    registered_[index].builder(*active_);
  }
  log::Info("Loaded scene \"" + active_->name() + "\".");
  sceneLoaded.Invoke(*active_);
}

void SceneManager::UnloadAll() {
  // A teardown OnDestroy may still make objects somewhere; keep going until both scenes are empty.
  while (!active_->roots_.empty() || (persistent_ && !persistent_->roots_.empty())) {
    // Emptying the second scene can put new roots in this one, so the loop condition looks at both
    // again after each round.
    engine_.life_.DestroyAll(*active_);
    if (persistent_) engine_.life_.DestroyAll(*persistent_);
  }
}

}  // namespace platform
