#include "app/BrowserRunner.h"

#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "app/PlayerInput.h"
#include "app/ScriptDriver.h"
#include "platform/ar/ArCameraFeed.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/BrowserPage.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameScenes.h"
#include "shell/NotificationAlertController.h"
#include "puppy/PlayerController.h"
#include "startup/CloudUserDatabase.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

// What the page's storage code (the page's storage.js) says; empty strings when all is well.
EM_JS(void, woofden_storage_tick, (int now), { if (Module.woofdenStorage) Module.woofdenStorage.tick(!!now); });
EM_JS(int, woofden_storage_trouble, (char* into, int size), {
  const storage = Module.woofdenStorage;
  if (!storage) return 0;
  const said = storage.refused || storage.failure;
  if (!said || storage.told === said) return 0;
  storage.told = said;
  stringToUTF8(said, into, size);
  return storage.refused ? 1 : 2;
});
EM_JS(void, woofden_page_cover, (const char* text), {
  if (Module.woofdenCover) Module.woofdenCover(UTF8ToString(text));
});
// Set by the page's measurements (bench/web): then each frame's step (the game's own work and its GL calls) is recorded.
EM_JS(int, woofden_page_measures, (), { return Module.woofdenMeasure || window.woofdenMeasure ? 1 : 0; });
EM_JS(void, woofden_page_frame_time, (double ms), {
  (Module.woofdenFrameTimes || (Module.woofdenFrameTimes = [])).push(ms);
});
EM_JS(void, woofden_page_ready, (), {
  if (Module.woofdenReady) Module.woofdenReady();
});

constexpr const char* kStorageTitle = "Saving";
constexpr const char* kStorageRefused =
    "This browser does not let the game keep its files, so your puppy's progress lasts only until this page is "
    "closed. You can play on.";
constexpr const char* kStorageFailed =
    "This browser stopped keeping the game's files (it may be out of space), so what you do now lasts only until "
    "this page is closed. You can play on.";

struct BrowserGame {
  std::unique_ptr<platform::Window> window;
  // The AR mode's camera picture; the rest of the game plays without it.
  std::unique_ptr<platform::ArCameraFeed> feed;
  std::unique_ptr<platform::SceneRenderer> scene;
  std::unique_ptr<platform::CanvasRenderer> renderer;
  std::unique_ptr<platform::Engine> engine;
  double lastFrameMs = 0;
  bool wasVisible = true;
  // A storage message waiting for a scene with an alert queue: 1 refused, 2 failed later.
  int storageTrouble = 0;
  // Frame times for the page's measurements: the engine's whole step, drawing included.
  double lastStepMs = 0;
  bool measuring = false;
};

BrowserGame* TheGame = nullptr;

// Only a record this run loaded is written: before that there is nothing of the player's to keep.
void SaveLoadedRecord() {
  CloudUserDatabase* database = CloudUserDatabase::instance.get();
  if (database == nullptr || !database->userDBLoaded) return;
  database->UploadUserStatToCloudDB();
}

void TellStorageTrouble(BrowserGame& game) {
  char said[512] = {};
  if (const int trouble = woofden_storage_trouble(said, sizeof said); trouble != 0) {
    platform::log::Warning(std::string("Storage: ") + said);
    game.storageTrouble = trouble;
  }
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (game.storageTrouble == 0 || alerts == nullptr) return;
  alerts->AddNotificationAlert(kStorageTitle, game.storageTrouble == 1 ? kStorageRefused : kStorageFailed, {}, true);
  game.storageTrouble = 0;
}

// Hidden or closing: the game stops here, so what it has goes to the disk now.
void Leaving() {
  SaveLoadedRecord();
  woofden_storage_tick(1);
}

constexpr const char* kStopped = "Woofden has saved your puppy and stopped. Reload the page to play again.";

// The player chose to quit: a page cannot close itself, so the game keeps what it has and stops drawing.
void Stop() {
  Leaving();
  emscripten_cancel_main_loop();
  woofden_page_cover(kStopped);
}

void Frame() {
  BrowserGame& game = *TheGame;
  const double nowMs = emscripten_get_now();
  const bool visible = platform::BrowserPage::Visible();
  if (game.wasVisible && !visible) Leaving();
  game.wasVisible = visible;
  // As on the desktop, a page the player has turned away from (another window on top) is not focused.
  platform::Application::SetFocused(visible && platform::BrowserPage::Focused());
  if (!visible) {
    // Paused: no game time passes while nobody can see the puppy, and nothing is heard.
    if (platform::AudioMixer* mixer = platform::AudioMixer::Find()) mixer->OnFrame(0);
    game.lastFrameMs = nowMs;
    return;
  }
  const double delta = std::clamp((nowMs - game.lastFrameMs) / 1000.0, 0.0, BrowserRunner::kLongestFrame);
  game.lastFrameMs = nowMs;
  for (const platform::WindowEvent& event : game.window->PollEvents()) PlayerInput::Deliver(event);
  game.engine->Step(delta);
  if (platform::Application::quitRequested()) {
    Stop();
    return;
  }
  game.lastStepMs = emscripten_get_now() - nowMs;
  if (game.measuring) woofden_page_frame_time(game.lastStepMs);
  woofden_storage_tick(0);
  TellStorageTrouble(game);
}

// Where the puppy's body is on the canvas, in drawable pixels from the lower
// left, as [x, y]; null without a puppy or a camera.
std::string PuppyOnScreen() {
  const PlayerController* puppy = PlayerController::instance.get();
  const platform::Camera* camera = platform::Camera::main();
  if (puppy == nullptr || camera == nullptr) return "null";
  constexpr float kBodyHeight = 0.25f;
  const glm::vec3 point = camera->WorldToScreenPoint(puppy->transform().position() + glm::vec3(0, kBodyHeight, 0));
  return "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]";
}

}  // namespace

// The page calls these: on pagehide and visibilitychange (before the frames stop), and its tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE void woofden_leaving() {
  if (TheGame != nullptr) Leaving();
}

// What `print WHAT` would show (state, record, prefs, buttons), "frame" for
// the last frame's milliseconds or "puppy" for the puppy's place on the canvas;
// null for anything else. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* woofden_query(const char* what) {
  static std::string answer;
  if (TheGame == nullptr || what == nullptr) return nullptr;
  if (std::string(what) == "frame") {
    answer = std::to_string(TheGame->lastStepMs);
    return answer.c_str();
  }
  if (std::string(what) == "puppy") {
    answer = PuppyOnScreen();
    return answer.c_str();
  }
  const std::optional<std::string> shown = ScriptDriver::Inspect(*TheGame->engine, what);
  if (!shown) return nullptr;
  answer = *shown;
  return answer.c_str();
}

}  // extern "C"

void BrowserRunner::Cover(const std::string& text) { woofden_page_cover(text.c_str()); }

int BrowserRunner::Run() {
  std::string error;
  auto game = std::make_unique<BrowserGame>();
  game->window = platform::Window::Open("Woofden", error);
  if (game->window) {
    game->feed = platform::ArCameraFeed::Create();
    game->scene = platform::SceneRenderer::Create();
    game->renderer = platform::CanvasRenderer::Create();
  }
  if (!game->window || !game->scene || !game->renderer) {
    const std::string why = "This browser cannot draw the game: " +
                            (error.empty() ? std::string("its WebGL 2 does not build our shaders") : error) +
                            ". Try a current Chrome, Chromium or Firefox with hardware acceleration on.";
    platform::log::Error(why);
    woofden_page_cover(why.c_str());
    return 1;
  }
  GameSetup::Apply(settings_);
  platform::Application::SetResizableWindow(true);
  platform::Audio::UseDevice();
  game->engine = std::make_unique<platform::Engine>();
  platform::Engine& engine = *game->engine;
  GameServices::Attach(engine);
  scenes::RegisterGameScenes(engine.scenes());
  const glm::ivec2 drawable = game->window->drawableSize();
  platform::Canvas::SetScreenSize(drawable.x, drawable.y);
  if (game->feed) game->feed->Attach(engine, *game->window);
  game->scene->Attach(engine, *game->window);
  game->renderer->Attach(engine, *game->window);
  // The game's own photos are drawn afresh, so what it hid for them is not in them.
  platform::ScreenCapture::SetProvider([&game = *game]() -> std::optional<platform::Picture> {
    if (game.feed) game.feed->Draw(*game.window);
    game.scene->Draw(*game.window);
    game.renderer->Draw(*game.window);
    return platform::Screenshot::Read(game.window->drawableSize());
  });
  engine.scenes().sceneLoaded.Subscribe([](platform::Scene& scene) {
    platform::log::Info("Scene loaded: " + scene.name());
  });
  engine.scenes().LoadScene(0);
  game->lastFrameMs = emscripten_get_now();
  game->measuring = woofden_page_measures() != 0;
  // The game lives as long as the page; the main loop never hands it back.
  TheGame = game.release();
  woofden_page_ready();
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
