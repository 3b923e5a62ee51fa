#pragma once
// The interface driven from the keyboard or a game controller: Tab and
// Shift+Tab step a focus through the buttons a player could click now (see
// platform/ui/FocusNavigation.h), the arrow keys move it to the nearest one
// that way, and Return presses the focused button through its own click
// path: down with the key, up with its release. A ring shows the focus.
// The focus appears with the first of those keys, stays on some button
// (across scenes too) and goes when the pointer is used. When a panel on top (an alert, the store) covers the focused
// button, the focus moves into it, and back to that button once the panel
// has gone. Keys a gesture of the scene listens to, and the keys a scene
// keeps for itself, are left alone; while a text field has the keyboard,
// Return is the field's.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

class KeyboardFocus : public platform::Component {
 public:
  // How far the ring stands out from the button, in canvas units, and how much it breathes.
  static constexpr float kRingMargin = 10.0f;
  static constexpr float kRingBreath = 3.0f;

  // The ring's root on a canvas of its own above the scene's.
  platform::Ref<platform::RectTransform> ring;
  // Keys the scene reads for itself (the AR view's arrows turn its camera).
  std::vector<platform::KeyCode> keptKeys;

  inline static platform::Ref<KeyboardFocus> instance;

  platform::Button* focused() const { return focused_.get(); }
  // The focused button's object name, or empty.
  std::string FocusedName() const;
  void Focus(platform::Button* button);
  // Tab (1) and Shift+Tab (-1).
  void Step(int step);
  void Move(glm::vec2 direction);
  // A new run of the game starts with the pointer in hand.
  static void ForgetSteering() { keyboardInUse_ = false; }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool Listens(platform::KeyCode key) const;
  void MoveTo(platform::Button* button);
  void KeepReachable();
  void ReadKeys();
  void PlaceRing();

  platform::Ref<platform::Button> focused_;
  // The button a panel on top took the focus from.
  platform::Ref<platform::Button> underPanel_;
  // The button Return went down on, and where, so its release lands on the same spot.
  platform::Ref<platform::Button> pressed_;
  glm::vec2 pressedAt_{0.0f};
  float breath_ = 0;
  // The player steers by keys: the focus stays on some button, in this scene and the next, until the pointer is used.
  inline static bool keyboardInUse_ = false;
};
