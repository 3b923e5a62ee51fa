/*
 * Each LateUpdate decides whether the panel has a puppy to show, swaps the model if the breed name
 * differs, switches visibility, and turns the window's screen rectangle into world positions. The
 * model is a child of this component's object, so moving and scaling that object carries the puppy
 * along; the backdrop is a separate object with its own placement.
 */
#include "scenes/art/SelectionModelDock.h"

#include "platform/render/Camera.h"
#include "puppy/PetLookAt.h"
#include "scenes/art/puppies/PuppyModel.h"

#include <glm/glm.hpp>

namespace art {
namespace {

// How tall a standing puppy is, head and ears included, at scale one.
constexpr float kPuppyHeight = 0.85f;
// The feet stand this share of the window's height above its lower edge.
constexpr float kFootLine = 0.16f;

}  // namespace

void SelectionModelDock::LateUpdate() {
  const PuppySelectionPanelController* shownPanel = panel.get();
  const platform::RectTransform* frame = window.get();
  const bool visible = shownPanel != nullptr && frame != nullptr && shownPanel->petInfo &&
                       frame->gameObject().activeInHierarchy();
  // Must come before Show: when the dock reappears with another breed, Show's loop over the
  // children then reaches the new model as well.
  if (visible && shownPanel->petInfo->assetName != shownBreed_) Rebuild(shownPanel->petInfo->assetName);
  Show(visible);
  if (visible) Place(*frame);
}

void SelectionModelDock::Rebuild(const std::string& breed) {
  if (platform::GameObject* old = model_.get()) platform::Object::Destroy(*old);
  platform::GameObject& puppy = BuildPuppyModel(gameObject().scene(), &transform(), breed);
  puppy.AddComponent<PetLookAt>();
  model_ = puppy;
  shownBreed_ = breed;
}

void SelectionModelDock::Place(const platform::RectTransform& frame) {
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return;
  const platform::Rect area = frame.screenRect();
  const glm::vec2 feet{area.center().x, area.min.y + area.height() * kFootLine};
  const glm::vec3 base = camera->ScreenToWorldPoint(glm::vec3(feet, kDepth));
  const glm::vec3 top = camera->ScreenToWorldPoint(glm::vec3(feet.x, area.max.y, kDepth));
  // The feet sit 0.16 up the window, so base to top covers only 0.84 of its height. A measured
  // 1.68 gives a full height of 2; the puppy is then scaled by 2 * 0.8 / 0.85 to stand 1.6 tall,
  // ending at 0.96 of the window.
  const float windowHeight = glm::length(top - base) / (1.0f - kFootLine);
  transform().SetPosition(base);
  transform().SetLocalScale(glm::vec3(windowHeight * kFill / kPuppyHeight));
  PlaceBackdrop(area);
}

void SelectionModelDock::PlaceBackdrop(const platform::Rect& area) {
  platform::GameObject* wall = backdrop.get();
  const platform::Camera* camera = platform::Camera::main();
  if (wall == nullptr || camera == nullptr) return;
  // The corners are projected at this greater depth, so perspective is allowed for and the wall
  // still covers the window.
  const float depth = kDepth + kBackdropDepth;
  const glm::vec3 low = camera->ScreenToWorldPoint(glm::vec3(area.min, depth));
  const glm::vec3 high = camera->ScreenToWorldPoint(glm::vec3(area.max, depth));
  wall->transform().SetPosition((low + high) * 0.5f);
  wall->transform().SetLocalScale(glm::vec3(high.x - low.x, high.y - low.y, 0.05f));
}

void SelectionModelDock::Show(bool shown) {
  // shown_ starts true, so a dock without a puppy is hidden on its first update.
  if (shown == shown_) return;
  shown_ = shown;
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(shown);
  if (platform::GameObject* wall = backdrop.get()) wall->SetActive(shown);
}

}  // namespace art
