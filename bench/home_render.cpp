// Draws the home of a returning player (past the tutorial, unless --first-day) offscreen at 1280x720 for a fixed
// number of frames, with the game's renderers and with the straightforward
// ones of bench/reference (the same meshes and widgets, drawn as the game drew
// them before), in turns, so that both see the machine as it is at that
// moment. Each frame is one engine step and the whole draw, finished
// (glFinish), so a software renderer's threads are inside the figure. Then
// each renderer plays 60 frames a second for a while, and the CPU it takes is
// the process's CPU time (every thread) over the wall time: cores.
// With --apart the world and the interface are also timed alone, each
// renderer's, the interface over a target cleared to the room's colour.
// "game, rooms redrawn" is the game's frame as it was before it copied a still
// view's rooms from a picture of them: it draws them every frame.
// Not a Google Benchmark: it needs a GL context. Under Xvfb (Mesa llvmpipe):
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/home_render [--apart] [--first-day] [--shots DIR]

#include "BenchGame.h"
#include "reference/ReferenceCanvasRenderer.h"
#include "reference/ReferenceSceneRenderer.h"

#include "platform/render/CanvasRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"

#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 kSize{1280, 720};
constexpr int kRounds = 10;
constexpr int kFramesPerRound = 60;
constexpr double kPacedSeconds = 4.0;

// A colour and depth target of the bench's size, so that the window's own size and presenting play no part.
class Offscreen {
 public:
  Offscreen() {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize.x, kSize.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize.x, kSize.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  ~Offscreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers_);
    glDeleteFramebuffers(1, &framebuffer_);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool complete() const { return complete_; }

 private:
  GLuint framebuffer_ = 0;
  GLuint buffers_[2] = {0, 0};
  bool complete_ = false;
};

double CpuSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Contender {
  const char* name;
  std::function<void()> draw;
  std::vector<double> milliseconds;
  double cores = 0;
  double mainCpu = 0;
  double allCpu = 0;
};

void Frame(BenchGame& game, const Contender& contender) {
  game.engine().Step(BenchGame::kDelta);
  contender.draw();
  glFinish();
}

void TimeRound(BenchGame& game, Contender& contender) {
  const double main0 = CpuSeconds(RUSAGE_THREAD);
  const double all0 = CpuSeconds();
  for (int i = 0; i < kFramesPerRound; ++i) {
    const auto begin = Clock::now();
    Frame(game, contender);
    contender.milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
  }
  contender.mainCpu += CpuSeconds(RUSAGE_THREAD) - main0;
  contender.allCpu += CpuSeconds() - all0;
}

// Frames paced at 60 a second, as the game plays them.
void TimeCores(BenchGame& game, Contender& contender) {
  const auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  const int frames = static_cast<int>(kPacedSeconds * 60.0);
  for (int frame = 0; frame < frames; ++frame) {
    Frame(game, contender);
    std::this_thread::sleep_until(start + std::chrono::duration<double>((frame + 1) / 60.0));
  }
  contender.cores = (CpuSeconds() - cpuStart) / std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The interface alone, over what a room's clear leaves.
void ClearForInterface() {
  glClearColor(0.36f, 0.27f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

int main(int argc, char** argv) {
  // --shots DIR also saves one frame of each renderer there, to compare them by eye.
  const char* shots = nullptr;
  bool apart = false;
  // --first-day draws the home of a player who has not finished the tutorial:
  // its first card and the veil over the whole screen are up.
  bool firstDay = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--apart") == 0) {
      apart = true;
    } else if (std::strcmp(argv[i], "--first-day") == 0) {
      firstDay = true;
    } else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
      shots = argv[++i];
    } else {
      std::fprintf(stderr, "home_render: unknown argument %s; usage: home_render [--apart] [--first-day] [--shots DIR]\n", argv[i]);
      return 2;
    }
  }
  std::string error;
  const auto window = platform::Window::Open("Woofden home render", error);
  if (!window) {
    std::fprintf(stderr, "home_render: no window (%s); run it under xvfb-run.\n", error.c_str());
    return 1;
  }
  const auto scene = platform::SceneRenderer::Create();
  // The game's renderer as it was before it kept a still view's rooms in a picture: it draws them every frame.
  const auto redrawing = platform::SceneRenderer::Create();
  const auto canvas = platform::CanvasRenderer::Create();
  const auto referenceScene = reference::ReferenceSceneRenderer::Create();
  const auto referenceCanvas = reference::ReferenceCanvasRenderer::Create();
  if (!scene || !redrawing || !canvas || !referenceScene || !referenceCanvas) return 1;
  redrawing->SetKeepStillPicture(false);
  const Offscreen target;
  if (!target.complete()) {
    std::fprintf(stderr, "home_render: the offscreen target is not complete.\n");
    return 1;
  }
  BenchGame game(firstDay ? BenchGame::Start::ReturningPlayer : BenchGame::Start::ReturningPlayerPastTutorial);
  platform::Canvas::SetScreenSize(kSize.x, kSize.y);
  if (!game.Reach(PrefStrings::MainScene)) {
    std::fprintf(stderr, "home_render: the home was not reached.\n");
    return 1;
  }
  std::vector<Contender> contenders = {
      {"game", [&] { scene->Draw(kSize); canvas->Draw(kSize); }, {}, 0},
      {"reference", [&] { referenceScene->Draw(kSize); referenceCanvas->Draw(kSize); }, {}, 0},
  };
  if (apart) {
    contenders.push_back({"game world", [&] { scene->Draw(kSize); }, {}, 0});
    contenders.push_back({"reference world", [&] { referenceScene->Draw(kSize); }, {}, 0});
    contenders.push_back({"game interface", [&] { ClearForInterface(); canvas->Draw(kSize); }, {}, 0});
    contenders.push_back({"reference interface", [&] { ClearForInterface(); referenceCanvas->Draw(kSize); }, {}, 0});
  }
  // Last, so that the pairs above keep their places; it is set against the reference's whole frame.
  const std::size_t redrawn = contenders.size();
  contenders.push_back({"game, rooms redrawn", [&] { redrawing->Draw(kSize); canvas->Draw(kSize); }, {}, 0});
  // One frame each first: textures, glyph atlases and buffers are made then, not in the figures.
  for (const Contender& contender : contenders) Frame(game, contender);
  for (int round = 0; round < kRounds; ++round) {
    for (Contender& contender : contenders) TimeRound(game, contender);
  }
  // Cores are the whole frame's, as the game plays it.
  for (std::size_t i : {std::size_t{0}, std::size_t{1}, redrawn}) TimeCores(game, contenders[i]);
  // The shots are taken once the still meshes have been merged, as the player
  // sees the home, and of one and the same frame.
  if (shots != nullptr) {
    game.engine().Step(BenchGame::kDelta);
    for (std::size_t i = 0; i < 2; ++i) {
      const Contender& contender = contenders[i];
      contender.draw();
      const std::string file = std::string(shots) + "/home-" + contender.name + ".png";
      const std::string failed = platform::Screenshot::Save(file, kSize);
      if (!failed.empty()) std::fprintf(stderr, "home_render: %s\n", failed.c_str());
    }
    // The same frame with the still rooms drawn rather than copied, which must look the same.
    contenders[redrawn].draw();
    const std::string failed = platform::Screenshot::Save(std::string(shots) + "/home-game-rooms-redrawn.png", kSize);
    if (!failed.empty()) std::fprintf(stderr, "home_render: %s\n", failed.c_str());
  }
  const GLubyte* renderer = glGetString(GL_RENDERER);
  std::printf("The home at %dx%d offscreen on %s, %d frames each in %d turns:\n", kSize.x, kSize.y,
              reinterpret_cast<const char*>(renderer), kRounds * kFramesPerRound, kRounds);
  for (const Contender& contender : contenders) {
    const auto perFrame = [&](double seconds) { return seconds * 1000.0 / static_cast<double>(contender.milliseconds.size()); };
    std::printf("  %-20s median %.3f ms a frame (CPU: %.2f ms on this thread, %.2f ms on all)", contender.name,
                Median(contender.milliseconds), perFrame(contender.mainCpu), perFrame(contender.allCpu));
    if (contender.cores > 0) std::printf(", %.2f cores at 60 frames a second", contender.cores);
    std::printf("\n");
  }
  // Game and reference stand in pairs: the whole frame, then the world and the interface.
  for (std::size_t i = 0; i + 1 < redrawn; i += 2) {
    std::printf("  %s over %s: %.2f of the frame time\n", contenders[i].name, contenders[i + 1].name,
                Median(contenders[i].milliseconds) / Median(contenders[i + 1].milliseconds));
  }
  std::printf("  %s over reference: %.2f of the frame time\n", contenders[redrawn].name,
              Median(contenders[redrawn].milliseconds) / Median(contenders[1].milliseconds));
  return 0;
}
