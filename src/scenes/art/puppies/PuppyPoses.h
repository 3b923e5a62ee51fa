#pragma once
// The puppy's animation vocabulary: for each animator state, a pose of the rig
// as a function of the state's normalised time. A pose is the whole rig's
// offset from rest, so one state never leaves a joint where another put it.
// Poses only move the rig's parts, never the root, so movement code can place
// the puppy while any state plays.

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace art {

// The proportions a pose needs to keep the paws on the floor, worked out from
// a breed's look by the model builder. Positions are in the root's space, y up
// from the floor, +z towards the nose; the tail's rest lean is in degrees from
// straight up towards the back.
struct RigMetrics {
  float legLength{}, pawRadius{}, bodyCentreY{}, bodyHalfHeight{};
  float hipX{}, frontHipZ{}, backHipZ{};
  float tailAngle{};
};

enum Leg { kFrontLeft, kFrontRight, kBackLeft, kBackRight };

struct LegPose {
  glm::vec3 hipOffset{0.0f};
  // Degrees about the hip; positive swings the paw backwards.
  float swing = 0.0f;
  // The leg's length over its rest length.
  float stretch = 1.0f;
};

// Offsets from rest; angles in degrees as Euler angles (x pitch: positive
// tips the nose down; y yaw: positive turns to the puppy's right; z roll).
struct RigPose {
  glm::vec3 bodyOffset{0.0f};
  glm::vec3 bodyTurn{0.0f};
  glm::vec3 headTurn{0.0f};
  glm::vec3 tailTurn{0.0f};
  // Positive lifts an ear away from the head.
  float earLiftLeft = 0.0f;
  float earLiftRight = 0.0f;
  std::array<LegPose, 4> legs{};
  // 1 open, 0 shut.
  float eyesOpen = 1.0f;
  float jawOpen = 0.0f;
};

struct PoseState {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  RigPose (*pose)(float t, const RigMetrics& rig) = nullptr;
};

// Every state of the puppy's animator; the first, "Idle", is the default one.
const std::vector<PoseState>& PuppyPoseStates();

// `extra` laid over `pose`: offsets and turns add, stretches and open eyes multiply.
RigPose Combined(RigPose pose, const RigPose& extra);

// The rotation of Euler angles in degrees, composed as the Transform does (Z, then X, then Y).
glm::quat EulerRotation(glm::vec3 degrees);

}  // namespace art
