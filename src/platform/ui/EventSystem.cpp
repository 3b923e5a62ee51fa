/*
 * Turns raw pointer input into calls on the handlers of interface objects. The public pointer
 * calls only queue; the queue is worked through in the Pointer phase, where each input is raycast
 * against the interface as it stands at that moment. A press remembers the objects that later
 * moves and the release belong to. Presses, clicks, drags and scrolls go to the nearest object at
 * or above the hit that handles them, while enter and exit go to every object whose place under
 * the pointer changed.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/engine/EngineBound.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LetsTapsThrough.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectMask.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

enum class PointerAction { Down, Move, Up, Scroll };

struct PointerInput {
  PointerAction action;
  glm::vec2 position;
  glm::vec2 delta{0.0f};
};

using Chain = std::vector<Ref<GameObject>>;

// The hit object and everything above it, the hit first.
Chain ChainFrom(GameObject* hit) {
  // Held as Refs because the chain is kept between inputs, and objects in it may be destroyed
  // meanwhile.
  Chain chain;
  for (Transform* at = hit != nullptr ? &hit->transform() : nullptr; at != nullptr; at = at->parent()) {
    chain.emplace_back(at->gameObject());
  }
  return chain;
}

bool InChain(const Chain& chain, const Ref<GameObject>& object) {
  return std::find(chain.begin(), chain.end(), object) != chain.end();
}

template <class Handler>
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
  std::vector<Ref<Component>> handlers;
  for (Component* component : object.GetComponents<Component>()) {
    // Disabled handlers do not count, so the search in HandlerObject goes on past an object that
    // has no others.
    if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component) != nullptr)
      handlers.emplace_back(component);
  }
  return handlers;
}

// The nearest object at or above `from` with a live handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* from) {
  for (Transform* at = from != nullptr ? &from->transform() : nullptr; at != nullptr; at = at->parent()) {
    if (!HandlersOn<Handler>(at->gameObject()).empty()) return &at->gameObject();
  }
  return nullptr;
}

// A handler may deactivate or destroy objects, so each one is checked again just before its call.
template <class Handler, class Call>
void Deliver(GameObject* object, Call call) {
  if (object == nullptr) return;
  for (const Ref<Component>& ref : HandlersOn<Handler>(*object)) {
    Component* component = ref.get();
    if (component != nullptr && component->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(component));
  }
}

// What one pointer carries from input to input. Press fills the press and drag fields, Release
// ends them, and Hover alone replaces the hovered chain.
struct PointerState {
  std::vector<PointerInput> queue;
  Chain hovered;
  Ref<GameObject> pressHit;
  // The object whose click is still pending; null when nothing clickable was pressed or a drag has
  // taken over.
  Ref<GameObject> pressClickObject;
  bool pressed = false;
  glm::vec2 pressPosition{0.0f};
  // Where the drag was last reported; moves within the threshold leave it alone.
  glm::vec2 lastPosition{0.0f};
  Ref<GameObject> dragObject;
  bool dragging = false;

  void OnFrame(double) {
    // The queue is emptied before the loop, so input queued by a handler waits for the next frame
    // instead of growing the vector being walked.
    for (const PointerInput& input : std::exchange(queue, {})) Handle(input);
  }

  void Handle(const PointerInput& input) {
    // Cast anew for each input, since the handlers of the one before may have changed the
    // interface.
    GameObject* hit = EventSystem::Raycast(input.position);
    const PointerEvent event{input.position, hit};
    // A scroll leaves hovering and any press under way untouched.
    if (input.action == PointerAction::Scroll) {
      const PointerEvent scroll{input.position, hit, input.delta};
      Deliver<IScrollHandler>(HandlerObject<IScrollHandler>(hit), [&](IScrollHandler& handler) { handler.OnScroll(scroll); });
      return;
    }
    // A finger lands where it presses, so the widget is entered before it is pressed.
    Hover(event);
    if (input.action == PointerAction::Down) Press(event);
    if (input.action == PointerAction::Move) Drag(event);
    if (input.action == PointerAction::Up) Release(event);
  }

  void Press(const PointerEvent& event) {
    pressed = true;
    pressPosition = lastPosition = event.position;
    dragging = false;
    // Fixed for the whole press, so the drag stays with this object even when the pointer leaves
    // it. The lookups here all come before the down handlers run, as those may destroy or
    // deactivate objects.
    dragObject = Ref<GameObject>(HandlerObject<IDragHandler>(event.hit));
    pressHit = Ref<GameObject>(event.hit);
    pressClickObject = Ref<GameObject>(HandlerObject<IPointerClickHandler>(event.hit));
    Deliver<IPointerDownHandler>(HandlerObject<IPointerDownHandler>(event.hit),
                                 [&](IPointerDownHandler& handler) { handler.OnPointerDown(event); });
  }

  void Drag(const PointerEvent& event) {
    // With no drag object a move never cancels the click, however far it goes.
    if (!pressed || !dragObject) return;
    PointerEvent moved = event;
    moved.delta = event.position - lastPosition;
    if (!dragging) {
      if (glm::length(event.position - pressPosition) <= kDragThreshold) return;
      dragging = true;
      // A press that turned into a drag is no tap: the button under it stays unclicked.
      pressClickObject = nullptr;
      // The first delta covers the whole way from the press, so the distance spent reaching the
      // threshold is not lost. If a press at x 100 first passes the threshold at 130, the deltas
      // are 30 and then, at 135, 5.
      moved.delta = event.position - pressPosition;
      Deliver<IBeginDragHandler>(dragObject.get(), [&](IBeginDragHandler& handler) { handler.OnBeginDrag(moved); });
    }
    lastPosition = event.position;
    // The object is fetched again because a begin handler may have destroyed it; Deliver ignores
    // null.
    Deliver<IDragHandler>(dragObject.get(), [&](IDragHandler& handler) { handler.OnDrag(moved); });
  }

  void Release(const PointerEvent& event) {
    pressed = false;
    if (dragging) {
      dragging = false;
      Deliver<IEndDragHandler>(dragObject.get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(event); });
    }
    dragObject = nullptr;
    // The release goes to what was pressed, wherever the pointer is now, and comes after the
    // drag's end and before the click.
    Deliver<IPointerUpHandler>(HandlerObject<IPointerUpHandler>(pressHit.get()),
                               [&](IPointerUpHandler& handler) { handler.OnPointerUp(event); });
    GameObject* pressed = pressClickObject.get();
    // Press and release must lead to the same click object, not the same hit: pressing a button's
    // label and letting go over its icon still clicks it.
    if (pressed != nullptr && pressed == HandlerObject<IPointerClickHandler>(event.hit)) {
      Deliver<IPointerClickHandler>(pressed, [&](IPointerClickHandler& handler) { handler.OnPointerClick(event); });
    }
    pressHit = nullptr;
    pressClickObject = nullptr;
  }

  void Hover(const PointerEvent& event) {
    const Chain now = ChainFrom(event.hit);
    // Stored before any handler runs. Moving from a button's label to its icon calls exit on the
    // label and enter on the icon; the button is in both chains and hears nothing.
    const Chain before = std::exchange(hovered, now);
    for (const Ref<GameObject>& left : before) {
      if (InChain(now, left)) continue;
      Deliver<IPointerExitHandler>(left.get(), [&](IPointerExitHandler& handler) { handler.OnPointerExit(event); });
    }
    for (const Ref<GameObject>& entered : now) {
      if (InChain(before, entered)) continue;
      Deliver<IPointerEnterHandler>(entered.get(),
                                    [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(event); });
    }
  }
};

EngineBound<PointerState> pointer{FramePhase::Pointer};

void Queue(PointerAction action, glm::vec2 position, const char* what, glm::vec2 delta = glm::vec2(0.0f)) {
  PointerState* state = pointer.Get();
  if (state == nullptr) {
    log::Warning(std::string("EventSystem::") + what + " needs a live Engine; the pointer event was dropped.");
    return;
  }
  state->queue.push_back(PointerInput{action, position, delta});
}

bool TakesPointer(const GameObject& object) {
  for (const Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->raycastTarget() && graphic->isActiveAndEnabled()) return true;
  }
  return false;
}

// Depth first in drawing order, so the last hit found is the topmost.
void FindTopmost(GameObject& object, const RectPlacement& placement, glm::vec2 point, GameObject*& topmost) {
  // A disabled canvas draws nothing, even inside another canvas.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->enabled()) return;
  const bool inside = placement.screenRect().Contains(point);
  if (TakesPointer(object) && inside) topmost = &object;
  // A mask cuts off its children where the point lies outside it. Without one, children that stick
  // out of their parent's rectangle can still be hit.
  if (const RectMask* mask = object.GetComponent<RectMask>(); !inside && mask != nullptr && mask->isActiveAndEnabled())
    return;
  for (const auto& [child, childPlacement] : RectLayout::Children(object, placement))
    FindTopmost(*child, childPlacement, point, topmost);
}

std::string Describe(glm::vec2 point) { return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")"; }

}  // namespace

void EventSystem::PointerDown(glm::vec2 screenPoint) { Queue(PointerAction::Down, screenPoint, "PointerDown"); }

void EventSystem::PointerMove(glm::vec2 screenPoint) { Queue(PointerAction::Move, screenPoint, "PointerMove"); }

void EventSystem::PointerUp(glm::vec2 screenPoint) { Queue(PointerAction::Up, screenPoint, "PointerUp"); }

void EventSystem::Scroll(glm::vec2 screenPoint, glm::vec2 delta) {
  Queue(PointerAction::Scroll, screenPoint, "Scroll", delta);
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) {
  GameObject* topmost = nullptr;
  // topmost is carried through all canvases, bottom first, so a hit in a later canvas replaces one
  // from an earlier canvas.
  for (Canvas* canvas : Canvas::InDrawOrder()) {
    FindTopmost(canvas->gameObject(), RectLayout::OfCanvas(*canvas), screenPoint, topmost);
  }
  return topmost;
}

bool EventSystem::OverInterface(glm::vec2 screenPoint) {
  const GameObject* hit = Raycast(screenPoint);
  // Only the hit object itself is asked, not its parents.
  return hit != nullptr && hit->GetComponent<LetsTapsThrough>() == nullptr;
}

bool EventSystem::ClickButton(std::string_view name) {
  std::string blocked;
  for (Button* button : Object::FindObjectsOfType<Button>()) {
    GameObject& object = button->gameObject();
    if (object.name() != name) continue;
    const glm::vec2 centre = RectLayout::Locate(object).screenRect().center();
    GameObject* hit = Raycast(centre);
    // The click must resolve to this very object, so a label on the button is fine but a widget
    // covering its centre is not.
    if (HandlerObject<IPointerClickHandler>(hit) != &object) {
      blocked = hit != nullptr ? "'" + hit->name() + "' is on top of it at " + Describe(centre)
                               : "nothing under it takes pointer input at " + Describe(centre);
      // Another button of the same name may still be reachable, so the reason is kept and logged
      // only if none is.
      continue;
    }
    if (!button->interactable())
      log::Info("EventSystem::ClickButton: '" + object.name() + "' is not interactable; the click does nothing.");
    // Both inputs are only queued, so true means the click is on its way; its handlers run in the
    // Pointer phase.
    PointerDown(centre);
    PointerUp(centre);
    return true;
  }
  if (blocked.empty()) {
    log::Warning("EventSystem::ClickButton found no active button named '" + std::string(name) + "'.");
  } else {
    log::Warning("EventSystem::ClickButton cannot click '" + std::string(name) + "': " + blocked + ".");
  }
  return false;
}

}  // namespace platform
