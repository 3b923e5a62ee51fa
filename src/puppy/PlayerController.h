#pragma once
// The puppy of the home: its animation requests, walking and swimming, the
// poses of the care activities, the random idle animations, the reaction to
// patting, and the contacts with the toilet, bathtub and bed that start and
// end an idle activity. The home controller places it; one per home scene.

#include "data/AssetInfo.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "puppy/ActivityContacts.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

class FetchObject;
class PlayerShifter;
class PuppyHome;

class PlayerController : public platform::Component {
 public:
  inline static platform::Ref<PlayerController> instance;
  glm::vec3 defaultCenterPos{0.0f, 0.63f, -2.44f};
  glm::vec3 defaultInteractionPos{7.0f, 0.0f, -3.21f};
  glm::vec3 toiletPos{19.3f, 7.1f, 42.1f};
  glm::vec3 bathtubPos{0.0f, 0.63f, -2.44f};
  glm::vec3 defaultLocalRot{0.0f};
  glm::vec3 bathroomLocalRot{0.0f, 90.0f, 0.0f};
  glm::vec3 bathSwimmingLeftPos{0.0f, 0.12f, 2.53f};
  glm::vec3 bathSwimmingRightPos{0.0f, 0.12f, 2.53f};
  platform::Ref<FetchObject> fetchObject;
  platform::Ref<PlayerShifter> playerShifter;
  platform::Ref<platform::Animator> anim;
  bool puppyIdle = false;
  bool isWalking = false;
  bool isSwimming = false;
  bool isIdle = false;
  float walkSpeed = 10;
  float swimSpeed = 2;
  // A pat that was taken, with the reaction drawn (0 to 5), and a tap that landed on the puppy: what the player
  // sees of them is for the scene to show.
  platform::Event<int> patted;
  platform::Event<> tapped;

  // The turn on the toilet. The default suits a model whose axes stand the way
  // the first puppy models did; a scene whose models stand otherwise gives its own.
  glm::vec3 toiletLocalRot{-69.0f, -15.0f, 15.0f};

  PlayerController();

  void PlayAnim(const std::string& stateName, bool resetAnim);
  void PlayAnim(const std::string& stateName, std::optional<glm::vec3> pos, std::optional<glm::vec3> rot);
  void Idle();
  void Interaction();
  void Sit();
  void LookAtFood();
  void Eat();
  void Jump();
  void Toilet();
  void Bath();
  void Sleep();
  void Swim(bool allowSwimming, bool idle);
  void ChangeSwimmingPosition(glm::vec3 swimmingLeftPlace, glm::vec3 swimmingRightPlace);
  void SetTarget(const platform::Transform* intialTransform, const platform::Transform* target);
  void SetDogDefaultEnvironmentPosition(const platform::Transform* target);
  void GetPuppyIn();
  void GetPuppyOut();
  void GetPuppy();
  void SetPlayLastFrame();
  void SetPhysicsProperties(bool isKinematic);
  void Pat();
  void ShowRandomAnimation(int random);
  // The sound of a pat reaction drawn from 0 to 5.
  static void PlayPatReactionSound(int reaction);
  void ShowZZZ();
  void AddExperience(const ItemAssetInfo& currentItem, float progressAmount);
  void UpdateActivityAction(const std::string& activityId);
  void LoadEnvironment();
  void SetScale(const std::string& activeId);
  static float GetScale(const std::string& activeId);

  // The walking or swimming target.
  glm::vec3 TargetPosition() const { return targetPos; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const platform::Contact& contact) override { contacts.Begin(*this, contact.otherTag); }
  void OnTriggerEnter(const platform::Contact& contact) override { contacts.Begin(*this, contact.otherTag); }
  void OnCollisionExit(const platform::Contact& contact) override { contacts.End(*this, contact); }
  void OnTriggerExit(const platform::Contact& contact) override { contacts.End(*this, contact); }

 private:
  // Requests the state without touching the idle timer; false when it plays already.
  bool RequestState(const std::string& stateName, std::optional<float> normalizedTime);
  void RandomIdle();
  void Walk();
  void SwimAlongLane();
  // One frame of movement towards targetPos, facing the way it goes.
  void MoveTowardsTarget(float speed);
  void EnableTapHandler() const;
  PuppyHome* Home() const;

  std::string lastStateName;
  float delay = 0;
  float lastTimeAnimationUpdated = 0;
  // The home, taken at start.
  platform::Ref<PuppyHome> gameController;
  platform::Ref<platform::Rigidbody> puppyRbody;
  glm::vec3 targetPos{0.0f};
  ActivityContacts contacts;
};
