#pragma once
// Poses for a puppy model that no controller drives: turn it, place it, and
// show a state from its end, so the model stands in the pose at once.

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string_view>

class DogAnimations : public platform::Component {
 public:
  using Position = std::optional<glm::vec3>;

  platform::Ref<platform::Animator> currentAnim;
  bool showRandomAnim = false;

  void Idle(Position position, glm::vec3 rot);
  void Sit(Position position, glm::vec3 rot) { Pose("Sit", position, rot); }
  void Run(Position position, glm::vec3 rot) { Pose("Run", position, rot); }
  void Walk(Position position, glm::vec3 rot) { Pose("Walk", position, rot); }
  void Eat(Position position, glm::vec3 rot) { Pose("Eat", position, rot); }
  void Sleep(Position position, glm::vec3 rot) { Pose("Sleep", position, rot); }
  void Barking(Position position, glm::vec3 rot) { Pose("Barking", position, rot); }
  void Play(Position position, glm::vec3 rot) { Pose("Play", position, rot); }
  void Jump(Position position, glm::vec3 rot) { Pose("Jump", position, rot); }

 protected:
  void Awake() override { dogTransform = transform(); }

 private:
  void Place(Position position, glm::vec3 rot);
  void Pose(std::string_view state, Position position, glm::vec3 rot);

  platform::Ref<platform::Transform> dogTransform;
};
