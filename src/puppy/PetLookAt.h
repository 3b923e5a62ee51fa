#pragma once
// Keeps a shown puppy model facing the camera and gives it a random
// animation, different from those of the models shown before it.

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class PetLookAt : public platform::Component {
 public:
  void ShowRandomAnim();
  // 1 "Idle2", 2 "Barking", 3 "Sit", 4 "Walk", 5 "Run", 6 "Idle1"; 0 picks one of those; others play nothing.
  void SetRandomAnim(int random);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Ref<platform::Transform> cameraTransform;
  platform::Ref<platform::Animator> anim;
};
