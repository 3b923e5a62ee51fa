#include "app/DesktopRunner.h"

#include "app/GameServices.h"
#include "app/GameSetup.h"
#include "app/PlayerInput.h"
#include "app/QuitSignals.h"
#include "app/ScriptDriver.h"
#include "app/ScriptSource.h"
#include "platform/ar/ArCameraFeed.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/storage/FileWriter.h"
#include "platform/audio/Audio.h"
#include "platform/input/Clipboard.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "scenes/GameScenes.h"
#include "startup/CloudUserDatabase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

int DesktopRunner::Run() {
  ScriptSource script;
  if (!script.Open(settings_.scriptFile)) return 2;
  std::string error;
  const std::unique_ptr<platform::Window> window = platform::Window::Open("Woofden", error);
  if (!window) {
    std::fprintf(stderr, "woofden: cannot open the game's window: %s. Run woofden --headless to play without one.\n",
                 error.c_str());
    return 1;
  }
  const std::unique_ptr<platform::SceneRenderer> scene = platform::SceneRenderer::Create();
  const std::unique_ptr<platform::CanvasRenderer> renderer = platform::CanvasRenderer::Create();
  if (!scene || !renderer) {
    std::fprintf(stderr, "woofden: this display cannot draw the game. Run woofden --headless to play without one.\n");
    return 1;
  }
  // The AR mode's camera picture; the rest of the game plays without it.
  const std::unique_ptr<platform::ArCameraFeed> feed = platform::ArCameraFeed::Create();
  if (!feed) platform::log::Warning("The AR camera picture cannot be drawn on this display; the AR mode will show no room.");
  const Redraw redraw = [&window, &feed, &scene, &renderer] {
    if (feed) feed->Draw(*window);
    scene->Draw(*window);
    renderer->Draw(*window);
  };
  GameSetup::Apply(settings_);
  platform::Application::SetResizableWindow(true);
  // After the window, whose library would otherwise turn the signals into a plain quit.
  QuitSignals::Install();
  // Text fields copy and paste through the system's clipboard.
  platform::Clipboard::Use([&window] { return window->ClipboardText(); },
                           [&window](const std::string& text) { window->SetClipboardText(text); });
  platform::Audio::UseDevice();
  int exitCode = 0;
  {
    platform::Engine engine;
    GameServices::Attach(engine);
    scenes::RegisterGameScenes(engine.scenes());
    const glm::ivec2 drawable = window->drawableSize();
    platform::Canvas::SetScreenSize(drawable.x, drawable.y);
    engine.AddFrameHook(platform::FramePhase::Input, [this, &window](double) {
      for (const platform::WindowEvent& event : window->PollEvents()) Handle(event);
    });
    if (feed) feed->Attach(engine, *window);
    scene->Attach(engine, *window);
    renderer->Attach(engine, *window);
    // The game's own photos are drawn afresh, so what it hid for them is not in them.
    platform::ScreenCapture::SetProvider([&window, &redraw]() -> std::optional<platform::Picture> {
      redraw();
      return platform::Screenshot::Read(window->drawableSize());
    });
    engine.scenes().LoadScene(0);
    exitCode = script.stream() != nullptr ? PlayScript(engine, *window, redraw, *script.stream()) : Play(engine, *window);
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
    if (!window.vsync()) std::this_thread::sleep_until(now + std::chrono::duration<double>(kPacedFrame));
  }
  return 0;
}

int DesktopRunner::PlayScript(platform::Engine& engine, platform::Window& window, const Redraw& redraw,
                              std::istream& script) {
  // The first scene opens at the end of the first frame; a script starts in it.
  engine.Step(settings_.frameDelta);
  // The last frame is already presented, so the shot draws the game as it is now into the back buffer.
  ScriptDriver driver(engine, settings_.frameDelta, std::cout, [&window, &redraw](const std::string& file) {
    redraw();
    return platform::Screenshot::Save(file, window.drawableSize());
  }, [&window](int width, int height) {
    return window.SetSize({width, height}) ? std::string() : "the window cannot take that size";
  });
  driver_ = &driver;
  const int exitCode = driver.Run(script, std::cerr);
  driver_ = nullptr;
  return exitCode;
}

void DesktopRunner::Handle(const platform::WindowEvent& event) {
  if (event.kind == platform::WindowEvent::Kind::Quit) {
    quit_ = true;
    if (driver_ != nullptr) driver_->Stop();
    return;
  }
  // Sound holds while the player looks elsewhere; a script never does, so what it prints stays the same.
  using Kind = platform::WindowEvent::Kind;
  if (event.kind == Kind::FocusGained || event.kind == Kind::FocusLost) {
    if (driver_ == nullptr) platform::Application::SetFocused(event.kind == Kind::FocusGained);
    // A player who switches away may never come back to this window: what they did so far is kept now.
    if (event.kind == Kind::FocusLost) CloudUserDatabase::SaveIfChanged("the window lost focus");
    return;
  }
  // A script's input is its own, so that a stray mouse never changes what it prints.
  if (driver_ != nullptr) return;
  PlayerInput::Deliver(event);
}
