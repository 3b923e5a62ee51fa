#pragma once
// The joints a puppy's poses move, with where each sits at rest. Applying a
// pose puts every joint at rest plus the pose's offset, so what one state did
// never lingers into the next. Joints are weak handles: a part destroyed on
// its own is skipped.

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "scenes/art/puppies/PuppyPoses.h"

namespace art {

enum class Joint { Body, Head, Jaw, Tail, EarL, EarR, LegFL, LegFR, LegBL, LegBR, EyeL, EyeR };

class PuppyRig {
 public:
  static constexpr std::size_t kJoints = 12;

  // Remembers `part`'s present placement as the joint's rest.
  void Bind(Joint joint, platform::Transform& part);
  // Puts every joint at rest plus `pose` and the overlay.
  void Apply(const RigPose& pose) const;
  // A pose laid over whatever the animator plays until it is set again, as a reaction is; the default pose is none.
  void SetOverlay(const RigPose& overlay) { overlay_ = overlay; }

 private:
  struct Rest {
    platform::Ref<platform::Transform> part;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  void Place(Joint joint, glm::vec3 offset, glm::vec3 turn, glm::vec3 scale) const;

  std::array<Rest, kJoints> joints_{};
  RigPose overlay_{};
};

}  // namespace art
