#pragma once
// The home's tap handler: a ray from the main camera through the tapped point
// decides what the tap means. A tap on the puppy takes it into or out of the
// open activity, a double tap pats it, a tap on a served food feeds it, a tap
// on the shower opens the bath. Taps are ignored while an alert waits and for
// a while after the last handled one.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

#include <glm/vec3.hpp>

class PlayerController;

class Interaction : public platform::Component {
 public:
  static constexpr float MOVE_DURATION = 2.0f;
  static constexpr float kMaxTapDistance = 100.0f;

  int layer = platform::Physics::kAllLayers;
  float delayClick = 2;
  bool allowDragging = true;
  platform::Ref<platform::GameObject> target;
  platform::Ref<PlayerController> playerController;
  // Set and cleared by the eating sequence while it runs.
  bool isRunning = false;

  void SingleTap(glm::vec3 pos);
  void DoubleTap(glm::vec3 pos);
  void MoveFoodToPlayer(platform::Transform& food);
  // A tap or a double tap that lands on `object` without a finger on the
  // screen (a key or a button of the easy controls): the same meaning and the
  // same refusals as one at the point where the object is seen, where the
  // interface in front of it takes it instead, only no ray has to find it.
  void TapObject(platform::GameObject& object);
  void DoubleTapObject(platform::GameObject& object);

 protected:
  void Start() override;

 private:
  // Steps shared by both taps: no alert waiting, the pause over, and what the ray hit (nullptr: nothing).
  platform::GameObject* TappedObject(glm::vec3 pos);
  // No alert waits and the pause after the last handled tap is over.
  bool TakesTaps() const;
  // Whether the interface covers the point where `object` is seen.
  static bool Covered(const platform::GameObject& object);
  // What a tap and a double tap mean once it is known what they landed on.
  void TapOn(platform::GameObject& hit);
  void DoubleTapOn(platform::GameObject& hit);
  PlayerController* Puppy();
  void TapPuppy(platform::GameObject& dog);

  float lastTimeClick = 0;
};
