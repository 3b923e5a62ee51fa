/*
 * Plays effects, puppy sounds and music on three audio sources and keeps the two switches that
 * mute them. Start loads the switches and the scene's volumes once; PlayOn and both click handlers
 * call it first, so a sound or a press that comes before the engine's own Start call still finds
 * them loaded. Effects and puppy sounds share PlayOn, which refuses to play while effects are off,
 * whereas music has its own source and is muted by volume alone. A switch press flips the flag,
 * saves it, then updates the icon and the volume.
 */
#include "sound/AudioController.h"

#include "data/PrefStrings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"

namespace {

// Compared for exact equality in PlayOn, so callers must pass exactly -1; other values go to the
// source as they are.
constexpr float kUseSceneVolume = -1.0f;
constexpr float kHighestRandomPitch = 1.3f;

void Show(const platform::Ref<platform::Image>& icon, const AudioController::Sprite& sprite) {
  if (platform::Image* image = icon.get()) image->SetSprite(sprite);
}

void SetVolume(const platform::Ref<platform::AudioSource>& source, float volume) {
  if (platform::AudioSource* target = source.get()) target->SetVolume(volume);
}

// A key that was never saved counts as on, so a new player hears everything; a saved value other
// than 1 counts as off.
bool SwitchOn(const std::string& key) { return !platform::Prefs::HasKey(key) || platform::Prefs::GetInt(key) == 1; }

}  // namespace

void AudioController::Awake() {
  // The first live controller keeps the slot; a second one in the scene does not replace it.
  if (!instance) instance = *this;
}

void AudioController::OnDestroy() {
  // Only the registered controller clears the slot, so destroying a duplicate leaves the working
  // one reachable.
  if (instance.get() == this) instance = nullptr;
}

// The scene's volumes are read once, before any muting, so turning a switch
// back on restores them also when the scene started with it off.
void AudioController::Start() {
  // Without this guard a second run would read back the volume ApplySoundVolume has set, which is
  // 0 while muted, and take that as the scene's volume.
  if (started_) return;
  started_ = true;
  soundOn_ = SwitchOn(PrefStrings::SoundID);
  ShowSoundIcon();
  if (const platform::AudioSource* effects = soundAudioSource.get()) defaultSoundVolume_ = effects->volume();
  ApplySoundVolume();
  musicOn_ = SwitchOn(PrefStrings::MusicID);
  ShowMusicIcon();
  // Zero counts as a given volume here; only a negative one falls back to the source's own.
  if (const platform::AudioSource* music = backgroundMusicAudioSource.get())
    defaultMusicVolume_ = sceneMusicVolume >= 0 ? sceneMusicVolume : music->volume();
  ApplyMusicVolume();
  // The music belongs to the scene: it starts with it and loops until it ends.
  platform::AudioSource* music = backgroundMusicAudioSource.get();
  // Music already playing is left alone, so a source that is still running does not start its
  // track again.
  if (music != nullptr && music->clip() && !music->isPlaying()) TurnOnBackgroundMusic();
}

const AudioController::Clip& AudioController::ClipFor(SoundType type) const {
  // Static because the function returns a reference, which must outlive the call. Numbers without
  // a case, such as 4, end up here, and PlayOn then plays nothing for the null clip.
  static const Clip none;
  switch (type) {
    case SoundType::ButtonClickAcitivity: return buttonClickAcitivity;
    case SoundType::ButtonClickNext: return buttonClickNext;
    case SoundType::ButtonClickTutorial: return buttonClickTutorial;
    case SoundType::ButtonClickStore: return buttonClickStore;
    case SoundType::ButtonClickScene: return buttonClickScene;
    case SoundType::ButtonClickSwitch: return buttonClickSwitch;
    case SoundType::ButtonClickClose: return buttonClickClose;
    case SoundType::ButtonClickYes: return buttonClickYes;
    case SoundType::ButtonClickNo: return buttonClickNo;
    case SoundType::ButtonClickOk: return buttonClickOk;
    case SoundType::ActivityGoIn: return activityGoIn;
    case SoundType::ActivityGoOut: return activityGoOut;
    case SoundType::ActivityFoodOnTable: return activityFoodOnTable;
    case SoundType::ActivityFoodGoIn: return activityFoodGoIn;
    case SoundType::AcitivityNotPossible: return acitivityNotPossible;
    case SoundType::AcitivityBallThrow: return acitivityBallThrow;
    case SoundType::AcitivityBallPickup: return activityBallPickup;
  }
  return none;
}

// Effects never loop, whatever the caller asks.
void AudioController::PlaySound(SoundType type, float volume, bool randomPitch, bool /*loop*/) {
  Play(ClipFor(type), volume, randomPitch, false);
}

void AudioController::Play(const Clip& clip, float volume, bool randomPitch, bool /*loop*/) {
  // PlayOn returns true only with a clip present, so the name can be read below; a refused sound
  // leaves lastEffect_ as it was.
  if (!PlayOn(soundAudioSource, clip, volume, randomPitch, false)) return;
  lastEffect_ = clip->name();
  platform::log::Info(clip->name() + " called");
}

// Every caller passes randomPitch false; the puppy's voice keeps its own pitch.
void AudioController::PlayActivitySound(const Clip& clip, float volume, bool /*randomPitch*/, bool loop) {
  PlayOn(activityAudioSource, clip, volume, false, loop);
}

// Nothing plays while effects are off or without a clip; -1 is the scene's volume. A new sound cuts the last.
bool AudioController::PlayOn(const platform::Ref<platform::AudioSource>& on, const Clip& clip, float volume,
                             bool randomPitch, bool loop) {
  Start();
  platform::AudioSource* source = on.get();
  if (!soundOn_ || !clip || source == nullptr) return false;
  // The scene's volume is the one read from the effects source, for the activity source as well.
  // With a default of 0.4, passing -1 plays at 0.4 and passing 1 plays at 1.
  source->SetVolume(volume == kUseSceneVolume ? defaultSoundVolume_ : volume);
  if (source->isPlaying()) source->Stop();
  source->SetLoop(loop);
  source->SetClip(clip);
  // Set on each play, so a random pitch from the previous sound does not carry over to this one.
  source->SetPitch(randomPitch ? platform::Random::Range(1.0f, kHighestRandomPitch) : 1.0f);
  source->Play();
  return true;
}

void AudioController::PlayPatClip() { PlayActivitySound(petPatClip, 1, false, false); }
void AudioController::PlaySadClip() { PlayActivitySound(petSadClip, 1, false, false); }
void AudioController::PlayAngryClip() { PlayActivitySound(petAngryClip, 1, false, false); }
void AudioController::PlayBiteClip() { PlayActivitySound(petBiteClip, 1, false, false); }
void AudioController::PlayPlayClip() { PlayActivitySound(petPlayClip, 1, false, false); }
// Bathing and eating loop, so they run until StopActivitySound or until another puppy sound
// replaces them.
void AudioController::PlayBathClip() { PlayActivitySound(petBathingClip, 1, false, true); }
void AudioController::PlayEatClip() { PlayActivitySound(petEatClip, 1, false, true); }

void AudioController::PlayRandomClip() {
  switch (platform::Random::Range(0, 3)) {
    case 0: PlayPatClip(); break;
    case 1: PlaySadClip(); break;
    // Takes each draw other than 0 and 1, so the choice is among pat, sad and angry only.
    default: PlayAngryClip(); break;
  }
}

void AudioController::StopSound() {
  platform::AudioSource* source = soundAudioSource.get();
  if (source == nullptr || !source->isPlaying()) return;
  source->Stop();
  source->SetLoop(false);
}

void AudioController::StopActivitySound() {
  platform::AudioSource* source = activityAudioSource.get();
  if (source == nullptr || !source->isPlaying()) return;
  source->Stop();
  source->SetLoop(false);
}

void AudioController::TurnOnBackgroundMusic() {
  platform::AudioSource* music = backgroundMusicAudioSource.get();
  if (music == nullptr || !music->clip()) return;
  // Does not look at musicOn_: with the switch off the track runs at volume 0, and switching it on
  // brings it back mid-track instead of from the beginning.
  music->SetLoop(true);
  music->Play();
}

void AudioController::TurnOffBackgroundMusic() {
  if (platform::AudioSource* music = backgroundMusicAudioSource.get()) music->Stop();
}

void AudioController::OnClickSound() {
  // The saved switch must be loaded before it is flipped. With 0 saved, Start gives off and the
  // press gives on; without it the press would flip the initial true to off.
  Start();
  soundOn_ = !soundOn_;
  platform::Prefs::SetInt(PrefStrings::SoundID, soundOn_ ? 1 : 0);
  ShowSoundIcon();
  ApplySoundVolume();
}

void AudioController::OnClickMusic() {
  Start();
  musicOn_ = !musicOn_;
  platform::Prefs::SetInt(PrefStrings::MusicID, musicOn_ ? 1 : 0);
  ShowMusicIcon();
  ApplyMusicVolume();
}

// Empty when the source is missing, idle or has no clip.
std::string AudioController::playingActivityClip() const {
  const platform::AudioSource* source = activityAudioSource.get();
  if (source == nullptr || !source->isPlaying() || !source->clip()) return {};
  return source->clip()->name();
}

bool AudioController::musicPlaying() const {
  const platform::AudioSource* music = backgroundMusicAudioSource.get();
  // Muted music still runs on its source, so the switch is checked too and muted music reports
  // false.
  return musicOn_ && music != nullptr && music->isPlaying();
}

void AudioController::ShowSoundIcon() {
  if (soundIcon) Show(soundIcon, soundOn_ ? soundOnSprite : soundOffSprite);
}

void AudioController::ShowMusicIcon() {
  if (musicIcon) Show(musicIcon, musicOn_ ? musicOnSprite : musicOffSprite);
}

void AudioController::ApplySoundVolume() {
  const float volume = soundOn_ ? defaultSoundVolume_ : 0.0f;
  SetVolume(soundAudioSource, volume);
  // Both sources change at once. A sound already playing is silenced, not stopped, so a looping
  // one is heard again when the switch goes back on.
  SetVolume(activityAudioSource, volume);
}

void AudioController::ApplyMusicVolume() { SetVolume(backgroundMusicAudioSource, musicOn_ ? defaultMusicVolume_ : 0.0f); }
