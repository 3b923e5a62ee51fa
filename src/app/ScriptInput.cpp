/*
 * Turns input values into the words of a script line and back: pixels into reference points, keys,
 * editing keys and mouse buttons into names, doubles into text. Each name table serves both
 * directions, so a name is spelled in one place and writing and reading cannot drift apart. The
 * optional-returning readers give nothing back for text they do not know. No state is kept between
 * calls, so their order does not matter.
 */
#include "app/ScriptInput.h"

#include "platform/ui/Canvas.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace ScriptInput {
namespace {

// Pixels per reference point. A screen 3840 wide gives 3840 / 1920 = 2, so the point 960 540 lands
// on pixel 1920, 1080. The width must not be zero, since PointText divides by this.
double Scale(float screenWidth) {
  return static_cast<double>(screenWidth) / static_cast<double>(platform::Canvas::kDefaultScreenSize.x);
}

using platform::KeyCode;
// A code missing here is written as its number. Adding a key changes what new scripts say, while
// numeric lines written earlier still read through KeyNamed's fallback.
constexpr std::array<std::pair<KeyCode, const char*>, 18> kKeys = {{
    {KeyCode::Escape, "escape"},
    {KeyCode::W, "w"},
    {KeyCode::A, "a"},
    {KeyCode::S, "s"},
    {KeyCode::D, "d"},
    {KeyCode::Q, "q"},
    {KeyCode::E, "e"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Shift, "shift"},
    {KeyCode::Return, "return"},
    {KeyCode::Space, "space"},
    {KeyCode::P, "p"},
    {KeyCode::T, "t"},
    {KeyCode::F, "f"},
}};

using Edit = platform::WindowEvent::Edit;
constexpr std::array<std::pair<Edit, const char*>, 11> kEdits = {{
    {Edit::Backspace, "backspace"},
    {Edit::Delete, "delete"},
    {Edit::Left, "left"},
    {Edit::Right, "right"},
    {Edit::Home, "home"},
    {Edit::End, "end"},
    {Edit::SelectAll, "select-all"},
    {Edit::Copy, "copy"},
    {Edit::Cut, "cut"},
    {Edit::Paste, "paste"},
    {Edit::Submit, "submit"},
}};

constexpr std::array<const char*, platform::Input::kMouseButtons> kButtons = {"left", "right", "middle"};

// from_chars stops at the first character it cannot use, so the check on `end` is what refuses
// "12x". Empty text and values beyond int fail through `error`.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

glm::vec2 ToScreen(double x, double y, float screenWidth) {
  const double scale = Scale(screenWidth);
  return {static_cast<float>(x * scale), static_cast<float>(y * scale)};
}

std::string NumberText(double value) {
  // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308, so
  // 32 are enough. to_chars adds no terminating zero, hence the string built from two pointers.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan"; isfinite turns them away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string PointText(glm::vec2 screenPixel, float screenWidth) {
  const double scale = Scale(screenWidth);
  return NumberText(static_cast<double>(screenPixel.x) / scale) + " " +
         NumberText(static_cast<double>(screenPixel.y) / scale);
}

std::string KeyName(KeyCode key) {
  for (const auto& [code, name] : kKeys) {
    if (code == key) return name;
  }
  return std::to_string(static_cast<int>(key));
}

std::optional<KeyCode> KeyNamed(const std::string& name) {
  for (const auto& [code, known] : kKeys) {
    if (name == known) return code;
  }
  // The range is checked before the cast, so no number outside 0 to kKeyCodes - 1 becomes a
  // KeyCode.
  const auto number = WholeNumber(name);
  if (!number || *number < 0 || *number >= platform::kKeyCodes) return std::nullopt;
  return static_cast<KeyCode>(*number);
}

std::string EditName(Edit edit) {
  for (const auto& [code, name] : kEdits) {
    if (code == edit) return name;
  }
  return "backspace";
}

std::optional<Edit> EditNamed(const std::string& name) {
  for (const auto& [code, known] : kEdits) {
    if (name == known) return code;
  }
  return std::nullopt;
}

std::string ButtonName(int button) {
  return button >= 0 && button < static_cast<int>(kButtons.size()) ? kButtons[static_cast<std::size_t>(button)]
                                                                   : std::to_string(button);
}

std::optional<int> ButtonNamed(const std::string& name) {
  for (std::size_t k = 0; k < kButtons.size(); ++k) {
    if (name == kButtons[k]) return static_cast<int>(k);
  }
  return std::nullopt;
}

}  // namespace ScriptInput
