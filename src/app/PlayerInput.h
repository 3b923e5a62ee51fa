#pragma once
// What the player's hand does, from the window or from a script: every press,
// move and release reaches both the interface's pointer and the game's mouse
// path, and the back key the game's key path.

#include "platform/input/Input.h"
#include "platform/render/Window.h"

#include <glm/vec2.hpp>

#include <string>

namespace PlayerInput {

void PointerDown(glm::vec2 screenPoint);
void PointerMove(glm::vec2 screenPoint);
void PointerUp(glm::vec2 screenPoint);
void Back();
// The right (1) or middle (2) button: the game's mouse path only, as the interface answers the left one alone.
void OtherButton(int button, bool down, glm::vec2 screenPoint);
void Key(platform::KeyCode key, bool down);
// The wheel's notches, positive away from the player, with the pointer at `screenPoint`:
// the game's path, and the scrolling list of the interface under the pointer.
void Scroll(float notches, glm::vec2 screenPoint);
// A finger on a touch screen: the game's touch path only, since the window's
// own mouse events already bring the same finger to the widgets.
void Touch(const platform::Touch& touch);
// Typing and the editing keys, for the text field with the keyboard.
void Type(const std::string& text);
void EditKey(platform::WindowEvent::Edit edit, bool shift, bool word);
// The window gaining or losing the player's eye: sound holds while it is away, and
// what they did so far is saved as it goes, since they may never come back.
void Focus(bool gained);
// A window's or a page's event on the paths above; Quit and the focus are the runner's own.
void Deliver(const platform::WindowEvent& event);

}  // namespace PlayerInput
