/*
 * Gives a scene its AudioController: a new object with two child sources for effects, the shared
 * music source, and a clip for each field the table names. The same table drives the preloading,
 * so both entry points look up the same files. The music source is searched for by object name and
 * made only when that finds none, so the controller of a later scene takes over the player already
 * there.
 */
#include "scenes/templates/Sound.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include <array>
#include <string_view>

namespace templates {
namespace {

// Each scene's mix: effects a little under full, the music well under them so clicks and barks read over it.
constexpr float kEffectsVolume = 0.8f;
// Handed to the controller as sceneMusicVolume and not set on the source, which starts at 0.
constexpr float kMusicVolume = 0.35f;
constexpr std::string_view kMusicObject = "BackgroundMusic";

// Pairs a controller field with its file, so one loop can fill them all. Keep the array's count
// equal to its rows: one row too many does not compile, and one too few leaves a null member
// pointer for Sound to write through.
struct ClipSlot {
  AudioController::Clip AudioController::*field;
  const char* file;
};

// The files of assets/sounds, by the controller's clip fields.
constexpr std::array<ClipSlot, 24> kClips{{
    {&AudioController::petPatClip, "pet_pat"},
    {&AudioController::petBathingClip, "pet_bathing"},
    {&AudioController::petSadClip, "pet_sad"},
    {&AudioController::petAngryClip, "pet_angry"},
    {&AudioController::petPlayClip, "pet_play"},
    {&AudioController::petBiteClip, "pet_bite"},
    {&AudioController::petEatClip, "pet_eat"},
    {&AudioController::buttonClickAcitivity, "click_activity"},
    {&AudioController::buttonClickNext, "click_next"},
    {&AudioController::buttonClickTutorial, "click_tutorial"},
    {&AudioController::buttonClickStore, "click_store"},
    {&AudioController::buttonClickScene, "click_scene"},
    {&AudioController::buttonClickSwitch, "click_switch"},
    {&AudioController::buttonClickClose, "click_close"},
    {&AudioController::buttonClickYes, "click_yes"},
    {&AudioController::buttonClickNo, "click_no"},
    {&AudioController::buttonClickOk, "click_ok"},
    {&AudioController::activityGoIn, "go_in"},
    {&AudioController::activityGoOut, "go_out"},
    {&AudioController::activityFoodOnTable, "food_on_table"},
    {&AudioController::activityFoodGoIn, "food_go_in"},
    {&AudioController::acitivityNotPossible, "not_possible"},
    {&AudioController::acitivityBallThrow, "ball_throw"},
    {&AudioController::activityBallPickup, "ball_pickup"},
}};

platform::AudioSource& Source(platform::Scene& scene, platform::Transform& parent, std::string name, float volume) {
  auto& source = scene.CreateGameObject(std::move(name), &parent).AddComponent<platform::AudioSource>();
  source.SetVolume(volume);
  return source;
}

// The one music player of the run, made by the first scene and kept by every later one.
platform::AudioSource& Music(platform::Scene& scene) {
  platform::GameObject* player = platform::GameObject::Find(kMusicObject);
  platform::AudioSource* source = player != nullptr ? player->GetComponent<platform::AudioSource>() : nullptr;
  // Covers both a missing object and one of that name without an AudioSource.
  if (source == nullptr) {
    platform::GameObject& made = scene.CreateGameObject(std::string(kMusicObject));
    source = &made.AddComponent<platform::AudioSource>();
    source->SetClip(platform::AudioClip::Find("music"));
    source->SetLoop(true);
    // Silent until the first controller starts it at the volume its switch allows.
    source->SetVolume(0);
    // Without this the player would go with the scene that made it, and the next scene would start
    // the music afresh.
    if (platform::Engine* engine = platform::Engine::Current()) engine->scenes().DontDestroyOnLoad(made);
  }
  return *source;
}

}  // namespace

AudioController& Sound(platform::Scene& scene) {
  platform::GameObject& root = scene.CreateGameObject("AudioController");
  auto& sound = root.AddComponent<AudioController>();
  sound.soundAudioSource = Source(scene, root.transform(), "Effects", kEffectsVolume);
  sound.activityAudioSource = Source(scene, root.transform(), "Activity", kEffectsVolume);
  sound.backgroundMusicAudioSource = Music(scene);
  sound.sceneMusicVolume = kMusicVolume;
  // Writes through the member pointer: the first row sets sound.petPatClip to the clip found as
  // "pet_pat".
  for (const ClipSlot& slot : kClips) sound.*slot.field = platform::AudioClip::Find(slot.file);
  return sound;
}

void LoadSoundClips() {
  platform::AudioClip::Find("music");
  for (const ClipSlot& slot : kClips) platform::AudioClip::Find(slot.file);
}

}  // namespace templates
