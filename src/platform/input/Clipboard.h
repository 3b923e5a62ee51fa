#pragma once
// The system's clipboard for text fields. The desktop runner hands it the
// window's; elsewhere (headless runs, tests) it is a text kept in memory.
// Main thread only.

#include <functional>
#include <string>

namespace platform {

class Clipboard {
 public:
  static std::string GetText();
  static void SetText(const std::string& text);
  // Empty functions bring back the one in memory.
  static void Use(std::function<std::string()> get, std::function<void(const std::string&)> set);
};

}  // namespace platform
