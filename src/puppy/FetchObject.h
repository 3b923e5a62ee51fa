#pragma once
// The puppy's side of the fetch game, on the puppy beside its controller.
// After a throw it runs after the toy on the ground, jumps for a frisbee that
// comes within reach above it, catches the toy on contact, carries it in its
// mouth back to its start spot, drops it in front of itself and waits for the
// next throw. Each catch pays the toy's experience and play progress.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

class ObjectThrow;
class PlayerController;

class FetchObject : public platform::Component {
 public:
  static constexpr const char* kHeadTag = "Head";
  static constexpr const char* kPlayObjectTag = "PlayObject";
  // A frisbee this far above the puppy, and no further to the side, is within a jump.
  static constexpr float kJumpLowest = 3;
  static constexpr float kJumpHighest = 8;
  static constexpr float kJumpSide = 4;
  static constexpr float kJumpForcePerSpeed = 150;
  // The jump aims no lower than this above the puppy's feet.
  static constexpr float kLowestMeeting = 1;
  // How high the puppy may get while it chases a ground toy, and a frisbee.
  static constexpr float kGroundChaseCeiling = 8;
  static constexpr float kFrisbeeChaseCeiling = 26;
  // The frisbee is watched this far below its real height, so the puppy looks up at it, not straight up.
  static constexpr float kFrisbeeLookDivisor = 1.5f;
  static constexpr float kLongestDrop = 1;
  // This close to the lawn and no longer rising faster than this the puppy has
  // landed: its body comes to rest a little above the lawn, and bounces there.
  static constexpr float kLandingHeight = 0.25f;
  static constexpr float kLandingRise = 0.5f;

  float speed = 10;
  bool catchingObject = false;
  // Where the dropped toy lands, from the puppy's start spot.
  glm::vec3 dropOffset{0.0f, 0.5f, -4.0f};
  // The home's play start spots, connected by the scene: the first, and one drawn at random.
  std::function<const platform::Transform*()> firstStartSpot;
  std::function<const platform::Transform*()> randomStartSpot;

  void Bind(ObjectThrow& objectThrow, platform::Transform& objectTransform, glm::vec3 objectLocalPositionInMouth,
            glm::vec3 objectLocalRotationInMouth, bool isFrisbeePlay);
  // A toy the puppy does not fetch: it stops following the last one.
  void Unbind();
  void SetStartPosition();
  void PlayAnim(const std::string& stateName);
  void PlayIdle() { PlayAnim("Idle"); }
  void MovePlayObjectToMouth();
  void PutBallOnGround();
  void ResetCatchObject() { catchingObject = false; }

  glm::vec3 StartPosition() const { return startPosition; }
  bool PlayingIdle() const { return playingIdle; }
  bool IsFrisbeePlay() const { return isFrisbeePlay; }
  // Whether the toy hangs under the puppy's head.
  bool Carrying() const;
  // Jump impulses given so far, and catches made.
  int Jumps() const { return jumps; }
  int Catches() const { return catches; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCollisionEnter(const platform::Contact& contact) override { Catch(contact); }
  void OnTriggerEnter(const platform::Contact& contact) override { Catch(contact); }

 private:
  void ChaseOnTheGround(platform::Transform& toy);
  void ChaseFrisbee(platform::Transform& toy);
  void JumpFor(glm::vec3 frisbee);
  // Towards `target` by one frame's run; in the air only across, the height left to the body.
  void RunTowards(glm::vec3 target);
  // Turns to `target`, rearing or ducking no steeper than a puppy would.
  void Face(glm::vec3 target);
  // The point under `world` at the puppy's ground height.
  glm::vec3 GroundPoint(glm::vec3 world) const;
  // A puppy with the toy in its mouth is moved, not pushed: its body stops and follows its Transform.
  void HoldStill();
  void GoBackToStart();
  void Arrive();
  void Catch(const platform::Contact& contact);
  void Land();
  // Keeps the puppy's local height within 0..ceiling, and sets it down when it comes back to the lawn.
  void ClampHeight(float ceiling);
  static bool Falling(const platform::Transform& toy);
  // The toy's velocity; none for a toy without a body.
  static glm::vec3 FlightOf(const platform::Transform& toy);
  bool AtStart() const;
  ObjectThrow* Thrower() const;

  platform::Ref<platform::Transform> head;
  bool playingIdle = true;
  platform::Ref<platform::Transform> objectTransform;
  platform::Ref<ObjectThrow> objectThrow;
  glm::vec3 startPosition{0.0f};
  glm::vec3 objectLocalPositionInMouth{0.0f};
  glm::vec3 objectLocalRotationInMouth{0.0f};  // Euler degrees
  platform::Ref<platform::Rigidbody> rBody;
  bool isFrisbeePlay = false;
  platform::Ref<PlayerController> playerController;
  bool isJumpingSetupDone = false;
  // In the air after a jump: the body falls back by itself and no new jump starts.
  bool airborne = false;
  int jumps = 0;
  int catches = 0;
};
