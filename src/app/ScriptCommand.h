#pragma once
// One line of a script: its command word and the words after it. Words are
// split at blanks; `rest` keeps what follows the command word as written, for
// commands whose one argument may hold blanks (a button's label).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> arguments;
  std::string rest;

  // Nothing for a blank line or a comment (first non-blank character '#').
  static std::optional<ScriptCommand> Parse(int line, std::string_view text);
};
