/*
 * Keeps the focus, resizable and quit flags in one function-local static that all the static
 * methods share without a lock.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace platform {
namespace {

struct State {
  bool focused = true;
  bool resizable = false;
  bool quit = false;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

bool Application::isFocused() { return Current().focused; }

void Application::SetFocused(bool focused) { Current().focused = focused; }

bool Application::isResizableWindow() { return Current().resizable; }

void Application::SetResizableWindow(bool resizable) { Current().resizable = resizable; }

void Application::Quit() {
  // Only the first call logs; the flag then stays set until Reset puts back the defaults.
  if (!Current().quit) log::Info("The game asked to quit.");
  Current().quit = true;
}

bool Application::quitRequested() { return Current().quit; }

void Application::Reset() { Current() = State{}; }

}  // namespace platform
