#pragma once
// A one-line text field. A press on it gives it the keyboard (and puts the
// caret where it was pressed, once the field has been drawn); a press
// anywhere else takes the keyboard away. While it has the keyboard, typed
// characters and the editing keys change it: the arrows, Home and End (with
// Shift they select, with Ctrl they go by words), Backspace and Delete,
// select all, copy, cut and paste, and Enter, which submits. One field has
// the keyboard at a time. Its placeholder shows while it is empty.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEditState.h"

#include <string>

namespace platform {

class InputField : public Component, public IPointerDownHandler {
 public:
  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  // 0 for no limit.
  std::size_t characterLimit = 0;

  // After every change of the text, with the text.
  Event<const std::string&> onValueChanged;
  // Enter, with the text.
  Event<const std::string&> onSubmit;

  std::string text() const { return state_.Text(); }
  void SetText(const std::string& text);
  const TextEditState& state() const { return state_; }

  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();
  // The field with the keyboard now, or nullptr.
  static InputField* Focused();

  void OnPointerDown(const PointerEvent& event) override;

  // Seconds the caret is lit, then dark.
  static constexpr double kBlinkSeconds = 0.53;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Show();
  int CaretAt(float screenX) const;

  TextEditState state_;
  std::int64_t pressedFrame_ = -1;
  double blink_ = 0;
  inline static Ref<InputField> focused_;
};

}  // namespace platform
