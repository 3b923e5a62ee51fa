#include "app/DesktopRunner.h"

#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "app/PlayerInput.h"
#include "app/QuitSignals.h"
#include "app/ScriptDriver.h"
#include "app/ScriptSource.h"
#include "app/SessionRecorder.h"
#include "app/SteadyFrame.h"
#include "data/PlayerFile.h"
#include "platform/ar/ArCameraFeed.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/device/Device.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Storage.h"
#include "platform/audio/Audio.h"
#include "platform/input/Clipboard.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenCover.h"
#include "scenes/Ahead.h"
#include "scenes/GameScenes.h"
#include "startup/CloudUserDatabase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define WOOFDEN_FULL_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WOOFDEN_FULL_TEARDOWN 1
#endif
#endif

namespace {

// A screen that is one colour all over, so that the next frame can tell whether it would show anything new.
struct StillPicture {
  const platform::Image* cover = nullptr;
  glm::vec4 colour{0.0f};
  glm::ivec2 screen{0};

  static std::optional<StillPicture> Of(glm::ivec2 screen) {
    const platform::Image* cover = platform::ScreenCover::FindAlone(screen);
    if (cover == nullptr) return std::nullopt;
    return StillPicture{cover, cover->color(), screen};
  }
  bool operator==(const StillPicture&) const = default;
};

}  // namespace

int DesktopRunner::Run() {
  ScriptSource script;
  if (!script.Open(settings_.scriptFile)) return 2;
  std::ofstream recording;
  if (!settings_.recordFile.empty()) {
    recording.open(settings_.recordFile, std::ios::out | std::ios::trunc);
    if (!recording) {
      std::fprintf(stderr, "woofden: cannot write the recording \"%s\"\n", settings_.recordFile.c_str());
      return 2;
    }
  }
  seed_ = GameSetup::Apply(settings_);
  // Opening the window mostly waits on the display server and the driver: the sound device is opened and the first
  // scenes' pictures and sounds are made beside it, all joined before the first frame can ask for them.
  std::jthread ahead([] {
    platform::Audio::UseDevice();
    scenes::PrepareAhead();
  });
  std::string error;
  const std::unique_ptr<platform::Window> window = platform::Window::Open("Woofden", error);
  if (!window) {
    // What the worker says of the sound device comes before the reason the game stops, not after it.
    ahead.join();
    std::fprintf(stderr, "woofden: cannot open the game's window: %s. Run woofden --headless to play without one.\n",
                 error.c_str());
    return 1;
  }
  const std::unique_ptr<platform::SceneRenderer> scene = platform::SceneRenderer::Create();
  const std::unique_ptr<platform::CanvasRenderer> renderer = platform::CanvasRenderer::Create();
  if (!scene || !renderer) {
    ahead.join();
    std::fprintf(stderr, "woofden: this display cannot draw the game. Run woofden --headless to play without one.\n");
    return 1;
  }
  // Drawing needs the linked programs only, not what compiling them took.
  platform::ShaderProgram::ReleaseCompiler();
  scene->SetKeepStillPicture(!settings_.redrawStill);
  // The AR mode's camera picture; the rest of the game plays without it.
  const std::unique_ptr<platform::ArCameraFeed> feed = platform::ArCameraFeed::Create();
  if (!feed) platform::log::Warning("The AR camera picture cannot be drawn on this display; the AR mode will show no room.");
  const Redraw redraw = [&window, &feed, &scene, &renderer] {
    if (feed) feed->Draw(*window);
    scene->Draw(*window);
    renderer->Draw(*window);
  };
  platform::Application::SetResizableWindow(true);
  // A scripted or recorded run keeps the wall clock still but for its frames, up to its last save.
  const bool steady = script.stream() != nullptr || recording.is_open();
  const bool clockWasFrozen = platform::WallClock::IsFrozen();
  if (steady) platform::WallClock::Freeze(platform::WallClock::Now());
  // After the window, whose library would otherwise turn the signals into a plain quit.
  QuitSignals::Install();
  // Text fields copy and paste through the system's clipboard.
  platform::Clipboard::Use([&window] { return window->ClipboardText(); },
                           [&window](const std::string& text) { window->SetClipboardText(text); });
  int exitCode = 0;
  ahead.join();
  {
    platform::Engine engine;
    GameServices::Attach(engine);
    scenes::RegisterGameScenes(engine.scenes());
    const glm::ivec2 drawable = window->drawableSize();
    platform::Canvas::SetScreenSize(drawable.x, drawable.y);
    engine.AddFrameHook(platform::FramePhase::Input, [this, &window](double) {
      // The recorder takes the window's events before the frame, as a script's come.
      if (recorder_ != nullptr) return;
      for (const platform::WindowEvent& event : window->PollEvents()) Handle(event);
    });
    // A frame that would show what the window shows already is not drawn again: while a closed veil stands
    // alone over a scene that is still loading, every frame is that one colour.
    std::optional<StillPicture> shown;
    engine.AddFrameHook(platform::FramePhase::Draw, [this, &window, &redraw, &shown](double) {
      const platform::ScreenCover::OneWalk oneWalk(window->drawableSize());
      const std::optional<StillPicture> still = StillPicture::Of(window->drawableSize());
      presented_ = !still || still != shown;
      if (presented_) {
        if (still) {
          // The cover's colour needs none of the renderers' shaders, which a software driver compiles on first use.
          platform::Canvas::SetScreenSize(still->screen.x, still->screen.y);
          window->Fill(still->colour);
        } else {
          redraw();
        }
        window->Present();
      }
      shown = still;
    });
    // The game's own photos are drawn afresh, so what it hid for them is not in them.
    platform::ScreenCapture::SetProvider([&window, &redraw]() -> std::optional<platform::Picture> {
      redraw();
      return platform::Screenshot::Read(window->drawableSize());
    });
    engine.scenes().LoadScene(0);
    exitCode = script.stream() != nullptr ? PlayScript(engine, *window, redraw, *script.stream())
               : recording.is_open()        ? Record(engine, *window, recording)
                                            : Play(engine, *window);
    if (QuitSignals::Caught() != 0) {
      platform::log::Info("Stopping on signal " + std::to_string(QuitSignals::Caught()) + ".");
      exitCode = QuitSignals::ExitCode();
    }
    CloudUserDatabase::SaveIfChanged("the game is stopping");
    platform::ScreenCapture::SetProvider({});
  }
  // The scenes have ended, and saved as they did: the game ends once that is on the disk.
  platform::FileWriter::Shutdown();
  platform::Cloud::Shutdown();
  platform::Clipboard::Use({}, {});
  if (steady && !clockWasFrozen) platform::WallClock::UseSystemTime();
#if !defined(WOOFDEN_FULL_TEARDOWN)
  // Everything the player keeps is on the disk now: the player file's last write has been fsynced with its folder
  // (the writer has drained), the cloud store's commits are synced, the preferences are written as they change. What
  // a return would still do is free memory object by object, join the software driver's threads and tear down the
  // display's state, all of which the system does at once when the process ends; only the recording, the output,
  // the sound device and the window are closed here. The sanitizers' builds take the long way, so that their leak
  // and lifetime checks still see every object go.
  if (recording.is_open()) {
    recording.close();
    if (!recording) std::fprintf(stderr, "woofden: the recording \"%s\" may be incomplete\n", settings_.recordFile.c_str());
  }
  platform::Audio::UseSilent();
  window->CloseForExit();
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(exitCode);
#endif
  return exitCode;
}

int DesktopRunner::Play(platform::Engine& engine, const platform::Window& window) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!quit_ && !platform::Application::quitRequested() && QuitSignals::Caught() == 0) {
    const auto now = Clock::now();
    const double delta = std::chrono::duration<double>(now - last).count();
    last = now;
    engine.Step(std::clamp(delta, 0.0, kLongestFrame));
    // An undrawn frame does not wait for the screen, so it keeps the pace itself.
    if (!window.vsync() || !presented_) std::this_thread::sleep_until(now + std::chrono::duration<double>(kPacedFrame));
  }
  return 0;
}

int DesktopRunner::PlayScript(platform::Engine& engine, platform::Window& window, const Redraw& redraw,
                              std::istream& script) {
  // The last frame is already presented, so the shot draws the game as it is now into the back buffer.
  ScriptDriver driver(engine, settings_.frameDelta, std::cout, [&window, &redraw](const std::string& file) {
    redraw();
    return platform::Screenshot::Save(file, window.drawableSize());
  }, [&window](int width, int height) {
    return window.SetSize({width, height}) ? std::string() : "the window cannot take that size";
  });
  // The first scene opens at the end of the first frame, after the script's head; the script goes on in it.
  driver.OpensTheFirstScene();
  driver_ = &driver;
  const int exitCode = driver.Run(script, std::cerr);
  driver_ = nullptr;
  return exitCode;
}

namespace {

std::optional<std::string> FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// What the replay must be given as well, since the head does not carry it.
std::vector<std::string> ReplayNotes(const Settings& settings) {
  std::vector<std::string> notes;
  if (settings.offline) notes.push_back("Played with --offline: replay it with --offline too.");
  if (!settings.arAnswer.empty() && settings.arAnswer != "ready")
    notes.push_back("Played with --ar " + settings.arAnswer + ": replay it with the same.");
  if (!settings.signedInUser.empty()) notes.push_back("Played by a signed-in cloud user: replay it with the same --signed-in.");
  if (!settings.cloudUrl.empty() || !settings.catalogUrl.empty())
    notes.push_back("Played against a cloud or catalog host: the replay repeats it only as far as the host answers alike.");
  return notes;
}

}  // namespace

int DesktopRunner::Record(platform::Engine& engine, platform::Window& window, std::ostream& file) {
  const double delta = settings_.frameDelta;
  // The head writes whole seconds, so the clock starts on one.
  const std::int64_t now = platform::WallClock::Now().ToMilliseconds();
  const platform::DateTime start = platform::DateTime::FromMilliseconds(now - ((now % 1000) + 1000) % 1000);
  platform::WallClock::Freeze(start);
  const glm::vec2 screen = platform::Canvas::screenSize();
  SessionRecorder recorder(file, {.seed = seed_,
                                  .frameDelta = delta,
                                  .clock = start,
                                  .deviceId = platform::Device::UniqueIdentifier(),
                                  .screen = glm::ivec2(screen),
                                  .notes = ReplayNotes(settings_),
                                  .playerFile = FileText(PlayerFile::Path()),
                                  .playerBackup = FileText(PlayerFile::BackupPath()),
                                  .prefs = FileText(platform::Storage::ConfigFolder() / platform::Prefs::kFileName)});
  recorder_ = &recorder;
  platform::log::Info("Recording this session into " + settings_.recordFile + ".");
  SteadyFrame::Open(engine, delta);
  recorder.Screen(platform::Time::frameCount(), glm::ivec2(platform::Canvas::screenSize()));
  // Game time moves by the fixed delta a frame, and the frames keep to the wall clock's pace when they can.
  using Clock = std::chrono::steady_clock;
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delta));
  auto due = Clock::now() + step;
  while (!quit_ && !platform::Application::quitRequested() && QuitSignals::Caught() == 0) {
    for (const platform::WindowEvent& event : window.PollEvents()) {
      if (event.kind == platform::WindowEvent::Kind::Quit) {
        quit_ = true;
        break;
      }
      const std::int64_t frame = platform::Time::frameCount() + 1;
      if (event.kind == platform::WindowEvent::Kind::EditKey && event.edit == platform::WindowEvent::Edit::Paste)
        recorder.Clipboard(frame, platform::Clipboard::GetText());
      recorder.Input(frame, event);
      Handle(event);
    }
    if (quit_) break;
    SteadyFrame::Run(engine, delta);
    recorder.Screen(platform::Time::frameCount(), glm::ivec2(platform::Canvas::screenSize()));
    recorder.Ran(platform::Time::frameCount());
    const auto now = Clock::now();
    if (now < due) std::this_thread::sleep_until(due);
    // A machine too slow for the pace plays slower rather than rushing to catch up.
    due = std::max(due, now) + step;
  }
  const bool gameQuit = platform::Application::quitRequested();
  const std::string state = ScriptDriver::Inspect(engine, "state").value_or("{}");
  recorder.End(platform::Time::frameCount(), state, !gameQuit);
  // As the replay prints it.
  if (!gameQuit) std::cout << state << std::endl;
  recorder_ = nullptr;
  return 0;
}

void DesktopRunner::Handle(const platform::WindowEvent& event) {
  if (event.kind == platform::WindowEvent::Kind::Quit) {
    quit_ = true;
    if (driver_ != nullptr) driver_->Stop();
    return;
  }
  using Kind = platform::WindowEvent::Kind;
  if (event.kind == Kind::FocusGained || event.kind == Kind::FocusLost) {
    if (driver_ == nullptr) {
      PlayerInput::Focus(event.kind == Kind::FocusGained);
      return;
    }
    // Sound holds while the player looks elsewhere; a script's never does, so what it prints stays the same.
    // But a player who switches away may never come back to this window: what they did so far is kept now.
    if (event.kind == Kind::FocusLost) CloudUserDatabase::SaveIfChanged("the window lost focus");
    return;
  }
  // A script's input is its own, so that a stray mouse never changes what it prints.
  if (driver_ != nullptr) return;
  PlayerInput::Deliver(event);
}
