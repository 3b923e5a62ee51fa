#include "home/FoodEatController.h"

#include "data/PrefStrings.h"
#include "home/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "puppy/Interaction.h"
#include "puppy/PlayerController.h"
#include "sound/AudioController.h"
#include "startup/AnalyticsEventNames.h"
#include "startup/CloudUserDatabase.h"

namespace {

constexpr int kPunchVibrato = 40;
constexpr float kPunchElasticity = 1.0f;

void MarkHomeBusy() {
  if (GameController* home = GameController::instance.get())
    home->lastTimeActivityDone = static_cast<float>(platform::Time::time());
}

// Once its meal is over, or taken back from under its nose, a puppy still in
// the food room sits at the table again instead of chewing at nothing.
void SitBackUp() {
  const GameController* home = GameController::instance.get();
  if (home == nullptr || home->currentlyActiveActivity != PrefStrings::EatID) return;
  PlayerController* puppy = PlayerController::instance.get();
  const platform::Animator* pose = puppy != nullptr ? puppy->anim.get() : nullptr;
  if (pose != nullptr && pose->GetCurrentAnimatorStateInfo().name == "Eat") puppy->Sit();
}

}  // namespace

void FoodEatController::Eat(Interaction& interaction) { StartSequence(Eating(interaction)); }

platform::Sequence FoodEatController::Eating(platform::Ref<Interaction> interaction) {
  if (Interaction* tap = interaction.get()) tap->isRunning = true;
  eater_ = interaction;
  holding_ = true;
  // A meal keeps the table out: the home is not idle while the puppy eats.
  MarkHomeBusy();
  if (platform::ParticleEffect* glow = particleEffectHighlight.get()) glow->Play();
  const GameController* home = GameController::instance.get();
  if (const platform::Transform* spot = home != nullptr ? home->foodInventory.eatFoodPlacement.get() : nullptr)
    platform::Tween::DOMove(transform(), spot->position(), MOVE_DURATION);
  if (platform::ParticleEffect* crumbs = particleEffectChunk.get()) crumbs->Play();
  if (AudioController* sound = AudioController::instance.get()) sound->PlaySound(SoundType::ActivityFoodGoIn, -1, false, false);
  co_await platform::Seconds{2.0};

  if (PlayerController* puppy = PlayerController::instance.get()) puppy->Eat();
  co_await platform::Seconds{1.0};

  if (AudioController* sound = AudioController::instance.get()) sound->PlayEatClip();
  if (platform::ParticleEffect* glow = particleEffectHighlight.get()) {
    glow->Stop();
    glow->gameObject().SetActive(false);
  }
  co_await platform::Seconds{0.25};

  for (const Bite& bite : kBites) {
    if (platform::Transform* food = FoodTransform.get()) {
      food->SetLocalScale(glm::vec3(bite.scale));
      platform::Tween::DOPunchScale(*food, glm::vec3(bite.punch), bite.punchSeconds, kPunchVibrato, kPunchElasticity);
    }
    co_await platform::Seconds{bite.thenWait};
  }

  if (platform::ParticleEffect* crumbs = particleEffectChunk.get()) crumbs->Stop();
  if (GameController* owner = GameController::instance.get())
    owner->RemoveFoodFromInventory(gameObject().name(), gameObject());
  if (AudioController* sound = AudioController::instance.get()) sound->StopActivitySound();
  if (auto* database = CloudUserDatabase::instance.get())
    database->LogEvent(PrefStrings::EatID, ActivityEventType::ActivityAction);
  MarkHomeBusy();
  Release();
  SitBackUp();
}

void FoodEatController::Release() {
  if (!holding_) return;
  holding_ = false;
  if (Interaction* tap = eater_.get()) tap->isRunning = false;
}

void FoodEatController::OnDisable() {
  // The sequence stops with the food (taken back, or the table put away): the next meal must still be possible,
  // and the chewing it started stops with it.
  const bool stoppedMidMeal = holding_;
  if (stoppedMidMeal)
    if (AudioController* sound = AudioController::instance.get()) sound->StopActivitySound();
  Release();
  if (stoppedMidMeal) SitBackUp();
  platform::Tween::Kill(transform());
  transform().SetLocalPosition(glm::vec3(0.0f));
  if (platform::Transform* food = FoodTransform.get()) {
    platform::Tween::Kill(*food);
    food->SetLocalScale(glm::vec3(1.0f));
  }
}
