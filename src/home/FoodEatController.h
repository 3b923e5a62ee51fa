#pragma once
// The meal of one served food: tapped, it glides to the puppy's eating spot,
// the puppy eats it in five bites that each shrink it with a little bounce,
// and 8.2 seconds after the tap it is gone and its experience and food
// progress are granted. The tap handler takes no other food meanwhile; a meal
// stopped early (the food taken back, the table put away) frees it again.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Transform.h"
#include "platform/fx/ParticleEffect.h"
#include "puppy/Edible.h"

class Interaction;

class FoodEatController : public Edible {
 public:
  platform::Ref<platform::Transform> FoodTransform;
  platform::Ref<platform::ParticleEffect> particleEffectHighlight;
  platform::Ref<platform::ParticleEffect> particleEffectChunk;
  static constexpr float MOVE_DURATION = 2.0f;

  struct Bite {
    float scale;
    float punch;
    float punchSeconds;
    float thenWait;
  };
  static constexpr Bite kBites[] = {{0.9f, -0.1f, 0.7f, 1.0f},
                                    {0.8f, -0.2f, 0.95f, 1.0f},
                                    {0.6f, -0.2f, 0.95f, 1.0f},
                                    {0.4f, -0.2f, 0.95f, 1.0f},
                                    {0.2f, -0.2f, 0.95f, 0.95f}};

  void Eat(Interaction& interaction) override;
  bool eating() const { return holding_; }

 protected:
  void OnDisable() override;

 private:
  platform::Sequence Eating(platform::Ref<Interaction> interaction);
  // Lets the tap handler take the next meal.
  void Release();

  platform::Ref<Interaction> eater_;
  bool holding_ = false;
};
