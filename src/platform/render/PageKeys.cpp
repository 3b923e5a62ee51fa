#include "platform/render/PageKeys.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace platform {
namespace {

// The desktop window's keys, by the page's names for where they sit.
constexpr std::pair<std::string_view, KeyCode> kGameKeys[] = {
    {"KeyW", KeyCode::W},          {"KeyA", KeyCode::A},
    {"KeyS", KeyCode::S},          {"KeyD", KeyCode::D},
    {"KeyQ", KeyCode::Q},          {"KeyE", KeyCode::E},
    {"ArrowUp", KeyCode::UpArrow}, {"ArrowDown", KeyCode::DownArrow},
    {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow},
    {"Tab", KeyCode::Tab},         {"ShiftLeft", KeyCode::Shift},
    {"ShiftRight", KeyCode::Shift}, {"Enter", KeyCode::Return},
    {"NumpadEnter", KeyCode::Return}, {"Space", KeyCode::Space},
    {"KeyP", KeyCode::P},          {"KeyT", KeyCode::T},
    {"KeyF", KeyCode::F}};
static_assert(std::size(kGameKeys) == PageKeys::kKeys);

std::optional<std::size_t> GameKeyOf(std::string_view code) {
  for (std::size_t k = 0; k < std::size(kGameKeys); ++k)
    if (kGameKeys[k].first == code) return k;
  return std::nullopt;
}

WindowEvent KeyEvent(std::size_t key, bool down) {
  WindowEvent event{WindowEvent::Kind::Key};
  event.key = kGameKeys[key].second;
  event.down = down;
  return event;
}

// A text field's editing keys by the page's key names; Ctrl (or Command) goes by words and selects all. The page's
// clipboard is not reached, so its keys are left to the browser.
std::optional<WindowEvent::Edit> EditOf(const PageKey& key) {
  using Edit = WindowEvent::Edit;
  const bool control = key.control || key.meta;
  if (key.alt) return std::nullopt;
  if (key.key == "Backspace") return Edit::Backspace;
  if (key.key == "Delete") return Edit::Delete;
  if (key.key == "ArrowLeft") return Edit::Left;
  if (key.key == "ArrowRight") return Edit::Right;
  if (key.key == "Home") return Edit::Home;
  if (key.key == "End") return Edit::End;
  if (key.key == "Enter") return Edit::Submit;
  if (control && (key.key == "a" || key.key == "A")) return Edit::SelectAll;
  return std::nullopt;
}

// A key whose name is one character types that character.
bool IsOneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
  return key.size() == length;
}

}  // namespace

bool PageKeys::Down(const PageKey& key, std::vector<WindowEvent>& events) {
  if (key.key == "Escape") {
    if (!key.repeat) events.push_back({WindowEvent::Kind::Back});
    return true;
  }
  bool taken = false;
  if (const auto edit = EditOf(key)) {
    WindowEvent pressed{WindowEvent::Kind::EditKey};
    pressed.edit = *edit;
    pressed.shift = key.shift;
    pressed.word = key.control || key.meta;
    events.push_back(pressed);
    taken = true;
  }
  const bool browsers = key.control || key.alt || key.meta;
  if (const auto game = GameKeyOf(key.code); game && !browsers) {
    if (!key.repeat && !held_[*game]) {
      held_[*game] = true;
      pacing_.Tell(KeyEvent(*game, true), events);
    }
    // Repeats too: the browser must not scroll or move its focus while one is held.
    taken = true;
  }
  if (!browsers && IsOneCharacter(key.key)) {
    WindowEvent typed{WindowEvent::Kind::Typed};
    typed.text = std::string(key.key);
    events.push_back(std::move(typed));
    taken = true;
  }
  return taken;
}

bool PageKeys::Up(const PageKey& key, std::vector<WindowEvent>& events) {
  const auto game = GameKeyOf(key.code);
  if (!game) return false;
  // Whatever is held with it now: a key that went down must come up.
  Release(*game, events);
  return true;
}

void PageKeys::ReleaseAll(std::vector<WindowEvent>& events) {
  for (std::size_t k = 0; k < kKeys; ++k) Release(k, events);
}

void PageKeys::FrameTaken(std::vector<WindowEvent>& next) { pacing_.FrameTaken(next); }

void PageKeys::Release(std::size_t key, std::vector<WindowEvent>& events) {
  if (!held_[key]) return;
  held_[key] = false;
  pacing_.Tell(KeyEvent(key, false), events);
}

}  // namespace platform
