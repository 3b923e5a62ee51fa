/*
 * Keeps the screen size for the live engine and derives from it how canvas units map to pixels,
 * and sorts the canvases for drawing and hit-testing. The size is read afresh on each call, so
 * scaleFactor and canvasRect follow a resize at once. The reference resolution must stay positive,
 * because scaleFactor divides by it and takes logarithms of the result.
 */
#include "platform/ui/Canvas.h"
#include <tuple>
#include <map>
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectLayout.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineBound.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

struct ScreenState {
  glm::vec2 size = Canvas::kDefaultScreenSize;
};

// The screen belongs to the engine, not to the process, so one test's resize never leaks into the next.
EngineBound<ScreenState> screen{FramePhase::Draw};

bool IsPositiveSize(glm::vec2 size) {
  return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f;
}

}  // namespace

void Canvas::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) {
    log::Warning("Canvas::SetScreenSize refused " + std::to_string(width) + "x" + std::to_string(height) +
                 ": a screen is at least 1x1 pixels.");
    return;
  }
  ScreenState* state = screen.Get();
  if (state == nullptr) {
    log::Warning("Canvas::SetScreenSize needs a live Engine; the size was not kept.");
    return;
  }
  state->size = glm::vec2(static_cast<float>(width), static_cast<float>(height));
}

glm::vec2 Canvas::screenSize() {
  const ScreenState* state = screen.Find();
  return state != nullptr ? state->size : kDefaultScreenSize;
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
  if (!IsPositiveSize(resolution)) {
    log::Warning("Canvas::SetReferenceResolution refused a size that is not positive; it stays " +
                 std::to_string(referenceResolution_.x) + "x" + std::to_string(referenceResolution_.y) + ".");
    return;
  }
  referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
  // clamp would let NaN through, since every comparison with it is false, and the scale would
  // become NaN too.
  if (std::isnan(match)) {
    log::Warning("Canvas::SetMatchWidthOrHeight refused NaN.");
    return;
  }
  match_ = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::scaleFactor() const {
  // A 2560x1080 screen with a 1920x1080 reference has ratios 1.333 and 1: match 0 gives scale
  // 1.333, match 1 gives 1, and 0.5 gives about 1.155.
  const glm::vec2 ratio = screenSize() / referenceResolution_;
  // Blending in log space keeps a screen twice as wide and half as high at scale 1 for a match of 0.5.
  return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), match_));
}

// At 2560x1080 and scale 1.333 the canvas is 1920 by 810 units.
Rect Canvas::canvasRect() const { return Rect{glm::vec2(0.0f), screenSize() / scaleFactor()}; }

namespace {

// Sibling indices from the scene root down to `object`.
std::vector<int> HierarchyPath(GameObject& object) {
  // Paths compare element by element, so {0} sorts before {0, 2}, and that before {1}: a parent
  // comes before its children.
  std::vector<int> path;
  for (Transform* at = &object.transform(); at != nullptr; at = at->parent()) path.push_back(at->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::map<const Scene*, int> sceneRank;
  std::vector<std::tuple<int, int, std::vector<int>, Canvas*>> keyed;
  for (Canvas* canvas : Object::FindObjectsOfType<Canvas>()) {
    Transform* parent = canvas->transform().parent();
    // A nested canvas is reached by walking down from the outer one, so listing it here would
    // visit it twice.
    if (parent != nullptr && RectLayout::CanvasOf(parent->gameObject()) != nullptr) continue;
    const Scene* scene = &canvas->gameObject().scene();
    // A scene met for the first time gets the next free number; try_emplace leaves the rank of a
    // known scene as it was.
    const int rank = sceneRank.try_emplace(scene, static_cast<int>(sceneRank.size())).first->second;
    keyed.emplace_back(canvas->sortingOrder(), rank, HierarchyPath(canvas->gameObject()), canvas);
  }
  // The canvas pointer is kept out of the comparison, so the order never depends on addresses.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
           std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
  });
  std::vector<Canvas*> canvases;
  for (const auto& entry : keyed) canvases.push_back(std::get<3>(entry));
  return canvases;
}

}  // namespace platform
