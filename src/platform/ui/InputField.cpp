#include "platform/ui/InputField.h"

#include "platform/engine/Time.h"
#include "platform/input/Input.h"

#include <cmath>

namespace platform {

void InputField::Start() {
  state_ = TextEditState(characterLimit);
  if (const Text* shown = textComponent.get()) state_.SetText(shown->text());
  Show();
}

void InputField::SetText(const std::string& text) {
  state_ = TextEditState(characterLimit);
  state_.SetText(text);
  Show();
  onValueChanged.Invoke(state_.Text());
}

bool InputField::isFocused() const { return focused_.get() == this; }

InputField* InputField::Focused() { return focused_.get(); }

// Given the keyboard by a button, it keeps it through that button's own press.
void InputField::ActivateInputField() {
  pressedFrame_ = Time::frameCount();
  focused_ = *this;
  blink_ = 0;
  Show();
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  focused_ = nullptr;
  state_.MoveTo(state_.caret(), false);
  Show();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerDown(const PointerEvent& event) {
  ActivateInputField();
  state_.MoveTo(CaretAt(event.position.x), false);
  Show();
}

// The caret position nearest the press, from where the field was last drawn; the end before that.
int InputField::CaretAt(float screenX) const {
  const Text* shown = textComponent.get();
  if (shown == nullptr || shown->caretStops().size() != static_cast<std::size_t>(state_.length()) + 1)
    return state_.length();
  const std::vector<float>& stops = shown->caretStops();
  int nearest = 0;
  for (std::size_t k = 1; k < stops.size(); ++k)
    if (std::abs(stops[k] - screenX) < std::abs(stops[static_cast<std::size_t>(nearest)] - screenX))
      nearest = static_cast<int>(k);
  return nearest;
}

void InputField::Update() {
  if (!isFocused()) return;
  // A press that did not land on this field takes the keyboard away.
  if (Input::GetMouseButtonDown(0) && pressedFrame_ != Time::frameCount()) {
    DeactivateInputField();
    return;
  }
  bool touched = false;
  for (const TextEdit& edit : Input::textEdits()) {
    const TextEditState::Outcome outcome = state_.Apply(edit);
    touched |= outcome != TextEditState::Outcome::Nothing;
    if (outcome == TextEditState::Outcome::Changed) onValueChanged.Invoke(state_.Text());
    if (outcome == TextEditState::Outcome::Submitted) onSubmit.Invoke(state_.Text());
  }
  // The caret lights up again at every keystroke, so it is seen where it went.
  blink_ = touched ? 0 : blink_ + Time::unscaledDeltaTime();
  Show();
}

void InputField::Show() {
  Text* shown = textComponent.get();
  if (shown == nullptr) return;
  if (shown->text() != state_.Text()) shown->SetText(state_.Text());
  Text::Editing editing = shown->editing();
  editing.field = true;
  editing.focused = isFocused();
  editing.caret = state_.caret();
  editing.anchor = state_.anchor();
  editing.caretShown = std::fmod(blink_, 2 * kBlinkSeconds) < kBlinkSeconds;
  shown->SetEditing(editing);
  if (GameObject* hint = placeholder.get(); hint != nullptr && hint->activeSelf() != (state_.length() == 0))
    hint->SetActive(state_.length() == 0);
}

}  // namespace platform
