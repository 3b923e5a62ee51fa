/*
 * Collects input events as they are reported and turns them into per-frame state that game code
 * polls. The queueing methods append to one list; OnFrame clears the this-frame flags, scroll,
 * touches and edits, then plays the list back in order through the Apply overloads. Held buttons,
 * held keys and the mouse position carry over between frames. Without a live engine, queueing
 * drops the event with a warning and the readers fall back to defaults.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineBound.h"

#include <array>
#include <cmath>
#include <string>
#include <variant>

namespace platform {
namespace {

struct MouseButtonEvent {
  int button;
  bool down;
  glm::vec2 position;
};
struct MouseMoveEvent {
  glm::vec2 position;
};
struct KeyEvent {
  KeyCode key;
  bool down;
};
struct ScrollEvent {
  float notches;
};
using Queued = std::variant<MouseButtonEvent, MouseMoveEvent, Touch, KeyEvent, ScrollEvent, TextEdit>;

// Sizes the key arrays, which are indexed by the enum's value. A key added to KeyCode needs
// kKeyCodes raised too, or its index would run past the end.
constexpr std::size_t kKeys = kKeyCodes;

struct InputState {
  std::vector<Queued> queued;
  std::array<bool, Input::kMouseButtons> held{};
  std::array<bool, Input::kMouseButtons> downThisFrame{};
  std::array<bool, Input::kMouseButtons> upThisFrame{};
  glm::vec2 mouse{0.0f};
  std::vector<Touch> touches;
  std::array<bool, kKeys> keyHeld{};
  std::array<bool, kKeys> keyDownThisFrame{};
  std::array<bool, kKeys> keyUpThisFrame{};
  float scroll = 0.0f;
  std::vector<TextEdit> edits;

  // Both flags can be set in one frame: a press and release queued together leave downThisFrame
  // and upThisFrame true but held false, so a quick click is still seen. QueueMouseButton has
  // already checked the index.
  void Apply(const MouseButtonEvent& event) {
    const auto button = static_cast<std::size_t>(event.button);
    mouse = event.position;
    (event.down ? downThisFrame : upThisFrame)[button] = true;
    held[button] = event.down;
  }
  void Apply(const MouseMoveEvent& event) { mouse = event.position; }
  void Apply(const Touch& touch) { touches.push_back(touch); }
  void Apply(const TextEdit& edit) { edits.push_back(edit); }
  // Only a change of state raises a flag, so repeated downs of a held key give a single
  // keyDownThisFrame. The tests compare with the old keyHeld, so it must be updated last.
  void Apply(const KeyEvent& event) {
    const auto key = static_cast<std::size_t>(event.key);
    if (event.down && !keyHeld[key]) keyDownThisFrame[key] = true;
    if (!event.down && keyHeld[key]) keyUpThisFrame[key] = true;
    keyHeld[key] = event.down;
  }
  // Turns add up within a frame: 1, 0.5 and -2 notches read as -0.5.
  void Apply(const ScrollEvent& event) { scroll += event.notches; }

  // Last frame's results are cleared before the queue is applied; the other way round, new events
  // would be wiped before anyone could read them.
  void OnFrame(double) {
    downThisFrame = {};
    upThisFrame = {};
    keyDownThisFrame = {};
    keyUpThisFrame = {};
    scroll = 0.0f;
    touches.clear();
    edits.clear();
    // Swapping leaves the queue empty and walks a local list, so an event queued from here on
    // waits for the next frame.
    std::vector<Queued> events;
    events.swap(queued);
    for (const Queued& event : events) std::visit([this](const auto& e) { Apply(e); }, event);
  }
};

EngineBound<InputState>& Bound() {
  static EngineBound<InputState> bound(FramePhase::Input);
  return bound;
}

// Logs which method lost its event and returns null, so callers simply skip the append.
InputState* Queue(const char* what) {
  InputState* state = Bound().Get();
  if (state == nullptr) log::Warning(std::string("Input::") + what + " needs a live engine; the event was dropped.");
  return state;
}

bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

template <class Reader>
bool Read(const Reader& read) {
  const InputState* state = Bound().Find();
  return state != nullptr && read(*state);
}

}  // namespace

void Input::QueueMouseButton(int button, bool down, glm::vec2 position) {
  if (!ValidButton(button)) {
    log::Warning("Input::QueueMouseButton: there is no mouse button " + std::to_string(button) + ".");
    return;
  }
  if (InputState* state = Queue("QueueMouseButton")) state->queued.emplace_back(MouseButtonEvent{button, down, position});
}

void Input::QueueMouseMove(glm::vec2 position) {
  if (InputState* state = Queue("QueueMouseMove")) state->queued.emplace_back(MouseMoveEvent{position});
}

void Input::QueueTouch(const Touch& touch) {
  if (InputState* state = Queue("QueueTouch")) state->queued.emplace_back(touch);
}

void Input::QueueKey(KeyCode key, bool down) {
  if (InputState* state = Queue("QueueKey")) state->queued.emplace_back(KeyEvent{key, down});
}

void Input::QueueScroll(float notches) {
  // One NaN or infinity would spoil the scroll sum for the whole frame.
  if (!std::isfinite(notches)) {
    log::Warning("Input::QueueScroll: a wheel turn that is not a number was dropped.");
    return;
  }
  if (InputState* state = Queue("QueueScroll")) state->queued.emplace_back(ScrollEvent{notches});
}

void Input::QueueTextEdit(TextEdit edit) {
  if (InputState* state = Queue("QueueTextEdit")) state->queued.emplace_back(std::move(edit));
}

// The reference points at live state that the next OnFrame clears, so a caller that needs the
// edits for longer must copy them.
const std::vector<TextEdit>& Input::textEdits() {
  static const std::vector<TextEdit> none;
  const InputState* state = Bound().Find();
  return state != nullptr ? state->edits : none;
}

// The range check comes first because && stops there, so a bad index never reaches the array.
bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && Read([button](const InputState& s) { return s.downThisFrame[static_cast<std::size_t>(button)]; });
}

bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && Read([button](const InputState& s) { return s.upThisFrame[static_cast<std::size_t>(button)]; });
}

bool Input::GetMouseButton(int button) {
  return ValidButton(button) && Read([button](const InputState& s) { return s.held[static_cast<std::size_t>(button)]; });
}

glm::vec2 Input::mousePosition() {
  const InputState* state = Bound().Find();
  return state != nullptr ? state->mouse : glm::vec2(0.0f);
}

int Input::touchCount() {
  const InputState* state = Bound().Find();
  return state != nullptr ? static_cast<int>(state->touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputState* state = Bound().Find();
  if (state == nullptr || index < 0 || index >= static_cast<int>(state->touches.size())) {
    log::Warning("Input::GetTouch: there is no touch " + std::to_string(index) + " this frame.");
    return Touch{};
  }
  return state->touches[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) {
  return Read([key](const InputState& s) { return s.keyDownThisFrame[static_cast<std::size_t>(key)]; });
}

bool Input::GetKeyUp(KeyCode key) {
  return Read([key](const InputState& s) { return s.keyUpThisFrame[static_cast<std::size_t>(key)]; });
}

bool Input::GetKey(KeyCode key) {
  return Read([key](const InputState& s) { return s.keyHeld[static_cast<std::size_t>(key)]; });
}

float Input::mouseScrollDelta() {
  const InputState* state = Bound().Find();
  return state != nullptr ? state->scroll : 0.0f;
}

}  // namespace platform
