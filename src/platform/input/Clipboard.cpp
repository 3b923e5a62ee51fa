/*
 * Routes clipboard reads and writes to a pair of installed functions, or to a string in memory
 * while none are installed.
 */
#include "platform/input/Clipboard.h"

namespace platform {
namespace {

struct Backend {
  std::string kept;
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
};

Backend& Current() {
  static Backend backend;
  return backend;
}

}  // namespace

std::string Clipboard::GetText() { return Current().get ? Current().get() : Current().kept; }

void Clipboard::SetText(const std::string& text) {
  if (Current().set)
    Current().set(text);
  else
    Current().kept = text;
}

// Both functions are needed; if either is empty the whole backend is reset, which also clears the
// kept text.
void Clipboard::Use(std::function<std::string()> get, std::function<void(const std::string&)> set) {
  if (!get || !set) {
    Current() = Backend{};
    return;
  }
  Current().get = std::move(get);
  Current().set = std::move(set);
}

}  // namespace platform
