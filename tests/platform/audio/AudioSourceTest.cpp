/*
 * Steps an engine by hand in quarter-second frames and checks where a one-second silent clip
 * stands after each run of frames. The fixture switches Audio to its silent backend and gives an
 * AudioSource on the object "dog" a fresh clip, so a test needs just Play and StepFrames to move
 * through it. Position is clip time: it grows with scaled game time and pitch. The last two tests
 * build their own engine, one to destroy it in mid-sound and one to run on whatever backend the
 * machine offers.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// One second of 8-bit mono silence at 1000 Hz, built in memory.
std::shared_ptr<const AudioClip> OneSecondClip() {
  std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                 16,  0,   0,   0,   1, 0, 1, 0, 0xE8, 3, 0, 0, 0xE8, 3, 0, 0,
                                 1,   0,   8,   0,   'd', 'a', 't', 'a', 0xE8, 3, 0, 0};
  // In 8-bit WAV data samples are unsigned and 128 is the zero level, so 1000 of them at 1000 Hz
  // make one silent second.
  b.resize(b.size() + 1000, 128);
  std::string error;
  return AudioClip::Parse("tone", b, error);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Quarter seconds add up exactly, so ends fall on known frames.
  static constexpr double kDelta = 0.25;

  // The members below are built before this body runs, so the engine, dog and source already exist
  // when the backend is chosen.
  AudioSourceTest() {
    Audio::UseSilent();
    source.SetClip(OneSecondClip());
  }
  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kDelta);
  }

  // The order of these three matters: dog is made in the engine's active scene and source is a
  // component of dog, so engine must be constructed first.
  Engine engine;
  GameObject& dog = engine.scenes().GetActiveScene().CreateGameObject("dog");
  AudioSource& source = dog.AddComponent<AudioSource>();
};

// Three frames reach 0.75 and the fourth reaches 1.0, the clip's end. The source then reports 0.0,
// not 1.0, because stopping by itself also rewinds.
TEST_F(AudioSourceTest, ANonLoopingClipStopsByItselfAtItsEnd) {
  source.Play();
  StepFrames(3);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.time(), 0.75);
  StepFrames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, PitchScalesHowLongTheClipPlays) {
  // At pitch 2 a frame covers 0.25 * 2 = 0.5 s of the clip, so two frames finish it.
  source.SetPitch(2.0f);
  source.Play();
  StepFrames(1);
  EXPECT_TRUE(source.isPlaying());
  StepFrames(1);
  EXPECT_FALSE(source.isPlaying());

  // At pitch 0.5 a frame covers 0.125 s: seven frames reach 0.875 and the eighth reaches 1.0.
  source.SetPitch(0.5f);
  source.Play();
  StepFrames(7);
  EXPECT_TRUE(source.isPlaying());
  StepFrames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
  source.Play();
  StepFrames(2);
  source.Pause();
  // Ten frames are 2.5 s, more than enough to end the clip if the pause let time through. The
  // position stays at 0.5, which leaves two frames to play after UnPause.
  StepFrames(10);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  EXPECT_DOUBLE_EQ(source.time(), 0.5);
  source.UnPause();
  StepFrames(1);
  EXPECT_TRUE(source.isPlaying());
  StepFrames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndUnPauseDoesNotRestartAStoppedSource) {
  source.Play();
  StepFrames(2);
  source.Stop();
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
  source.UnPause();
  EXPECT_FALSE(source.isPlaying());
  // Three frames from the start reach 0.75, still inside the clip. Going on from the old 0.5 would
  // end it on the second frame.
  source.Play();
  StepFrames(3);
  EXPECT_TRUE(source.isPlaying()) << "a replay must start from the beginning";
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndWrapsItsTime) {
  source.SetLoop(true);
  source.Play();
  // Nine frames are 2.25 s, so the clip wraps twice and stands at 0.25.
  StepFrames(9);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.time(), 0.25);
}

TEST_F(AudioSourceTest, TimeRunsInGameTimeSoAPausedGameHoldsTheSound) {
  source.Play();
  // Eight frames would be two seconds at normal scale. With the scale at zero the source still
  // counts as playing, unlike after Pause, but its time does not move.
  Time::SetTimeScale(0.0);
  StepFrames(8);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
  // The scale is static and outlives this fixture, so it goes back to 1 or later tests would stand
  // still. The checks above are EXPECTs, which do not return early, so this line is reached even
  // when one fails.
  Time::SetTimeScale(1.0);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPitchCannotStallASound) {
  const std::vector<std::pair<float, float>> volumes = {{-1.0f, 0.0f}, {0.4f, 0.4f}, {3.0f, 1.0f}};
  for (const auto& [given, kept] : volumes) {
    source.SetVolume(given);
    EXPECT_EQ(source.volume(), kept) << given;
  }
  // Zero and negative pitches both end up at the lowest pitch, so clip time keeps moving forward.
  source.SetPitch(0.0f);
  EXPECT_EQ(source.pitch(), AudioSource::kLowestPitch);
  source.SetPitch(-2.0f);
  EXPECT_EQ(source.pitch(), AudioSource::kLowestPitch);
}

// Covers both ways a source goes inactive: its own enabled flag and its object's active flag. Play
// is called again in between so that the second check starts from a playing source.
TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsIt) {
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  source.Play();
  dog.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayIsRefusedWithoutAClipOrWhileInactive) {
  testsupport::LogCapture log;
  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains("without a clip"));
  // The clip goes back in before the source is disabled, so the second refusal can come only from
  // the inactive state.
  source.SetClip(OneSecondClip());
  source.SetEnabled(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(AudioSourceTest, DestroyingPlayingSourcesLeavesTheOthersPlaying) {
  GameObject& cat = engine.scenes().GetActiveScene().CreateGameObject("cat");
  AudioSource& other = cat.AddComponent<AudioSource>();
  other.SetClip(OneSecondClip());
  other.Play();
  source.Play();
  // Removes the component alone and leaves dog in place, whereas the later call removes cat
  // together with its source. Each has sound left to play at that moment, and neither reference is
  // used after its Destroy.
  Object::Destroy(source);
  StepFrames(1);
  Object::Destroy(cat);
  StepFrames(4);
  GameObject& bird = engine.scenes().GetActiveScene().CreateGameObject("bird");
  AudioSource& last = bird.AddComponent<AudioSource>();
  last.SetClip(OneSecondClip());
  last.Play();
  StepFrames(1);
  EXPECT_TRUE(last.isPlaying());
}

TEST(AudioSourceEngine, AnEngineTornDownWhileSoundsPlayEndsCleanly) {
  Audio::UseSilent();
  // The engine lives on the heap so that it can be destroyed in mid-clip, at 0.25 of 1 s. After
  // reset() dog and source dangle and must not be touched. There is no expectation here: the test
  // passes if teardown and a step of a second engine run through.
  auto engine = std::make_unique<Engine>();
  GameObject& dog = engine->scenes().GetActiveScene().CreateGameObject("dog");
  AudioSource& source = dog.AddComponent<AudioSource>();
  source.SetClip(OneSecondClip());
  source.Play();
  engine->Step(0.25);
  engine.reset();
  Engine fresh;
  fresh.Step(0.25);
}

// Machines without a sound card (CI, Xvfb) must fall back to silence and still keep time.
TEST(AudioBackendChoice, AskingForTheDeviceAlwaysLeavesAWorkingBackend) {
  testsupport::LogCapture log;
  // Either answer is accepted, since it depends on the machine; a silent fallback must only say so
  // in the log.
  const bool audible = Audio::UseDevice();
  if (!audible) {
    EXPECT_TRUE(log.Contains("playing silently"));
  }
  {
    // The inner scope destroys the engine and its source before the backend is switched again
    // below. The clip must end on the fourth frame with or without a device.
    Engine engine;
    GameObject& dog = engine.scenes().GetActiveScene().CreateGameObject("dog");
    AudioSource& source = dog.AddComponent<AudioSource>();
    source.SetClip(OneSecondClip());
    source.SetVolume(0.0f);
    source.Play();
    for (int i = 0; i < 3; ++i) engine.Step(0.25);
    EXPECT_TRUE(source.isPlaying());
    engine.Step(0.25);
    EXPECT_FALSE(source.isPlaying());
  }
  Audio::UseSilent();
}

}  // namespace
}  // namespace platform
