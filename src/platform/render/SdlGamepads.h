#pragma once
// Game controllers on the desktop through SDL's game-controller API, whose
// mapping database names the buttons the same on every pad it knows. Pads
// plugged in before or during the game are opened as SDL announces them;
// each one's buttons and axes become the game's key events through its own
// PadMapping. A machine without the controller subsystem plays on without
// pads, with a log line. Main thread only; the window owns the SDL loop.

#include "platform/render/Window.h"

#include <vector>

union SDL_Event;

namespace platform::sdl_gamepads {

// After SDL's video is up; false (with a log line) when the subsystem is missing.
bool Open();
// Whether `event` was a controller's, with its game events appended to `events`.
bool Handle(const SDL_Event& event, std::vector<WindowEvent>& events);
// Closes every pad; before SDL_Quit.
void Close();

}  // namespace platform::sdl_gamepads
