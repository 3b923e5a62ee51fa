/*
 * Plays a text script against the running game and ends at the first command that fails. Run
 * parses a line, begins the game at the first command outside the script's head, and lets Execute
 * find the verb, check the number of arguments and call the handler. A handler returns an empty
 * string for success or the reason for its failure. Some handlers send input and run frames
 * themselves, such as tap and click; others, such as mouse-down and key-down, only send it, and a
 * later command has to run the frame. Step runs those frames and notices a stop.
 */
#include "app/ScriptDriver.h"

#include "app/PlayerInput.h"
#include "app/QuitSignals.h"
#include "app/SceneStateKeys.h"
#include "app/ScriptInput.h"
#include "app/ShellStateKeys.h"
#include "app/SteadyFrame.h"

#include "data/PlayerFile.h"
#include "data/UserInfo.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/Application.h"
#include "platform/core/DateText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Clipboard.h"
#include "platform/json/JsonWriter.h"
#include "platform/prefs/Prefs.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/NotificationAlertController.h"
#include "shell/NotificationAlertPanelController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>
#include <utility>
#include <variant>

namespace {

using platform::JsonWriter;

// What a command answers for an argument it cannot read; the usage line is added to it.
constexpr const char* kBadArgument = "bad argument";
// In seconds of game time: at 60 frames a second the two taps are 6 frames apart.
constexpr double kDoubleTapGap = 0.1;
// A scripted wait longer than this is a typing mistake, not a plan.
constexpr double kLongestWait = 7.0 * 24 * 3600;
// The years a date text can be written in and read back.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

using ScriptInput::Number;

// Takes 0 up to and including kLongestWait, which is 604800 seconds; anything else gives nothing,
// which the callers answer as a bad argument.
std::optional<double> Seconds(const std::string& text) {
  const auto value = Number(text);
  if (!value || *value < 0 || *value > kLongestWait) return std::nullopt;
  return value;
}

// "+45s", "-90m", "+3h", "+2d" in seconds.
std::optional<double> ClockStep(const std::string& text) {
  static const std::map<char, double> units = {{'s', 1.0}, {'m', 60.0}, {'h', 3600.0}, {'d', 86400.0}};
  // The shortest step has three characters: a sign, one digit and a unit.
  if (text.size() < 3 || (text.front() != '+' && text.front() != '-')) return std::nullopt;
  const auto unit = units.find(text.back());
  if (unit == units.end()) return std::nullopt;
  const auto amount = Number(text.substr(1, text.size() - 2));
  // The leading sign is already cut off, so a second one, as in "+-5s", does not get through.
  if (!amount || *amount < 0) return std::nullopt;
  // "-90m" gives -1 * 90 * 60, so -5400 seconds.
  return (text.front() == '-' ? -1.0 : 1.0) * *amount * unit->second;
}

// A stream prints 30.0 as "30", where std::to_string would give "30.000000".
std::string Described(double seconds) {
  std::ostringstream text;
  text << seconds << " s";
  return text.str();
}

std::string Lower(std::string text) {
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which a plain char can hold for bytes outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Script points are in the reference canvas; a canvas matching the reference
// width maps them to pixels by the screen's width alone.
float ReferenceScale() { return platform::Canvas::screenSize().x / platform::Canvas::kDefaultScreenSize.x; }

// Reads a pair of script coordinates and gives pixels, or nothing if either is not a number. No
// range is checked here, so a point off the screen is not refused.
std::optional<glm::vec2> ScreenPoint(const std::string& x, const std::string& y) {
  const auto px = Number(x);
  const auto py = Number(y);
  if (!px || !py) return std::nullopt;
  return ScriptInput::ToScreen(*px, *py, platform::Canvas::screenSize().x);
}

// In screen pixels, as the pointer calls expect; what is printed for a script has to be divided by
// ReferenceScale first.
glm::vec2 Centre(platform::GameObject& object) {
  return platform::RectLayout::Locate(object).screenRect().center();
}

// The text of the first text component found, or an empty string for an object without one, such
// as a button that is only a picture.
std::string Label(const platform::GameObject& object) {
  const auto* text = object.GetComponentInChildren<platform::Text>();
  return text != nullptr ? text->text() : std::string();
}

// Both `print buttons` and `click` go through this list, so a button that is printed is also one
// that click will consider.
std::vector<platform::Button*> LiveButtons() {
  std::vector<platform::Button*> buttons;
  for (platform::Button* button : platform::Object::FindObjectsOfType<platform::Button>()) {
    if (button->interactable()) buttons.push_back(button);
  }
  return buttons;
}

bool TakesClicks(const platform::GameObject& object) {
  for (platform::Component* component : object.GetComponents<platform::Component>()) {
    // Handlers are known only by the interface they implement, hence the cast; a disabled handler
    // does not count, and the search in ClickedAt then goes on to the parent.
    if (component->isActiveAndEnabled() && dynamic_cast<platform::IPointerClickHandler*>(component) != nullptr)
      return true;
  }
  return false;
}

// The object a click at `point` reaches: the nearest one at or above the hit that takes clicks.
platform::GameObject* ClickedAt(glm::vec2 point) {
  // A hit on the text inside a button climbs to the button. The loop ends with null when the root
  // is passed or nothing was hit.
  for (platform::GameObject* at = platform::EventSystem::Raycast(point); at != nullptr;) {
    if (TakesClicks(*at)) return at;
    platform::Transform* parent = at->transform().parent();
    at = parent != nullptr ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

NotificationAlertPanelController* ShownAlert() {
  return platform::Object::FindObjectOfType<NotificationAlertPanelController>();
}

// Serves both as the list of words that `answer` accepts and as the order in which `print state`
// lists an alert's buttons.
constexpr std::array<const char*, 4> kAnswers = {"ok", "yes", "no", "close"};

platform::GameObject* AnswerButton(NotificationAlertPanelController& panel, const std::string& answer) {
  platform::GameObject* object = nullptr;
  if (answer == "ok") object = panel.okButton.get();
  if (answer == "yes") object = panel.yesButton.get();
  if (answer == "no") object = panel.noButton.get();
  if (answer == "close") {
    // The close button is found by its object's name, unlike the other three, which the panel
    // holds as fields; renaming that object would make "close" unavailable.
    for (platform::Button* button : panel.gameObject().GetComponentsInChildren<platform::Button>()) {
      if (button->gameObject().name() == "CloseButton") object = &button->gameObject();
    }
  }
  // A button that exists but is hidden counts as absent, so the state lists, and `answer` presses,
  // only what this alert offers.
  return object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

JsonWriter AlertState() {
  auto* panel = ShownAlert();
  if (panel == nullptr) return nullptr;
  JsonWriter buttons = JsonWriter::array();
  for (const char* answer : kAnswers) {
    if (AnswerButton(*panel, answer) != nullptr) buttons.push_back(answer);
  }
  return {{"title", panel->titleText ? panel->titleText->text() : std::string()},
          {"body", panel->contentText ? panel->contentText->text() : std::string()},
          {"buttons", buttons}};
}

// Keys a scene adds to `print state`, by scene name; a scene's issue adds its entry here.
JsonWriter State(const std::string& scene) {
  JsonWriter state = {{"scene", scene},
                      {"frame", platform::Time::frameCount()},
                      {"time", platform::Time::time()},
                      {"now", platform::DateText::Format(platform::WallClock::Now())},
                      {"alert", AlertState()},
                      {"alertsQueued", NotificationAlertController::PendingAlerts().size()}};
  ShellStateKeys(state);
  // The scene's writer runs last and assigns by key, so a scene key with the name of an earlier
  // one replaces it.
  if (const auto keys = SceneStateKeys().find(scene); keys != SceneStateKeys().end()) keys->second(state);
  return state;
}

JsonWriter Record() {
  // Prints as null while no record has been loaded.
  if (!UserInfo::instance) return nullptr;
  // A copy, so that printing never changes the live record.
  UserInfo record = *UserInfo::instance;
  record.PrepareForWriting();
  return record.ToJson();
}

// Every change is written through to the file, so the file holds every preference.
JsonWriter PrefsState() {
  std::ifstream file(platform::Storage::ConfigFolder() / platform::Prefs::kFileName);
  if (!file) return JsonWriter::object();
  std::stringstream text;
  text << file.rdbuf();
  // Exceptions are off, so unreadable text gives a discarded value, which is not an object; a
  // broken file therefore prints as {}, just like a missing one.
  JsonWriter prefs = JsonWriter::parse(text.str(), nullptr, false);
  return prefs.is_object() ? prefs : JsonWriter::object();
}

JsonWriter Buttons() {
  JsonWriter buttons = JsonWriter::array();
  for (platform::Button* button : LiveButtons()) {
    // Taken back to script points, so that the printed x and y can be given to `tap` as they
    // stand.
    const glm::vec2 centre = Centre(button->gameObject()) / ReferenceScale();
    buttons.push_back({{"name", button->gameObject().name()},
                       {"label", Label(button->gameObject())},
                       {"x", platform::JsonFloat(centre.x)},
                       {"y", platform::JsonFloat(centre.y)}});
  }
  return {{"buttons", buttons}};
}

JsonWriter EventJson(const platform::AnalyticsEvent& event) {
  JsonWriter parameters = JsonWriter::object();
  for (const auto& parameter : event.parameters) {
    // The visit hands over the value in the type it holds, so a number stays a number in the JSON.
    // Of two parameters with the same name the later one remains.
    std::visit([&](const auto& value) { parameters[parameter.name] = value; }, parameter.value);
  }
  return {{"name", event.name}, {"parameters", parameters}, {"time", platform::DateText::Format(event.time)}};
}

// Walks down one child for each part between slashes: "a/b" is the child b of the child a of the
// root. An empty path is the root itself.
platform::DatabaseRef CloudNode(const std::string& path) {
  platform::DatabaseRef node = platform::Cloud::Database().Root();
  std::istringstream segments(path);
  for (std::string segment; std::getline(segments, segment, '/');) node = node.Child(segment);
  return node;
}

}  // namespace

// Sets up what lasts as long as the driver: a frozen clock, a sink that collects analytics events
// and, without a window, the hook for screen sizes. The sink and the hook capture this, so the
// driver must stay at one address until its destructor has removed them.
ScriptDriver::ScriptDriver(platform::Engine& engine, double frameDelta, std::ostream& out, ScreenshotHook screenshot,
                           WindowSizeHook windowSize)
    : engine_(engine),
      frameDelta_(frameDelta),
      out_(out),
      screenshot_(std::move(screenshot)),
      windowSize_(std::move(windowSize)),
      clockWasFrozen_(platform::WallClock::IsFrozen()) {
  // The earlier state of the clock was noted in the initializer list; read after this line it
  // would always be frozen.
  platform::WallClock::Freeze(platform::WallClock::Now());
  platform::Cloud::Analytics().SetSink([this](const platform::AnalyticsEvent& event) { events_.push_back(event); });
  // A window sets the screen's size in each frame's draw; headless, `screen` does it there instead.
  if (!windowSize_) {
    // A size asked for between frames waits in pendingScreen_ until the next Draw phase. Of two
    // requests before the same frame only the later one takes effect.
    screenHook_ = engine_.AddFrameHook(platform::FramePhase::Draw, [this](double) {
      if (!pendingScreen_) return;
      platform::Canvas::SetScreenSize(pendingScreen_->x, pendingScreen_->y);
      pendingScreen_.reset();
    });
  }
}

// Takes back what the constructor set up. A clock that was frozen beforehand stays frozen, as
// under HeadlessRunner, which lets it go only after the last save.
ScriptDriver::~ScriptDriver() {
  if (screenHook_) engine_.RemoveFrameHook(screenHook_);
  platform::Cloud::Analytics().SetSink({});
  if (!clockWasFrozen_) platform::WallClock::UseSystemTime();
}

// The table is the whole command language: for each verb its handler, the least and most
// arguments, and the usage text shown on a mistake. SIZE_MAX leaves the count open for commands
// that read the rest of the line as one text. Verbs that share a handler are told apart there by
// command.verb. The map is static, so the returned pointer stays valid; an unknown name gives
// null.
const ScriptDriver::Verb* ScriptDriver::FindVerb(const std::string& name) {
  static const std::map<std::string, Verb> verbs = {
      {"frames", {&ScriptDriver::Frames, 1, 1, "frames N"}},
      {"wait", {&ScriptDriver::Wait, 1, 1, "wait SECONDS"}},
      {"until-scene", {&ScriptDriver::UntilScene, 1, 2, "until-scene NAME [SECONDS]"}},
      {"until-alert", {&ScriptDriver::UntilAlert, 0, 1, "until-alert [SECONDS]"}},
      {"clock", {&ScriptDriver::Clock, 1, 1, "clock +D or clock -D (D like 45s, 90m, 3h, 2d)"}},
      {"tap", {&ScriptDriver::Tap, 2, 2, "tap X Y"}},
      {"doubletap", {&ScriptDriver::DoubleTap, 2, 2, "doubletap X Y"}},
      {"drag", {&ScriptDriver::Drag, 5, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
      {"key", {&ScriptDriver::Key, 1, 2,
               "key escape, or key w|a|s|d|q|e|up|down|left|right|tab|shift-tab|return|space|p|t|f [SECONDS]"}},
      {"type", {&ScriptDriver::Type, 1, SIZE_MAX, "type TEXT"}},
      {"click", {&ScriptDriver::Click, 1, SIZE_MAX, "click NAME"}},
      {"answer", {&ScriptDriver::Answer, 1, 1, "answer ok|yes|no|close"}},
      {"print", {&ScriptDriver::Print, 1, 2, "print state|record|prefs|buttons|events|cloud PATH"}},
      {"screenshot", {&ScriptDriver::Screenshot, 1, 1, "screenshot FILE"}},
      {"window", {&ScriptDriver::WindowSize, 2, 2, "window WIDTH HEIGHT"}},
      {"quit", {&ScriptDriver::Quit, 0, 0, "quit"}},
      {"frame", {&ScriptDriver::Frame, 1, 1, "frame N"}},
      {"mouse-down", {&ScriptDriver::Mouse, 2, 3, "mouse-down X Y [left|right|middle]"}},
      {"mouse-up", {&ScriptDriver::Mouse, 2, 3, "mouse-up X Y [left|right|middle]"}},
      {"mouse-move", {&ScriptDriver::Mouse, 2, 2, "mouse-move X Y"}},
      {"wheel", {&ScriptDriver::Wheel, 3, 3, "wheel NOTCHES X Y"}},
      {"key-down", {&ScriptDriver::KeyUpOrDown, 1, 1, "key-down KEY"}},
      {"key-up", {&ScriptDriver::KeyUpOrDown, 1, 1, "key-up KEY"}},
      {"back", {&ScriptDriver::Back, 0, 0, "back"}},
      {"text", {&ScriptDriver::Text, 1, SIZE_MAX, "text \"CHARACTERS\" (a JSON string)"}},
      {"edit-key", {&ScriptDriver::EditKey, 1, 3, "edit-key NAME [shift] [word]"}},
      {"clipboard", {&ScriptDriver::ClipboardText, 1, SIZE_MAX, "clipboard \"TEXT\" (a JSON string)"}},
      {"finger-down", {&ScriptDriver::Finger, 3, 4, "finger-down ID X Y [TAPS]"}},
      {"finger-move", {&ScriptDriver::Finger, 3, 4, "finger-move ID X Y [TAPS]"}},
      {"finger-up", {&ScriptDriver::Finger, 3, 4, "finger-up ID X Y [TAPS]"}},
      {"focus", {&ScriptDriver::Focus, 1, 1, "focus gained|lost"}},
      {"screen", {&ScriptDriver::Screen, 2, 2, "screen WIDTH HEIGHT"}},
      {"seed", {&ScriptDriver::Seed, 1, 1, "seed N"}},
      {"fixed-dt", {&ScriptDriver::FixedDelta, 1, 1, "fixed-dt SECONDS"}},
      {"start-clock", {&ScriptDriver::StartClock, 2, 2, "start-clock MM/dd/yyyy HH:mm:ss"}},
      {"device-id", {&ScriptDriver::DeviceId, 1, 1, "device-id ID"}},
      {"player-file", {&ScriptDriver::StartingFile, 1, SIZE_MAX, "player-file \"TEXT\" (a JSON string)"}},
      {"player-backup", {&ScriptDriver::StartingFile, 1, SIZE_MAX, "player-backup \"TEXT\" (a JSON string)"}},
      {"prefs", {&ScriptDriver::StartingFile, 1, SIZE_MAX, "prefs \"TEXT\" (a JSON string)"}},
  };
  const auto found = verbs.find(name);
  return found != verbs.end() ? &found->second : nullptr;
}

namespace {

// What a run starts from: only before the first frame can these shape it.
bool HeadOnly(const std::string& verb) {
  // `screen` is missing here because it is also allowed later; Run counts it as part of the head
  // only while the game has not begun.
  return verb == "seed" || verb == "fixed-dt" || verb == "start-clock" || verb == "device-id" ||
         verb == "player-file" || verb == "player-backup" || verb == "prefs";
}

}  // namespace

// Returns 0 when the script ends, quits or is stopped, and 2 at the first failure, with the line's
// number and reason written to errors. The lines after a failure are not read.
int ScriptDriver::Run(std::istream& script, std::ostream& errors) {
  int line = 0;
  for (std::string text; !quit_ && std::getline(script, text);) {
    // The number goes up for blank lines and comments too, so that errors name the line as an
    // editor counts it.
    const auto command = ScriptCommand::Parse(++line, text);
    if (!command) continue;
    const bool head = HeadOnly(command->verb) || (!begun_ && command->verb == "screen");
    if (head && begun_) {
      errors << "script error: " << line << ": " << command->verb
             << " belongs to the script's head, before every command that runs the game" << std::endl;
      return 2;
    }
    // Comes before Execute, because the first command that is not part of the head already needs
    // the game to have begun.
    if (!head) Begin();
    const std::string failure = Execute(*command);
    // The game quitting (Yes to its quit question) ends the script there, as a player's run ends.
    if (gameQuit_) return 0;
    // A command cut short by a stop (the window closed, a signal) did not fail.
    if (failure.empty() || quit_) continue;
    errors << "script error: " << line << ": " << failure << std::endl;
    return 2;
  }
  // A script of head lines only, or an empty one, still begins the game; otherwise this does
  // nothing.
  Begin();
  return 0;
}

// Ends the script's head, once. From here on the head-only verbs are refused and `screen` waits
// for a frame. The frame delta is handed over here, so `fixed-dt` has to have run before.
void ScriptDriver::Begin() {
  if (begun_) return;
  begun_ = true;
  if (opening_) SteadyFrame::Open(engine_, frameDelta_);
}

std::string ScriptDriver::Execute(const ScriptCommand& command) {
  // The verb and the argument count are checked before the handler runs, so handlers may index the
  // arguments that their table row guarantees.
  const Verb* verb = FindVerb(command.verb);
  if (verb == nullptr) return "unknown command \"" + command.verb + "\"";
  const std::size_t count = command.arguments.size();
  if (count < verb->minArguments || count > verb->maxArguments)
    return "wrong number of arguments; usage: " + std::string(verb->usage);
  std::string failure = (this->*verb->handler)(command);
  // A bad argument is recognised by its exact text, so a handler must return kBadArgument
  // unchanged to get the usage line; other reasons pass through as they are.
  if (failure == kBadArgument) return failure + "; usage: " + verb->usage;
  return failure;
}

void ScriptDriver::Step(int frames) {
  for (int i = 0; i < frames && !gameQuit_; ++i) {
    // Looked at before each frame, so that a long wait ends within a frame of the signal and not
    // at its planned length.
    if (QuitSignals::Caught() != 0) Stop();
    if (quit_) return;
    SteadyFrame::Run(engine_, frameDelta_);
    // Read after the frame, since the game may ask to quit while the frame runs. Both flags are
    // set: gameQuit_ ends the loops and makes Run return 0, and quit_ keeps a command that was cut
    // short from counting as failed.
    if (platform::Application::quitRequested()) gameQuit_ = quit_ = true;
  }
}

// Rounds up, so a part of a frame counts as a whole one: 0.05 seconds at a delta of 0.02 is 2.5,
// which gives 3 frames. The small subtraction keeps a quotient such as 6.0000000000000009 at 6
// instead of 7. Zero seconds gives no frames.
int ScriptDriver::FramesFor(double seconds) const {
  return static_cast<int>(std::ceil(seconds / frameDelta_ - 1e-9));
}

// Tests the condition before each frame and once more after the last, so one that already holds
// costs no frame and one that comes true in the last frame still counts. With 0 seconds it is a
// single test. Once quit_ is set Step returns at once, and the remaining rounds run no frames.
template <class Done>
bool ScriptDriver::StepUntil(double seconds, Done done) {
  const int frames = FramesFor(seconds);
  for (int frame = 0; frame < frames && !gameQuit_; ++frame) {
    if (done()) return true;
    Step();
  }
  return done();
}

// std::endl flushes the line, so a program that reads the output gets each answer before the next
// command runs.
void ScriptDriver::Say(const std::string& line) { out_ << line << std::endl; }

std::string ScriptDriver::Frames(const ScriptCommand& command) {
  int frames = 0;
  const std::string& text = command.arguments[0];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  // The number must fill the whole word: "12x" and "1.5" stop early and are refused, as are
  // negative counts.
  if (error != std::errc() || end != text.data() + text.size() || frames < 0) return kBadArgument;
  Step(frames);
  return {};
}

std::string ScriptDriver::Wait(const ScriptCommand& command) {
  const auto seconds = Seconds(command.arguments[0]);
  if (!seconds) return kBadArgument;
  Step(FramesFor(*seconds));
  return {};
}

std::string ScriptDriver::UntilScene(const ScriptCommand& command) {
  const std::string& name = command.arguments[0];
  // Only a time that was left out gets the default; one that cannot be read stays empty and fails
  // on the next line.
  const auto seconds = command.arguments.size() > 1 ? Seconds(command.arguments[1]) : kDefaultTimeout;
  if (!seconds) return kBadArgument;
  if (StepUntil(*seconds, [&] { return engine_.scenes().GetActiveScene().name() == name; })) return {};
  return "scene " + name + " not reached within " + Described(*seconds) + " of game time (still in " +
         engine_.scenes().GetActiveScene().name() + ")";
}

std::string ScriptDriver::UntilAlert(const ScriptCommand& command) {
  const auto seconds = command.arguments.empty() ? kDefaultTimeout : Seconds(command.arguments[0]);
  if (!seconds) return kBadArgument;
  // An alert that is already on screen meets the condition at once, without running a frame.
  if (StepUntil(*seconds, [] { return ShownAlert() != nullptr; })) return {};
  return "no alert came on screen within " + Described(*seconds) + " of game time";
}

std::string ScriptDriver::Clock(const ScriptCommand& command) {
  const auto seconds = ClockStep(command.arguments[0]);
  if (!seconds) return kBadArgument;
  // Dates are written with four-digit years; a clock beyond them would write
  // a date that no reader takes back.
  constexpr double kTenThousandYears = 3.2e11;
  // The step is tried on a computed date first. Steps beyond the limit are not even added, so the
  // date arithmetic never meets them.
  const auto target = std::abs(*seconds) < kTenThousandYears
                          ? std::optional(platform::WallClock::Now().AddSeconds(*seconds))
                          : std::nullopt;
  if (!target || target->Year() < kFirstYear || target->Year() > kLastYear) {
    return "clock " + command.arguments[0] + " would take the date outside the years " + std::to_string(kFirstYear) +
           " to " + std::to_string(kLastYear) + " that the game's dates can hold";
  }
  // Moves the clock only after the checks, so a refused step leaves it where it was. No frame
  // runs; the game sees the new time in the next one.
  platform::WallClock::Advance(*seconds);
  return {};
}

std::string ScriptDriver::Tap(const ScriptCommand& command) {
  const auto point = ScreenPoint(command.arguments[0], command.arguments[1]);
  if (!point) return kBadArgument;
  // The press and the release both go out before the frame, so this single Step covers the whole
  // tap.
  PlayerInput::PointerDown(*point);
  PlayerInput::PointerUp(*point);
  Step();
  return {};
}

std::string ScriptDriver::DoubleTap(const ScriptCommand& command) {
  const auto point = ScreenPoint(command.arguments[0], command.arguments[1]);
  if (!point) return kBadArgument;
  PlayerInput::PointerDown(*point);
  PlayerInput::PointerUp(*point);
  // These frames run with the pointer up, which keeps the two taps apart.
  Step(FramesFor(kDoubleTapGap));
  PlayerInput::PointerDown(*point);
  PlayerInput::PointerUp(*point);
  Step();
  return {};
}

std::string ScriptDriver::Drag(const ScriptCommand& command) {
  const auto from = ScreenPoint(command.arguments[0], command.arguments[1]);
  const auto to = ScreenPoint(command.arguments[2], command.arguments[3]);
  const auto seconds = Seconds(command.arguments[4]);
  if (!from || !to || !seconds) return kBadArgument;
  PlayerInput::PointerDown(*from);
  Step();
  // At least one move is sent, even for 0 seconds. With the frames of the press and the release
  // the command takes two frames more than this.
  const int frames = std::max(1, FramesFor(*seconds));
  for (int frame = 1; frame <= frames; ++frame) {
    // The fraction reaches 1 in the last round, so the pointer arrives at the target before the
    // release. Over 4 frames from x 100 to x 200 it passes 125, 150, 175 and 200.
    PlayerInput::PointerMove(*from + (*to - *from) * (static_cast<float>(frame) / frames));
    Step();
  }
  PlayerInput::PointerUp(*to);
  Step();
  return {};
}

std::string ScriptDriver::Key(const ScriptCommand& command) {
  const std::string name = Lower(command.arguments[0]);
  // Handled apart from the table because Back sends the press and the release together; a holding
  // time would mean nothing and is refused.
  if (name == "escape") {
    if (command.arguments.size() > 1) return kBadArgument;
    PlayerInput::Back();
    Step();
    return {};
  }
  static const std::map<std::string, platform::KeyCode> keys = {
      {"w", platform::KeyCode::W},           {"a", platform::KeyCode::A},
      {"s", platform::KeyCode::S},           {"d", platform::KeyCode::D},
      {"q", platform::KeyCode::Q},           {"e", platform::KeyCode::E},
      {"up", platform::KeyCode::UpArrow},    {"down", platform::KeyCode::DownArrow},
      {"left", platform::KeyCode::LeftArrow}, {"right", platform::KeyCode::RightArrow},
      {"tab", platform::KeyCode::Tab},       {"shift-tab", platform::KeyCode::Tab},
      {"return", platform::KeyCode::Return}, {"enter", platform::KeyCode::Return},
      {"space", platform::KeyCode::Space},   {"p", platform::KeyCode::P},
      {"t", platform::KeyCode::T},           {"f", platform::KeyCode::F}};
  const auto key = keys.find(name);
  if (key == keys.end()) return "unknown key \"" + command.arguments[0] + "\"";
  const auto seconds = command.arguments.size() > 1 ? Seconds(command.arguments[1]) : 0.0;
  if (!seconds) return kBadArgument;
  const bool shifted = name == "shift-tab";
  // Shift goes down before Tab and comes up after it, so both changes of Tab fall while Shift is
  // held.
  if (shifted) PlayerInput::Key(platform::KeyCode::Shift, true);
  // Held for that long, and at least for the frame that delivers the press.
  PlayerInput::Key(key->second, true);
  Step(std::max(1, FramesFor(*seconds)));
  PlayerInput::Key(key->second, false);
  if (shifted) PlayerInput::Key(platform::KeyCode::Shift, false);
  // One more frame, so that the release is delivered before the next command.
  Step();
  return {};
}

std::string ScriptDriver::Type(const ScriptCommand& command) {
  // Refuses to type when no field would take the text, unlike `text`, which sends it regardless.
  if (platform::InputField::Focused() == nullptr) return "no text field has the keyboard; tap one first";
  // The rest of the line is used and not the arguments, so several blanks between two words stay
  // as written.
  PlayerInput::Type(command.rest);
  Step();
  return {};
}

namespace {

// A button in a scrolling list is scrolled into view first, as a player would scroll to it.
void BringIntoView(platform::GameObject& object) {
  // Starts above the button and stops at the nearest list, so lists further out are not moved. A
  // button outside any list stays where it is.
  for (platform::Transform* at = object.transform().parent(); at != nullptr; at = at->parent()) {
    if (auto* list = at->gameObject().GetComponent<platform::ScrollRect>()) {
      list->ScrollIntoView(object);
      return;
    }
  }
}

}  // namespace

std::string ScriptDriver::Click(const ScriptCommand& command) {
  // The whole rest is the name, so a label with blanks can be matched; upper and lower case make
  // no difference.
  const std::string wanted = Lower(command.rest);
  // Buttons named so come before buttons only labelled so; a covered one gives way to the next.
  std::vector<platform::Button*> matches;
  std::vector<platform::Button*> labelled;
  for (platform::Button* button : LiveButtons()) {
    platform::GameObject& object = button->gameObject();
    if (Lower(object.name()) == wanted) matches.push_back(button);
    else if (Lower(Label(object)) == wanted) labelled.push_back(button);
  }
  matches.insert(matches.end(), labelled.begin(), labelled.end());
  std::string covered;
  for (platform::Button* button : matches) {
    platform::GameObject& object = button->gameObject();
    BringIntoView(object);
    // Measured after the scrolling, which may just have moved the button.
    const glm::vec2 centre = Centre(object);
    // Checks where a click at this point would arrive, so that the script does not press something
    // lying on top and report success.
    platform::GameObject* reached = ClickedAt(centre);
    if (reached != &object) {
      // Only the first covered match is kept for the message; the search goes on, as another
      // button of that name may be free.
      if (covered.empty())
        covered = "button \"" + command.rest + "\" is covered by " +
                  (reached != nullptr ? "\"" + reached->name() + "\""
                                      : std::string("a blocker in front of it (an alert or a panel)"));
      continue;
    }
    PlayerInput::PointerDown(centre);
    PlayerInput::PointerUp(centre);
    Step();
    return {};
  }
  // A covered button is the more exact answer, so it comes before the message that nothing
  // matched.
  if (!covered.empty()) return covered;
  return "no active, interactable button named or labelled \"" + command.rest + "\"";
}

std::string ScriptDriver::Answer(const ScriptCommand& command) {
  const std::string answer = Lower(command.arguments[0]);
  if (std::find(kAnswers.begin(), kAnswers.end(), answer) == kAnswers.end()) return kBadArgument;
  auto* panel = ShownAlert();
  if (panel == nullptr) return "no alert on screen";
  platform::GameObject* object = AnswerButton(*panel, answer);
  // An answer that this alert does not offer gives a null object, so the check below covers a
  // missing button and a hidden one alike.
  auto* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
  if (button == nullptr) return "the alert on screen has no " + answer + " button";
  // Pressed where it stands, as the panel may still be sliding in under the pointer.
  button->OnPointerClick({Centre(*object), object});
  Step();
  return {};
}

std::string ScriptDriver::Print(const ScriptCommand& command) {
  const std::string& what = command.arguments[0];
  // Kept apart from the others because it takes a path and may have to wait for the database, and
  // because it prints its line itself.
  if (what == "cloud") return command.arguments.size() == 2 ? PrintCloud(command.arguments[1]) : kBadArgument;
  if (command.arguments.size() != 1) return kBadArgument;
  const std::optional<JsonWriter> printed = Printed(what);
  if (!printed) return kBadArgument;
  Say(printed->dump());
  return {};
}

namespace {

// Holds what can be shown from the engine and the singletons alone, so that Inspect works without
// a driver. Events are not here, since a driver collects them.
std::optional<JsonWriter> Shown(platform::Engine& engine, const std::string& what) {
  if (what == "state") return State(engine.scenes().GetActiveScene().name());
  if (what == "record") return Record();
  if (what == "prefs") return PrefsState();
  if (what == "buttons") return Buttons();
  return std::nullopt;
}

}  // namespace

// Gives the same JSON text as `print` but returns it instead of writing it; "events" and "cloud"
// give nothing here.
std::optional<std::string> ScriptDriver::Inspect(platform::Engine& engine, const std::string& what) {
  const std::optional<JsonWriter> shown = Shown(engine, what);
  if (!shown) return std::nullopt;
  return shown->dump();
}

std::optional<JsonWriter> ScriptDriver::Printed(const std::string& what) const {
  // The shared kinds come first; what is left is either the events or unknown, and unknown becomes
  // a bad argument in Print.
  if (auto shown = Shown(engine_, what)) return shown;
  if (what != "events") return std::nullopt;
  JsonWriter events = JsonWriter::array();
  // Printing does not empty the list, so each print repeats every event since the driver was made.
  for (const auto& event : events_) events.push_back(EventJson(event));
  return JsonWriter{{"events", events}};
}

std::string ScriptDriver::PrintCloud(const std::string& path) {
  const auto task = CloudNode(path).GetValueAsync();
  // The embedded store answers at the next poll; a hosted one takes a round trip.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls once before the first test and again after each sleep, so the answer can be taken in
  // while no game frame runs. The limit is real time, since game time stands still in this loop.
  for (platform::Cloud::Poll(); !task.IsCompleted(); platform::Cloud::Poll()) {
    if (std::chrono::steady_clock::now() > giveUp) return "the cloud database did not answer the read of " + path;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (const auto* error = task.Error())
    return "reading " + path + " from the cloud database failed: " + error->Describe();
  // Stored text may span lines; the printed line must not.
  JsonWriter value = JsonWriter::parse(task.Result().RawJson(), nullptr, false);
  // A value that does not parse as JSON is printed as a string of its raw text, and dump escapes
  // the line breaks in it.
  if (value.is_discarded()) value = task.Result().RawJson();
  Say(JsonWriter{{"path", path}, {"value", value}}.dump());
  return {};
}

std::string ScriptDriver::Screenshot(const ScriptCommand& command) {
  if (!screenshot_) return "screenshot needs the desktop renderer, and this run is headless";
  // The hook's answer is passed on as the command's own: empty for success, otherwise the reason.
  return screenshot_(command.arguments[0]);
}

std::string ScriptDriver::WindowSize(const ScriptCommand& command) {
  int size[2] = {0, 0};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string& text = command.arguments[k];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size[k]);
    // Each side must be a whole number from 1 to 16384. This comes before the test for a window,
    // so a mistyped size is reported as such in a headless run too.
    if (error != std::errc() || end != text.data() + text.size() || size[k] < 1 || size[k] > 16384) return kBadArgument;
  }
  if (!windowSize_) return "window needs the desktop window, and this run is headless";
  std::string failure = windowSize_(size[0], size[1]);
  if (!failure.empty()) return failure;
  // The window's new size reaches the screen and the canvas in the frame after.
  Step(2);
  return {};
}

std::string ScriptDriver::Quit(const ScriptCommand&) {
  // Only sets the flag; Run sees it before it reads the next line and ends with 0.
  quit_ = true;
  return {};
}

// Runs up to an absolute frame count, where `frames` is relative: with 120 frames run, "frame 300"
// runs 180 more and "frame 120" runs none.
std::string ScriptDriver::Frame(const ScriptCommand& command) {
  std::int64_t frame = 0;
  const std::string& text = command.arguments[0];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
  if (error != std::errc() || end != text.data() + text.size() || frame < 0) return kBadArgument;
  const std::int64_t now = platform::Time::frameCount();
  if (frame < now) return "frame " + text + " has passed: " + std::to_string(now) + " frames have run";
  // The difference is capped before the cast because Step counts in int.
  Step(static_cast<int>(std::min<std::int64_t>(frame - now, INT32_MAX)));
  return {};
}

std::string ScriptDriver::Mouse(const ScriptCommand& command) {
  const auto point = ScreenPoint(command.arguments[0], command.arguments[1]);
  // Without a third word the button is 0, the left one.
  const auto button = command.arguments.size() > 2 ? ScriptInput::ButtonNamed(command.arguments[2]) : 0;
  if (!point || !button) return kBadArgument;
  // Returns early because a move has no button. As with the other commands of this kind no frame
  // runs, so several can fall into the same frame.
  if (command.verb == "mouse-move") {
    PlayerInput::PointerMove(*point);
    return {};
  }
  const bool down = command.verb == "mouse-down";
  // The left button takes the pointer path, which reaches the interface as well; the others are
  // only queued for the game.
  if (*button != 0) {
    PlayerInput::OtherButton(*button, down, *point);
  } else if (down) {
    PlayerInput::PointerDown(*point);
  } else {
    PlayerInput::PointerUp(*point);
  }
  return {};
}

std::string ScriptDriver::Wheel(const ScriptCommand& command) {
  const auto notches = Number(command.arguments[0]);
  const auto point = ScreenPoint(command.arguments[1], command.arguments[2]);
  if (!notches || !point) return kBadArgument;
  // The wheel takes its own point, so no mouse-move is needed before it.
  PlayerInput::Scroll(static_cast<float>(*notches), *point);
  return {};
}

std::string ScriptDriver::KeyUpOrDown(const ScriptCommand& command) {
  const auto key = ScriptInput::KeyNamed(Lower(command.arguments[0]));
  if (!key) return "unknown key \"" + command.arguments[0] + "\"";
  // The key stays as set until the opposite command comes, so a script can hold several keys over
  // many frames.
  PlayerInput::Key(*key, command.verb == "key-down");
  return {};
}

std::string ScriptDriver::Back(const ScriptCommand&) {
  PlayerInput::Back();
  return {};
}

namespace {

// Quoted, so that a text keeps its blanks and any character at all.
std::optional<std::string> QuotedText(const std::string& rest) {
  // Text that is not valid JSON is discarded instead of throwing, and so fails the string test
  // like a bare number does. "a\nb" in quotes gives an a, a line break and a b.
  const JsonWriter text = JsonWriter::parse(rest, nullptr, false);
  if (!text.is_string()) return std::nullopt;
  return text.get<std::string>();
}

}  // namespace

std::string ScriptDriver::Text(const ScriptCommand& command) {
  const auto text = QuotedText(command.rest);
  if (!text) return kBadArgument;
  PlayerInput::Type(*text);
  return {};
}

std::string ScriptDriver::ClipboardText(const ScriptCommand& command) {
  const auto text = QuotedText(command.rest);
  if (!text) return kBadArgument;
  platform::Clipboard::SetText(*text);
  return {};
}

std::string ScriptDriver::EditKey(const ScriptCommand& command) {
  const auto edit = ScriptInput::EditNamed(Lower(command.arguments[0]));
  if (!edit) return "unknown editing key \"" + command.arguments[0] + "\"";
  bool shift = false;
  bool word = false;
  // The flags may stand in either order; any other word fails the command before the key is sent.
  for (std::size_t k = 1; k < command.arguments.size(); ++k) {
    const std::string flag = Lower(command.arguments[k]);
    if (flag == "shift") shift = true;
    else if (flag == "word") word = true;
    else return kBadArgument;
  }
  PlayerInput::EditKey(*edit, shift, word);
  return {};
}

std::string ScriptDriver::Finger(const ScriptCommand& command) {
  int finger = 0;
  const std::string& id = command.arguments[0];
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), finger);
  const auto point = ScreenPoint(command.arguments[1], command.arguments[2]);
  // The count is read as a floating-point number, so the range and the whole-number test below
  // must pass before it is cast to int; 2.5 is refused.
  const auto taps = command.arguments.size() > 3 ? Number(command.arguments[3]) : 1.0;
  if (error != std::errc() || end != id.data() + id.size() || !point || !taps || *taps < 1 || *taps > 1000 ||
      *taps != std::floor(*taps))
    return kBadArgument;
  // The table sends only the three finger verbs here, so the last case is finger-up.
  const platform::TouchPhase phase = command.verb == "finger-down"   ? platform::TouchPhase::Began
                                     : command.verb == "finger-move" ? platform::TouchPhase::Moved
                                                                     : platform::TouchPhase::Ended;
  PlayerInput::Touch({.fingerId = finger, .position = *point, .phase = phase, .tapCount = static_cast<int>(*taps)});
  return {};
}

std::string ScriptDriver::Focus(const ScriptCommand& command) {
  const std::string state = Lower(command.arguments[0]);
  if (state != "gained" && state != "lost") return kBadArgument;
  // Goes the same way as a window's focus, so "lost" also asks for a save of the player's changes.
  PlayerInput::Focus(state == "gained");
  return {};
}

std::string ScriptDriver::Screen(const ScriptCommand& command) {
  int size[2] = {0, 0};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string& text = command.arguments[k];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size[k]);
    if (error != std::errc() || end != text.data() + text.size() || size[k] < 1 || size[k] > 16384) return kBadArgument;
  }
  // A window's own size rules its screen; the nearest a script can do is to ask for that size.
  if (windowSize_) return windowSize_(size[0], size[1]);
  // A desktop window can change shape, and the game's layout follows it; the replay's screen does too.
  platform::Application::SetResizableWindow(true);
  // Once the game has begun, the size is left for the hook to apply in the next frame's Draw
  // phase. Before that there is no frame to wait for, so it is set at once and the game begins
  // with it.
  if (begun_) {
    pendingScreen_ = glm::ivec2(size[0], size[1]);
  } else {
    platform::Canvas::SetScreenSize(size[0], size[1]);
  }
  return {};
}

std::string ScriptDriver::Seed(const ScriptCommand& command) {
  std::uint64_t seed = 0;
  const std::string& text = command.arguments[0];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // Any whole number that fits 64 unsigned bits is taken; a minus sign is refused, as the target
  // is unsigned.
  if (error != std::errc() || end != text.data() + text.size()) return kBadArgument;
  platform::Random::Seed(seed);
  platform::log::Info("The script seeds the random numbers with " + text + ".");
  return {};
}

std::string ScriptDriver::FixedDelta(const ScriptCommand& command) {
  const auto delta = Number(command.arguments[0]);
  // Zero must be refused because FramesFor divides by this value; the upper end is one second a
  // frame.
  if (!delta || *delta <= 0 || *delta > 1) return kBadArgument;
  // Changes every later conversion from seconds to frames: at 0.05, "wait 1" runs 20 frames.
  frameDelta_ = *delta;
  return {};
}

std::string ScriptDriver::StartClock(const ScriptCommand& command) {
  // The date and the time are two arguments to the table, so the rest of the line is parsed to get
  // them together again.
  const auto moment = platform::DateText::Parse(command.rest);
  if (!moment) return kBadArgument;
  // Replaces the moment at which the constructor froze the clock.
  platform::WallClock::Freeze(*moment);
  return {};
}

std::string ScriptDriver::DeviceId(const ScriptCommand& command) {
  // The current reachability is read back and passed along, so that setting the identifier does
  // not change it.
  platform::Device::Configure(
      {.identifierOverride = command.arguments[0], .networkReachable = platform::Device::IsNetworkReachable()});
  return {};
}

std::string ScriptDriver::StartingFile(const ScriptCommand& command) {
  const auto text = QuotedText(command.rest);
  if (!text) return kBadArgument;
  // The three verbs differ only in where the text goes; the last case is the file of preferences.
  const std::filesystem::path path = command.verb == "player-file"     ? PlayerFile::Path()
                                     : command.verb == "player-backup" ? PlayerFile::BackupPath()
                                                                       : platform::Storage::ConfigFolder() /
                                                                             platform::Prefs::kFileName;
  // A replay starts from the session's files, and never over a player's own.
  std::error_code error;
  // An error while looking counts as a file being there, so nothing is written when the answer is
  // uncertain.
  if (std::filesystem::exists(path, error) || error)
    return path.string() + " is there already; replay a recorded session in fresh --data-dir and --config-dir folders";
  // The result is not tested here: if the folder could not be made, the write below fails and
  // gives its reason.
  std::filesystem::create_directories(path.parent_path(), error);
  const platform::AtomicFile::WriteResult written = platform::AtomicFile::Write(path, *text);
  if (!written.ok) return "cannot write " + path.string() + ": " + written.reason;
  // The preferences may have been read before this file existed, so they are read again; the
  // player files get no such call here.
  if (command.verb == "prefs") platform::Prefs::Reload();
  return {};
}
