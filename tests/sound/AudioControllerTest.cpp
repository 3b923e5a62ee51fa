/*
 * Checks what the sound controller sends to the audio layer, using a backend that records each
 * started clip with its volume, pitch and loop flag. Build stores the switches, creates the
 * controller with separate sources for effects, activity sounds and music, gives it clips and runs
 * one frame. A test then calls the controller and reads either the backend's history or the state
 * of a source. Preferences live in a temporary storage folder, so a key is absent unless Build or
 * a click on a switch has written it.
 */
#include "sound/AudioController.h"

#include "data/PrefStrings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "sound/PlayButtonSound.h"
#include "support/ScopedStorage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::AudioSource;
using platform::Prefs;
using platform::RecordingBackend;

// A clip of `seconds` of silence, named for what it stands for.
AudioController::Clip Clip(const std::string& name, double seconds = 0.5) {
  // One byte per frame at 1000 frames a second: 0.5 seconds gives 500 bytes, the music's 60
  // seconds give 60000.
  const auto frames = static_cast<std::uint32_t>(seconds * 1000);
  std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                 16,  0,   0,   0,   1, 0, 1, 0, 0xE8, 3, 0, 0, 0xE8, 3, 0, 0,
                                 1,   0,   8,   0,   'd', 'a', 't', 'a'};
  // The data length goes in with its lowest byte first, as WAV requires: 500 is 0x1F4 and becomes
  // F4 01 00 00.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(frames >> (8 * i)));
  // 128 is the middle level of an unsigned 8-bit sample and therefore silence; 0 would be the
  // lowest level.
  b.resize(b.size() + frames, 128);
  std::string error;
  return platform::AudioClip::Parse(name, b, error);
}

class AudioControllerTest : public ::testing::Test {
 protected:
  // The scene volumes differ from each other and from 0 and 1, so a check can tell a restored
  // volume from a default one.
  static constexpr float kSceneEffects = 0.6f;
  static constexpr float kSceneMusic = 0.4f;

  AudioControllerTest() {
    // Has to follow the move to the temporary folders. It does, because storage is a member and is
    // constructed before this body runs.
    Prefs::Reload();
    platform::Audio::Use(backend);
    platform::Application::Reset();
    // A fixed seed keeps the draws from platform::Random the same from run to run.
    platform::Random::Seed(3);
  }
  // Runs before the members are destroyed, so the engine and its sources go down with the silent
  // output in use, and later tests do not inherit this backend.
  ~AudioControllerTest() override { platform::Audio::UseSilent(); }

  // The scene as a scene builder makes it, started on its first frame.
  AudioController& Build(std::optional<int> soundKey = std::nullopt, std::optional<int> musicKey = std::nullopt) {
    // An empty optional leaves its key unwritten, which is the first-run case. The keys are stored
    // before the controller exists, so whatever it reads at its start is already there.
    if (soundKey) Prefs::SetInt(PrefStrings::SoundID, *soundKey);
    if (musicKey) Prefs::SetInt(PrefStrings::MusicID, *musicKey);
    auto& scene = engine.scenes().GetActiveScene();
    platform::GameObject& root = scene.CreateGameObject("AudioController");
    auto& sound = root.AddComponent<AudioController>();
    effects = &Source(root, "Effects", kSceneEffects);
    activity = &Source(root, "Activity", kSceneEffects);
    music = &Source(root, "Music", kSceneMusic);
    music->SetClip(Clip("music", 60));
    sound.soundAudioSource = *effects;
    sound.activityAudioSource = *activity;
    sound.backgroundMusicAudioSource = *music;
    sound.buttonClickNext = Clip("click_next");
    sound.buttonClickClose = Clip("click_close");
    sound.activityGoIn = Clip("go_in");
    sound.acitivityBallThrow = Clip("ball_throw");
    sound.petPatClip = Clip("pet_pat");
    sound.petSadClip = Clip("pet_sad");
    sound.petAngryClip = Clip("pet_angry");
    sound.petBiteClip = Clip("pet_bite");
    sound.petBathingClip = Clip("pet_bathing", 3);
    sound.petEatClip = Clip("pet_eat", 2);
    // The music starts here, so the backend's history is not empty when Build returns. Tests
    // therefore look at its last entry or search by clip name instead of counting entries.
    engine.Step(kDelta);
    return sound;
  }

  AudioSource& Source(platform::GameObject& root, const std::string& name, float volume) {
    auto& source =
        engine.scenes().GetActiveScene().CreateGameObject(name, &root.transform()).AddComponent<AudioSource>();
    source.SetVolume(volume);
    return source;
  }

  // The last clip played through a source, or nothing.
  std::optional<RecordingBackend::Played> LastOn(const AudioSource& source) const {
    for (auto it = backend->played().rbegin(); it != backend->played().rend(); ++it) {
      if (source.clip() && it->clip == source.clip()->name()) return *it;
    }
    return std::nullopt;
  }
  // Searches the whole history, so a clip that has since been cut still counts as played.
  bool Played(const std::string& clip) const {
    for (const auto& played : backend->played())
      if (played.clip == clip) return true;
    return false;
  }

  static constexpr double kDelta = 1.0 / 60.0;
  // Declared before the backend and the engine, so it is destroyed after both and the folders stay
  // temporary until they are gone.
  testsupport::ScopedStorage storage;
  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
  platform::Engine engine;
  AudioSource* effects = nullptr;
  AudioSource* activity = nullptr;
  AudioSource* music = nullptr;
};

// An empty key was never stored, 0 is off and 1 is on. The name becomes the suffix of the test's
// name, so it has to be unique and made of letters and digits.
struct SwitchCase {
  const char* name;
  std::optional<int> soundKey;
  std::optional<int> musicKey;
  bool effectsHeard;
  bool musicHeard;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of the bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class AudioSwitches : public AudioControllerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AudioSwitches, TheStoredSwitchesDecideWhatIsHeard) {
  const SwitchCase& c = GetParam();
  AudioController& sound = Build(c.soundKey, c.musicKey);
  EXPECT_EQ(sound.soundOn(), c.effectsHeard);
  EXPECT_EQ(sound.musicOn(), c.musicHeard);
  // The music runs either way; off only mutes it.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), c.musicHeard ? kSceneMusic : 0.0f);
  EXPECT_FLOAT_EQ(effects->volume(), c.effectsHeard ? kSceneEffects : 0.0f);
  EXPECT_FLOAT_EQ(activity->volume(), c.effectsHeard ? kSceneEffects : 0.0f);
  // The calls are made with the effects on or off alike; the history below shows that a
  // switched-off sound never reaches the backend, rather than being played at volume 0.
  sound.PlaySound(SoundType::ButtonClickNext, -1, false, false);
  sound.PlayPatClip();
  sound.PlayBathClip();
  EXPECT_EQ(Played("click_next"), c.effectsHeard);
  EXPECT_EQ(Played("pet_bathing"), c.effectsHeard);
  // musicPlaying() means music that can be heard: with the switch off it is false although the
  // source is still running.
  EXPECT_EQ(sound.musicPlaying(), c.musicHeard);
}

INSTANTIATE_TEST_SUITE_P(Keys, AudioSwitches,
                         ::testing::Values(SwitchCase{"FirstRunNoKeysPlaysBoth", {}, {}, true, true},
                                           SwitchCase{"EffectsOffLeavesTheMusic", 0, {}, false, true},
                                           SwitchCase{"MusicOffLeavesTheEffects", {}, 0, true, false},
                                           SwitchCase{"BothOff", 0, 0, false, false},
                                           SwitchCase{"OnesAreOn", 1, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioControllerTest, EffectsPlayAtTheSceneVolumeForMinusOneAndAtTheirOwnOtherwise) {
  AudioController& sound = Build();
  // -1 takes the source's own 0.6. The other two values are used as given, not multiplied by it:
  // 0.25 stays 0.25 and does not become 0.15.
  sound.PlaySound(SoundType::ButtonClickNext, -1, false, false);
  EXPECT_FLOAT_EQ(backend->played().back().volume, kSceneEffects);
  sound.PlaySound(SoundType::ButtonClickNext, 1, false, false);
  EXPECT_FLOAT_EQ(backend->played().back().volume, 1.0f);
  sound.PlaySound(SoundType::ButtonClickNext, 0.25f, false, false);
  EXPECT_FLOAT_EQ(backend->played().back().volume, 0.25f);
}

TEST_F(AudioControllerTest, EffectsNeverLoopAndActivitySoundsLoopAsAsked) {
  AudioController& sound = Build();
  // The last argument asks for a loop, which the effects source must ignore.
  sound.PlaySound(SoundType::AcitivityBallThrow, 1, false, true);
  EXPECT_FALSE(backend->played().back().loop);
  EXPECT_FALSE(effects->loop());
  sound.PlayBathClip();
  EXPECT_EQ(backend->played().back().clip, "pet_bathing");
  EXPECT_TRUE(backend->played().back().loop);
  sound.PlayEatClip();
  EXPECT_TRUE(backend->played().back().loop);
  // Bite follows a looping clip on the same source, so this also shows that the loop flag is set
  // anew for each clip.
  sound.PlayBiteClip();
  EXPECT_FALSE(backend->played().back().loop);
  EXPECT_EQ(sound.playingActivityClip(), "pet_bite");
}

TEST_F(AudioControllerTest, ANewSoundCutsTheOneOnItsOwnSourceOnly) {
  AudioController& sound = Build();
  // No Step runs in this test after Build, so a sound that ends here was cut by another call and
  // did not run out.
  sound.PlayBathClip();
  sound.PlaySound(SoundType::ButtonClickNext, -1, false, false);
  sound.PlaySound(SoundType::ButtonClickClose, -1, false, false);
  EXPECT_EQ(effects->clip()->name(), "click_close");
  EXPECT_TRUE(effects->isPlaying());
  EXPECT_EQ(sound.playingActivityClip(), "pet_bathing") << "effects do not cut the activity sound";
  sound.PlaySadClip();
  EXPECT_EQ(sound.playingActivityClip(), "pet_sad");
  EXPECT_TRUE(effects->isPlaying()) << "the activity sound does not cut the effect";
  EXPECT_EQ(sound.lastEffect(), "click_close");
}

TEST_F(AudioControllerTest, RandomPitchLiesBetweenOneAndOneThirdMoreAndPatsNeverChangePitch) {
  AudioController& sound = Build();
  bool varied = false;
  // The range has to hold for each of the forty draws, while a single pitch above 1.01 is enough
  // to show that it varies; a pitch stuck at 1 would fail.
  for (int i = 0; i < 40; ++i) {
    sound.PlaySound(SoundType::ActivityGoIn, 1, true, false);
    const float pitch = backend->played().back().pitch;
    EXPECT_GE(pitch, 1.0f);
    EXPECT_LE(pitch, 1.3f);
    varied |= pitch > 1.01f;
  }
  EXPECT_TRUE(varied);
  for (int i = 0; i < 10; ++i) {
    sound.PlayRandomClip();
    EXPECT_FLOAT_EQ(backend->played().back().pitch, 1.0f);
  }
  // The forty draws above left random pitches behind on effects, so a plain call has to play at 1
  // again.
  sound.PlaySound(SoundType::ButtonClickNext, 1, false, false);
  EXPECT_FLOAT_EQ(backend->played().back().pitch, 1.0f);
}

TEST_F(AudioControllerTest, SwitchingEffectsBackOnRestoresTheSceneVolumeAlsoWhenTheSceneStartedOff) {
  // The sources have been at volume 0 since the start, so the controller must have remembered 0.6
  // from before it muted them.
  AudioController& sound = Build(0);
  sound.OnClickSound();
  EXPECT_TRUE(sound.soundOn());
  // The default of -1 matches neither stored value, so a missing key cannot pass for on or off.
  EXPECT_EQ(Prefs::GetInt(PrefStrings::SoundID, -1), 1);
  EXPECT_FLOAT_EQ(effects->volume(), kSceneEffects);
  EXPECT_FLOAT_EQ(activity->volume(), kSceneEffects);
  sound.OnClickSound();
  EXPECT_EQ(Prefs::GetInt(PrefStrings::SoundID, -1), 0);
  EXPECT_FLOAT_EQ(effects->volume(), 0.0f);
  sound.PlayAngryClip();
  EXPECT_FALSE(Played("pet_angry")) << "off blocks new sounds too";
}

TEST_F(AudioControllerTest, MusicOffMutesTheMusicWhichPlaysOn) {
  AudioController& sound = Build();
  // Build stored no key, so the music starts switched on and the first click turns it off.
  sound.OnClickMusic();
  EXPECT_EQ(Prefs::GetInt(PrefStrings::MusicID, -1), 0);
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  EXPECT_TRUE(music->isPlaying());
  sound.OnClickMusic();
  EXPECT_FLOAT_EQ(music->volume(), kSceneMusic);
}

TEST_F(AudioControllerTest, StopsEndTheSoundAndItsLooping) {
  AudioController& sound = Build();
  sound.PlayEatClip();
  // The eat clip loops, so the stop has to clear the loop flag as well as end the clip.
  sound.StopActivitySound();
  EXPECT_FALSE(activity->isPlaying());
  EXPECT_FALSE(activity->loop());
  sound.PlaySound(SoundType::ButtonClickNext, 1, false, false);
  sound.StopSound();
  EXPECT_FALSE(effects->isPlaying());
  // This stops the source itself, whereas OnClickMusic only mutes it; isPlaying() tells the two
  // apart.
  sound.TurnOffBackgroundMusic();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(sound.musicPlaying());
  sound.TurnOnBackgroundMusic();
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioControllerTest, ATypeWithoutAClipPlaysNothing) {
  AudioController& sound = Build();
  // Build assigned no clip for this type, and the two casts below pass raw numbers. In each case
  // the call has to return without touching the last effect.
  sound.PlaySound(SoundType::ButtonClickYes, 1, false, false);
  sound.PlaySound(static_cast<SoundType>(4), 1, false, false);
  sound.PlaySound(static_cast<SoundType>(42), 1, false, false);
  EXPECT_EQ(sound.lastEffect(), "");
}

// The game paused or out of sight holds every voice where it is, and lets it go on after.
TEST_F(AudioControllerTest, VoicesAreHeldWhileThePlayerLooksAwayOrTheGameIsPaused) {
  Build();
  // The first entry is the music started in Build. Its voice number is kept because the backend is
  // asked by voice whether it is paused.
  const int musicVoice = backend->played().front().voice;
  ASSERT_EQ(backend->played().front().clip, "music");
  platform::Application::SetFocused(false);
  engine.Step(kDelta);
  EXPECT_TRUE(backend->voice(musicVoice).paused);
  EXPECT_TRUE(music->isPlaying()) << "held, not stopped";
  platform::Application::SetFocused(true);
  engine.Step(kDelta);
  EXPECT_FALSE(backend->voice(musicVoice).paused);
  // A time scale of 0 pauses the game and has to hold the voices just as lost focus does.
  platform::Time::SetTimeScale(0);
  engine.Step(kDelta);
  EXPECT_TRUE(backend->voice(musicVoice).paused);
  // Read after the frame that paused the voice, so one more frame must leave the time exactly
  // unchanged.
  const double heldAt = music->time();
  engine.Step(kDelta);
  EXPECT_DOUBLE_EQ(music->time(), heldAt);
  platform::Time::SetTimeScale(1);
  engine.Step(kDelta);
  EXPECT_FALSE(backend->voice(musicVoice).paused);
}

TEST_F(AudioControllerTest, AButtonPlaysItsOwnSoundAtItsVolumeWithoutRandomPitch) {
  Build();
  auto& object = engine.scenes().GetActiveScene().CreateGameObject("CloseButton");
  auto& button = object.AddComponent<platform::Button>();
  auto& sound = object.AddComponent<PlayButtonSound>();
  sound.type = SoundType::ButtonClickClose;
  sound.volume = 0.5f;
  // A close button's own action hides it; its click still sounds.
  button.onClick.Subscribe([&object] { object.SetActive(false); });
  engine.Step(kDelta);
  button.OnPointerClick({});
  // back() needs at least one entry, so an empty history ends the test here.
  ASSERT_FALSE(backend->played().empty());
  EXPECT_EQ(backend->played().back().clip, "click_close");
  EXPECT_FLOAT_EQ(backend->played().back().volume, 0.5f);
  EXPECT_FLOAT_EQ(backend->played().back().pitch, 1.0f);
}

}  // namespace
