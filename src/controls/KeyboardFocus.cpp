/*
 * Moves a focus among the reachable buttons by keys, presses the focused one and draws a ring
 * round it. Each Update first drops the focus if the pointer was used; otherwise it repairs a
 * focus that can no longer be reached and only then reads the keys, so they act on a valid button.
 * LateUpdate places the ring from the result. The static keyboardInUse_ outlives the component, so
 * a new scene's instance picks a button by itself.
 */
#include "controls/KeyboardFocus.h"

#include "controls/EasyControls.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using platform::Input;
using platform::KeyCode;

constexpr std::pair<KeyCode, glm::vec2> kArrows[] = {
    {KeyCode::UpArrow, {0, 1}}, {KeyCode::DownArrow, {0, -1}}, {KeyCode::LeftArrow, {-1, 0}}, {KeyCode::RightArrow, {1, 0}}};

// Mouse buttons count on the frame they go down, touches for as long as they last.
bool PointerUsed() {
  return Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) || Input::touchCount() > 0;
}

}  // namespace

void KeyboardFocus::Awake() { instance = this; }

void KeyboardFocus::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

std::string KeyboardFocus::FocusedName() const {
  const platform::Button* button = focused_.get();
  return button != nullptr ? button->gameObject().name() : std::string();
}

// Forgets any covered button, so callers that want to return to it go through MoveTo. Passing null
// clears the focus but leaves keyboardInUse_ as it is; if that is set, the next KeepReachable
// picks a button again.
void KeyboardFocus::Focus(platform::Button* button) {
  focused_ = button;
  underPanel_ = nullptr;
  if (button != nullptr) keyboardInUse_ = true;
  // The ring now says where the keyboard is; a field must not go on taking the typing unseen.
  if (button != nullptr)
    if (platform::InputField* field = platform::InputField::Focused()) field->DeactivateInputField();
}

void KeyboardFocus::Step(int step) { MoveTo(platform::focus::Step(platform::focus::Reachable(), focused_.get(), step)); }

// Within the panel on top, the button it covers stays where the focus goes back to.
void KeyboardFocus::MoveTo(platform::Button* button) {
  // Read before Focus, which clears it.
  platform::Button* under = underPanel_.get();
  Focus(button);
  if (button != nullptr) underPanel_ = under;
}

void KeyboardFocus::Move(glm::vec2 direction) {
  const std::vector<platform::Button*> order = platform::focus::Reachable();
  platform::Button* from = focused_.get();
  // With nothing focused, any arrow acts like a first Tab, whatever its direction.
  if (from == nullptr) {
    MoveTo(platform::focus::Step(order, nullptr, 1));
    return;
  }
  // With no button that way the focus stays put.
  if (platform::Button* next = platform::focus::Toward(order, *from, direction)) MoveTo(next);
}

bool KeyboardFocus::Listens(KeyCode key) const {
  return !EasyControls::Claims(key) && std::find(keptKeys.begin(), keptKeys.end(), key) == keptKeys.end();
}

void KeyboardFocus::Update() {
  if (PointerUsed()) {
    focused_ = underPanel_ = nullptr;
    keyboardInUse_ = false;
    return;
  }
  KeepReachable();
  ReadKeys();
}

// A panel that opened on top takes the focus; once it is gone the focus goes back to where it was.
void KeyboardFocus::KeepReachable() {
  if (!keyboardInUse_) return;
  // Checked first, so the focus leaves the panel as soon as the covered button can be reached
  // again.
  if (platform::Button* before = underPanel_.get(); before != nullptr && platform::focus::IsReachable(*before)) {
    focused_ = before;
    underPanel_ = nullptr;
    return;
  }
  platform::Button* button = focused_.get();
  if (button != nullptr && platform::focus::IsReachable(*button)) return;
  // Covered rather than gone: it is where the focus comes back to.
  if (button != nullptr && button->isActiveAndEnabled() && !underPanel_) underPanel_ = button;
  // The first reachable button takes over; with none, the focus is empty until a later frame finds
  // one.
  const std::vector<platform::Button*> order = platform::focus::Reachable();
  focused_ = order.empty() ? nullptr : order.front();
}

void KeyboardFocus::ReadKeys() {
  // Tab is not put through Listens, so neither gestures nor keptKeys can hold it back.
  if (Input::GetKeyDown(KeyCode::Tab)) Step(Input::GetKey(KeyCode::Shift) ? -1 : 1);
  for (const auto& [key, direction] : kArrows)
    if (Input::GetKeyDown(key) && Listens(key)) Move(direction);
  const bool fieldTyping = platform::InputField::Focused() != nullptr;
  if (Input::GetKeyDown(KeyCode::Return) && !fieldTyping && Listens(KeyCode::Return)) {
    if (platform::Button* button = focused_.get()) {
      pressed_ = button;
      pressedAt_ = platform::focus::PressDown(*button);
    }
  }
  // The release depends only on a press made here, not on Listens or the text field, so a press
  // that began is finished even if the focus has moved since.
  if (Input::GetKeyUp(KeyCode::Return) && pressed_) {
    pressed_ = nullptr;
    platform::focus::ReleaseAt(pressedAt_);
  }
}

void KeyboardFocus::LateUpdate() {
  PlaceRing();
}

void KeyboardFocus::PlaceRing() {
  platform::RectTransform* shown = ring.get();
  if (shown == nullptr) return;
  platform::GameObject& ringObject = shown->gameObject();
  platform::Button* button = focused_.get();
  // Only the ring is hidden for an inactive button; the focus itself is KeepReachable's to change.
  if (button == nullptr || !button->isActiveAndEnabled()) {
    if (ringObject.activeSelf()) ringObject.SetActive(false);
    return;
  }
  platform::Canvas* canvas = platform::RectLayout::CanvasOf(ringObject);
  // Drawn with the button's own canvas, and after it: over the button's panel, under whatever covers that canvas.
  if (const platform::Canvas* under = platform::RectLayout::CanvasOf(button->gameObject()); canvas != nullptr && under != nullptr)
    canvas->SetSortingOrder(under->sortingOrder());
  // Converts screen pixels to the ring canvas's units: at a scale factor of 2, a button 200 pixels
  // wide measures 100 units.
  const float unitsPerPixel = canvas != nullptr && canvas->scaleFactor() > 0 ? 1.0f / canvas->scaleFactor() : 1.0f;
  const platform::Rect rect = platform::RectLayout::Locate(button->gameObject()).screenRect();
  // Unscaled time keeps the ring breathing when game time is slowed or stopped.
  breath_ += static_cast<float>(platform::Time::unscaledDeltaTime());
  // The margin swings between 7 and 13 units, about once every 1.26 seconds.
  const float margin = kRingMargin + kRingBreath * std::sin(breath_ * 5.0f);
  shown->SetAnchoredPosition(rect.min * unitsPerPixel - glm::vec2(margin));
  // Two margins, because the corner moved out by one; this keeps the button centred in the ring.
  shown->SetSizeDelta(rect.size() * unitsPerPixel + glm::vec2(2 * margin));
  // Shown only after it is placed, so it does not appear at its old spot.
  if (!ringObject.activeSelf()) ringObject.SetActive(true);
}
