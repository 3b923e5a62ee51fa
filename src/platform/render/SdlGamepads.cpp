/*
 * Turns SDL's controller events into window events, with a map of open pads keyed by instance id
 * as the shared state. Open starts the subsystem, Handle then routes each event to the pad it came
 * from, and Close gives everything back. A pad enters the map on its added event and leaves it on
 * its removed event or at Close. Until Open succeeds, Handle claims no event.
 */
#include "platform/render/SdlGamepads.h"

#include "platform/core/Log.h"
#include "platform/render/PadMapping.h"

#include <SDL2/SDL.h>

#include <map>
#include <string>

namespace platform::sdl_gamepads {
namespace {

struct Pad {
  SDL_GameController* controller = nullptr;
  PadMapping mapping;
};

// By SDL's joystick instance id, which stays the pad's while it is plugged in.
std::map<SDL_JoystickID, Pad>& Pads() {
  static std::map<SDL_JoystickID, Pad> pads;
  return pads;
}

// Also keeps Close from quitting a subsystem that never started.
bool open = false;

PadButton ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return PadButton::Other;
  }
}

PadAxis AxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return PadAxis::Other;
  }
}

void Append(std::vector<WindowEvent>& events, std::vector<WindowEvent> more) {
  events.insert(events.end(), more.begin(), more.end());
}

void Add(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    log::Warning(std::string("Game controller ") + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL hands back the same controller, with one more reference, for a pad already open. Closing
  // here drops just that extra reference, so the stored pad and its mapping state stay usable.
  if (Pads().contains(id)) {
    SDL_GameControllerClose(controller);
    return;
  }
  Pads()[id].controller = controller;
  const char* name = SDL_GameControllerName(controller);
  log::Info(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed") + ".");
}

void Remove(SDL_JoystickID id, std::vector<WindowEvent>& events) {
  const auto pad = Pads().find(id);
  if (pad == Pads().end()) return;
  // ReleaseAll has to be asked before the erase below destroys the mapping.
  Append(events, pad->second.mapping.ReleaseAll());
  SDL_GameControllerClose(pad->second.controller);
  Pads().erase(pad);
  log::Info("Game controller disconnected.");
}

}  // namespace

bool Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
    return false;
  }
  open = true;
  // SDL announces the pads already plugged in as added devices at the first poll.
  return true;
}

bool Handle(const SDL_Event& event, std::vector<WindowEvent>& events) {
  if (!open) return false;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; in the removed, button and axis events it
      // is the instance id that keys the map.
      Add(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which, events);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto pad = Pads().find(event.cbutton.which);
      // An event from a pad that is not in the map yields no game events but still counts as
      // handled.
      if (pad != Pads().end())
        Append(events, pad->second.mapping.Button(ButtonOf(event.cbutton.button),
                                                  event.type == SDL_CONTROLLERBUTTONDOWN));
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto pad = Pads().find(event.caxis.which);
      // SDL's axis values run from -32768 to 32767, so 32767 becomes 1.0, 16384 about 0.5 and
      // -32768 a hair below -1.
      if (pad != Pads().end())
        Append(events, pad->second.mapping.Axis(AxisOf(event.caxis.axis), static_cast<float>(event.caxis.value) / 32767.0f));
      return true;
    }
    default:
      return false;
  }
}

// Pads are closed before their subsystem quits. No release events are produced here, unlike on
// removal, and a second call finds nothing left to do.
void Close() {
  for (auto& [id, pad] : Pads()) SDL_GameControllerClose(pad.controller);
  Pads().clear();
  if (open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open = false;
}

}  // namespace platform::sdl_gamepads
