/*
 * Cuts a trimmed script line at its first blank into verb and rest, then splits the rest again
 * into arguments.
 */
#include "app/ScriptCommand.h"

#include <sstream>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  // Without this exit an all-blank text would go on to compute a length from npos.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<ScriptCommand> ScriptCommand::Parse(int line, std::string_view text) {
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty() || trimmed.front() == '#') return std::nullopt;
  ScriptCommand command;
  command.line = line;
  const auto verbEnd = trimmed.find_first_of(kBlanks);
  command.verb = std::string(trimmed.substr(0, verbEnd));
  // "click  Play Now " gives the verb click, the rest "Play Now" and the arguments Play and Now; a
  // lone verb leaves both empty.
  if (verbEnd != std::string_view::npos) command.rest = std::string(Trimmed(trimmed.substr(verbEnd)));
  std::istringstream words(command.rest);
  for (std::string word; words >> word;) command.arguments.push_back(word);
  return command;
}
