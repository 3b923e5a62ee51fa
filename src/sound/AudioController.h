#pragma once
// The one sound component of a scene: interface and activity effects by sound
// type on the effects source, the puppy's own sounds on the activity source,
// and the music. It owns the player's two switches, "SoundOn" and "MusicOn" in
// the preferences: effects off silences every effect and puppy sound, music
// off mutes the music, which keeps running. Others reach it through
// `instance` and skip their sound when a scene has none.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/web/Picture.h"
#include "sound/SoundType.h"

#include <memory>
#include <string>

class AudioController : public platform::Component {
 public:
  using Clip = std::shared_ptr<const platform::AudioClip>;
  using Sprite = std::shared_ptr<const platform::Picture>;

  platform::Ref<platform::AudioSource> soundAudioSource;
  platform::Ref<platform::AudioSource> backgroundMusicAudioSource;
  platform::Ref<platform::AudioSource> activityAudioSource;

  Clip petPatClip;
  Clip petBathingClip;
  Clip petSadClip;
  Clip petAngryClip;
  Clip petPlayClip;
  Clip petBiteClip;
  Clip petEatClip;

  Clip buttonClickAcitivity;
  Clip buttonClickNext;
  Clip buttonClickTutorial;
  Clip buttonClickStore;
  Clip buttonClickScene;
  Clip buttonClickSwitch;
  Clip buttonClickClose;
  Clip buttonClickYes;
  Clip buttonClickNo;
  Clip buttonClickOk;
  Clip activityGoIn;
  Clip activityGoOut;
  Clip activityFoodOnTable;
  Clip activityFoodGoIn;
  Clip acitivityNotPossible;
  Clip acitivityBallThrow;
  Clip activityBallPickup;

  platform::Ref<platform::Image> soundIcon;
  platform::Ref<platform::Image> musicIcon;
  Sprite soundOnSprite;
  Sprite soundOffSprite;
  Sprite musicOnSprite;
  Sprite musicOffSprite;

  // The scene's music volume. The music source plays on across scene loads and
  // may be muted when a scene starts, so a scene that shares it says its volume
  // here; -1 reads it from the source at start.
  float sceneMusicVolume = -1;

  inline static platform::Ref<AudioController> instance;

  void PlaySound(SoundType type, float volume, bool randomPitch, bool loop);
  void Play(const Clip& clip, float volume, bool randomPitch, bool loop);
  void PlayActivitySound(const Clip& clip, float volume, bool randomPitch, bool loop);

  void PlayPatClip();
  void PlaySadClip();
  void PlayAngryClip();
  void PlayBiteClip();
  void PlayPlayClip();
  void PlayBathClip();
  void PlayEatClip();
  void PlayRandomClip();

  void StopSound();
  void StopActivitySound();
  void TurnOnBackgroundMusic();
  void TurnOffBackgroundMusic();

  void OnClickSound();
  void OnClickMusic();

  // The clip a sound type plays, or nullptr for a type without one.
  const Clip& ClipFor(SoundType type) const;

  bool soundOn() const { return soundOn_; }
  bool musicOn() const { return musicOn_; }
  // What the script driver reports: the last effect played in this scene, and what plays now.
  const std::string& lastEffect() const { return lastEffect_; }
  std::string playingActivityClip() const;
  bool musicPlaying() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool PlayOn(const platform::Ref<platform::AudioSource>& on, const Clip& clip, float volume, bool randomPitch, bool loop);
  void ShowSoundIcon();
  void ShowMusicIcon();
  void ApplySoundVolume();
  void ApplyMusicVolume();

  bool soundOn_ = true;
  bool musicOn_ = true;
  float defaultSoundVolume_ = 1;
  float defaultMusicVolume_ = 1;
  bool started_ = false;
  std::string lastEffect_;
};
