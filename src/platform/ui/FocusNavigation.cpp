#include "platform/ui/FocusNavigation.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace platform::focus {
namespace {

bool HearsClicks(const GameObject& object) {
  for (Component* component : object.GetComponents<Component>())
    if (component->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(component) != nullptr) return true;
  return false;
}

// The object a click at `point` reaches: the nearest at or above the topmost widget there that hears clicks.
GameObject* ClickedAt(glm::vec2 point) {
  GameObject* hit = EventSystem::Raycast(point);
  for (Transform* at = hit != nullptr ? &hit->transform() : nullptr; at != nullptr; at = at->parent())
    if (HearsClicks(at->gameObject())) return &at->gameObject();
  return nullptr;
}

bool Inside(const GameObject& object, const GameObject& ancestor) {
  return &object == &ancestor || object.transform().IsChildOf(ancestor.transform());
}

bool Seen(const Graphic& graphic) { return graphic.isActiveAndEnabled() && graphic.color().a > 0.01f; }

// Something of the button shows: a graphic on it or under it that is not wholly see-through, or the face it
// is the clear hit area of (its parent's own picture).
bool Shows(const GameObject& object) {
  for (const Graphic* graphic : object.GetComponentsInChildren<Graphic>())
    if (Seen(*graphic)) return true;
  const Transform* parent = object.transform().parent();
  if (parent == nullptr) return false;
  for (const Graphic* graphic : parent->gameObject().GetComponents<Graphic>())
    if (Seen(*graphic)) return true;
  return false;
}

bool OnScreen(glm::vec2 point) {
  const glm::vec2 screen = Canvas::screenSize();
  return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

ScrollRect* ListAbove(GameObject& object) {
  for (Transform* at = object.transform().parent(); at != nullptr; at = at->parent())
    if (auto* list = at->gameObject().GetComponent<ScrollRect>(); list != nullptr && list->isActiveAndEnabled())
      return list;
  return nullptr;
}

Rect ScreenRect(GameObject& object) { return RectLayout::Locate(object).screenRect(); }

// The top-level piece of the interface a button belongs to: the child of its
// canvas's root that holds it. Panels, alerts and the store are each one.
GameObject* PanelOf(GameObject& object) {
  Transform* at = &object.transform();
  while (at->parent() != nullptr && at->parent()->parent() != nullptr) at = at->parent();
  return &at->gameObject();
}

// Every object in drawing order, numbered, so that panels drawn later (on top) are known.
void Number(GameObject& object, std::map<const GameObject*, int>& order) {
  order.emplace(&object, static_cast<int>(order.size()));
  for (int k = 0; k < object.transform().childCount(); ++k) {
    GameObject& child = object.transform().GetChild(k)->gameObject();
    if (child.activeInHierarchy()) Number(child, order);
  }
}

}  // namespace

bool IsReachable(Button& button) {
  GameObject& object = button.gameObject();
  if (!button.isActiveAndEnabled() || !button.interactable() || !Shows(object)) return false;
  const glm::vec2 centre = ScreenRect(object).center();
  if (ScrollRect* list = ListAbove(object)) {
    const Rect view = ScreenRect(list->gameObject());
    if (!view.Contains(centre)) {
      const glm::vec2 middle = view.center();
      const GameObject* reached = EventSystem::Raycast(middle);
      return OnScreen(middle) && reached != nullptr && Inside(*reached, list->gameObject());
    }
  }
  return OnScreen(centre) && ClickedAt(centre) == &object;
}

std::vector<Button*> Reachable() {
  std::map<const GameObject*, int> drawn;
  for (Canvas* canvas : Canvas::InDrawOrder()) Number(canvas->gameObject(), drawn);
  struct Entry {
    Button* button;
    int panel;
    Rect rect;
  };
  std::vector<Entry> entries;
  for (Button* button : Object::FindObjectsOfType<Button>()) {
    if (!IsReachable(*button)) continue;
    const auto panel = drawn.find(PanelOf(button->gameObject()));
    entries.push_back({button, panel != drawn.end() ? panel->second : -1, ScreenRect(button->gameObject())});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.panel != b.panel) return a.panel > b.panel;
    // One row while their middles are closer than half the lower one's height.
    const float rowGap = std::min(a.rect.height(), b.rect.height()) * 0.5f;
    const float dy = a.rect.center().y - b.rect.center().y;
    if (std::abs(dy) > rowGap) return dy > 0;
    return a.rect.center().x < b.rect.center().x;
  });
  std::vector<Button*> order;
  for (const Entry& entry : entries) order.push_back(entry.button);
  return order;
}

Button* Step(const std::vector<Button*>& order, const Button* from, int step) {
  if (order.empty()) return nullptr;
  const auto at = std::find(order.begin(), order.end(), from);
  const int count = static_cast<int>(order.size());
  if (at == order.end()) return step >= 0 ? order.front() : order.back();
  const int index = static_cast<int>(at - order.begin());
  return order[static_cast<std::size_t>(((index + step) % count + count) % count)];
}

Button* Toward(const std::vector<Button*>& order, Button& from, glm::vec2 direction) {
  const glm::vec2 start = ScreenRect(from.gameObject()).center();
  const glm::vec2 ahead = glm::normalize(direction);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Button* button : order) {
    if (button == &from) continue;
    const glm::vec2 offset = ScreenRect(button->gameObject()).center() - start;
    const float along = glm::dot(offset, ahead);
    if (along <= 1.0f) continue;
    const float across = std::abs(offset.x * ahead.y - offset.y * ahead.x);
    // Straight ahead beats a little nearer but off to the side.
    const float score = along + across * 2.0f;
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  return best;
}

glm::vec2 PressDown(Button& button) {
  GameObject& object = button.gameObject();
  if (ScrollRect* list = ListAbove(object)) list->ScrollIntoView(object);
  const glm::vec2 centre = ScreenRect(object).center();
  EventSystem::PointerDown(centre);
  return centre;
}

void ReleaseAt(glm::vec2 point) { EventSystem::PointerUp(point); }

}  // namespace platform::focus
