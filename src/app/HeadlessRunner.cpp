#include "app/HeadlessRunner.h"

#include "app/GameSetup.h"
#include "app/HeadlessBoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/web/Web.h"

#include <cstdio>

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int HeadlessRunner::Run() {
  GameSetup::Apply(settings_);
  platform::Engine engine;
  engine.AddFrameHook(platform::FramePhase::Input, [](double) { platform::Web::Poll(); });
  engine.scenes().Register("Boot", [this](platform::Scene& scene) {
    scene.CreateGameObject("Boot").AddComponent<HeadlessBoot>().report = Say;
  });
  engine.scenes().LoadScene("Boot");
  Say("Woofden is running headless at " + std::to_string(static_cast<int>(1.0 / kFrameDelta + 0.5)) + " frames a second.");
  const int frames = settings_.frames > 0 ? settings_.frames : kDefaultFrames;
  for (int frame = 0; frame < frames; ++frame) engine.Step(kFrameDelta);
  Say("Ran " + std::to_string(frames) + " frames, " + std::to_string(platform::Time::time()).substr(0, 5) +
      " seconds of game time. The window and the scenes come next.");
  return 0;
}
