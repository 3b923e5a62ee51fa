#pragma once
// How a script's lines name what the player's hand did: points of the
// reference canvas, keys, editing keys and mouse buttons. The recorder writes
// with these and the script driver reads with them, so a recorded session
// reads back exactly as it was written.

#include "platform/input/Input.h"
#include "platform/render/Window.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace ScriptInput {

// Script points are in the 1920x1080 reference canvas; a screen maps them to
// pixels by its width alone. Done in double precision, so that the point the
// recorder writes for a pixel comes back as that very pixel.
glm::vec2 ToScreen(double x, double y, float screenWidth);
// The point of a screen pixel, as the text ToScreen's reader takes back to that pixel.
std::string PointText(glm::vec2 screenPixel, float screenWidth);
// The shortest text that reads back as exactly `value`.
std::string NumberText(double value);
std::optional<double> Number(const std::string& text);

// Keys by name ("w", "up", "escape", ...), or by number for a key without a name here.
std::string KeyName(platform::KeyCode key);
std::optional<platform::KeyCode> KeyNamed(const std::string& name);

// The editing keys of a text field: "backspace", "select-all", ...
std::string EditName(platform::WindowEvent::Edit edit);
std::optional<platform::WindowEvent::Edit> EditNamed(const std::string& name);

// The mouse's buttons as the game numbers them: 0 left, 1 right, 2 middle.
std::string ButtonName(int button);
std::optional<int> ButtonNamed(const std::string& name);

}  // namespace ScriptInput
