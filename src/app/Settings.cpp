/*
 * Builds a run's settings in two layers: the environment is laid over the defaults, then Parse
 * walks the arguments from left to right and overwrites, so a later flag beats an earlier one. An
 * argument is tried as a switch, then as --sign-in, then as a flag with one value. A malformed
 * number in the environment is passed over in silence, while a bad flag ends the parse with a
 * message. Rules between options are checked last, on the finished result.
 */
#include "app/Settings.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

// getenv returns null for an unset variable, and a std::string cannot be built from null. Unset
// and empty therefore look the same to callers.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Takes the whole text or fails: "60" parses, while "60fps", " 60" and "" do not, nor does "-1"
// for an unsigned seed. A failure can still have changed `out`: "60fps" leaves 60 there.
template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// NaN fails too, as its comparisons are false, and infinity fails at the upper bound.
bool GoodFrameDelta(double delta) { return delta > 0 && delta <= Settings::kLongestFrameDelta; }

Settings FromEnvironment() {
  Settings settings;
  settings.dataFolder = Environment("WOOFDEN_DATA_DIR");
  settings.configFolder = Environment("WOOFDEN_CONFIG_DIR");
  settings.cloudUrl = Environment("WOOFDEN_CLOUD_URL");
  settings.cloudToken = Environment("WOOFDEN_CLOUD_TOKEN");
  settings.catalogUrl = Environment("WOOFDEN_CATALOG_URL");
  settings.headless = Environment("WOOFDEN_HEADLESS") == "1";
  settings.offline = Environment("WOOFDEN_OFFLINE") == "1";
  settings.deviceId = Environment("WOOFDEN_DEVICE_ID");
  settings.arAnswer = Environment("WOOFDEN_AR");
  settings.signedInUser = Environment("WOOFDEN_SIGNED_IN_USER");
  std::uint64_t seed = 0;
  // Parsed into a local first, because ParseNumber can write its output and still fail; the
  // setting then keeps its default.
  if (ParseNumber(Environment("WOOFDEN_SEED"), seed)) settings.seed = seed;
  if (double delta = 0; ParseNumber(Environment("WOOFDEN_FIXED_DT"), delta) && GoodFrameDelta(delta))
    settings.frameDelta = delta;
  return settings;
}

using Setter = std::function<bool(Settings&, const std::string&)>;

// Maps each one-value flag to a setter that stores the value and returns whether it is acceptable.
// Several setters store first and judge afterwards, which relies on Parse throwing the settings
// away on false. The map is built once and shared, so an iterator from one call can be compared
// with end() from another.
const std::map<std::string, Setter>& ValueFlags() {
  static const std::map<std::string, Setter> flags = {
      {"--data-dir", [](Settings& s, const std::string& v) { s.dataFolder = v; return !v.empty(); }},
      {"--config-dir", [](Settings& s, const std::string& v) { s.configFolder = v; return !v.empty(); }},
      {"--cloud-url", [](Settings& s, const std::string& v) { s.cloudUrl = v; return true; }},
      {"--catalog-url", [](Settings& s, const std::string& v) { s.catalogUrl = v; return true; }},
      {"--script", [](Settings& s, const std::string& v) { s.scriptFile = v; return !v.empty(); }},
#ifndef __EMSCRIPTEN__
      {"--record", [](Settings& s, const std::string& v) { s.recordFile = v; return !v.empty(); }},
#endif
      {"--seed", [](Settings& s, const std::string& v) {
         std::uint64_t seed = 0;
         if (!ParseNumber(v, seed)) return false;
         s.seed = seed;
         return true;
       }},
      {"--frames", [](Settings& s, const std::string& v) { return ParseNumber(v, s.frames) && s.frames >= 0; }},
      {"--device-id", [](Settings& s, const std::string& v) { s.deviceId = v; return !v.empty(); }},
      {"--ar", [](Settings& s, const std::string& v) {
         s.arAnswer = v;
         return v == "ready" || v == "needs-install" || v == "unsupported" || v == "declined";
       }},
      {"--fixed-dt", [](Settings& s, const std::string& v) {
         return ParseNumber(v, s.frameDelta) && GoodFrameDelta(s.frameDelta);
       }},
      {"--signed-in", [](Settings& s, const std::string& v) { s.signedInUser = v; return !v.empty(); }},
  };
  return flags;
}

// --sign-in takes two values, ID and EMAIL; the id is what comes before the first ':' of the stored form.
bool SignIn(Settings& settings, const std::string& id, const std::string& email) {
  // An id with a colon would split in the wrong place: "a:b" with "c" is stored as "a:b:c", which
  // reads as id "a".
  settings.signedInUser = id + ":" + email;
  return !id.empty() && !email.empty() && id.find(':') == std::string::npos;
}

// Returns where the switch lives inside `settings`, or null when the argument is not a switch. The
// whole argument must match, so "--fast=1" is not one.
bool* SwitchFlag(Settings& settings, const std::string& argument) {
  if (argument == "--headless") return &settings.headless;
  if (argument == "--offline") return &settings.offline;
  if (argument == "--fast") return &settings.fast;
  if (argument == "--redraw-still") return &settings.redrawStill;
  return nullptr;
}

}  // namespace

std::optional<Settings> Settings::Parse(const std::vector<std::string>& arguments, std::string& error) {
  Settings settings = FromEnvironment();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (bool* flag = SwitchFlag(settings, argument)) {
      *flag = true;
      continue;
    }
    if (argument == "--sign-in") {
      if (i + 2 >= arguments.size()) {
        error = "option --sign-in needs two values, ID and EMAIL";
        return std::nullopt;
      }
      if (!SignIn(settings, arguments[i + 1], arguments[i + 2])) {
        error = "bad value for --sign-in (\"" + arguments[i + 1] + "\" \"" + arguments[i + 2] +
                "\"): an id without ':' and an e-mail, neither empty";
        return std::nullopt;
      }
      i += 2;
      continue;
    }
    std::string name = argument;
    std::optional<std::string> value;
    // Only the first '=' splits, so "--script=a=b" gives the value "a=b".
    if (auto equals = argument.find('='); equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    auto flag = ValueFlags().find(name);
    // Only the "--sign-in=..." spelling gets this far; without this test it would be reported as
    // an unknown option.
    if (name == "--sign-in") {
      error = "option --sign-in takes two values apart: --sign-in ID EMAIL";
      return std::nullopt;
    }
    if (flag == ValueFlags().end()) {
      error = "unknown option \"" + name + "\"";
      return std::nullopt;
    }
    // "--seed=" does have a value, an empty one, so it goes to the setter and does not take the
    // next argument.
    if (!value) {
      if (i + 1 >= arguments.size()) {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      // Stepping i here keeps the loop from reading the value as the next option.
      value = arguments[++i];
    }
    if (!flag->second(settings, *value)) {
      error = "bad value for " + name + " (\"" + *value + "\")";
      return std::nullopt;
    }
  }
  // A recording is of a player's own hands on the window.
  if (!settings.recordFile.empty() && (settings.headless || !settings.scriptFile.empty())) {
    error = "--record records a player at the window, so it goes with neither --headless nor --script";
    return std::nullopt;
  }
  return settings;
}

std::string Settings::Usage() {
  return "usage: woofden [--headless] [--script FILE|-] [--record FILE] [--data-dir DIR] [--config-dir DIR]\n"
         "               [--seed N] [--fixed-dt S] [--frames N] [--fast] [--redraw-still] [--cloud-url URL] [--catalog-url URL]\n"
         "               [--offline] [--device-id ID] [--ar ready|needs-install|unsupported|declined]\n"
         "               [--sign-in ID EMAIL] [--signed-in ID[:EMAIL]] [--help] [--version]\n"
         "Environment: WOOFDEN_DATA_DIR, WOOFDEN_CONFIG_DIR, WOOFDEN_CLOUD_URL, WOOFDEN_CLOUD_TOKEN,\n"
         "             WOOFDEN_CATALOG_URL, WOOFDEN_SEED, WOOFDEN_FIXED_DT, WOOFDEN_HEADLESS=1, WOOFDEN_ASSETS,\n"
         "             WOOFDEN_OFFLINE=1, WOOFDEN_DEVICE_ID, WOOFDEN_AR, WOOFDEN_SIGNED_IN_USER\n";
}
