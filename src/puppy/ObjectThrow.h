#pragma once
// The toys of the playground and the flick that throws them. The home chooses
// a toy; the thrower shows it waiting in front of the camera, measures a flick
// from press to release (its length on screen and how long the finger stayed
// down), launches the toy with one push through the camera towards where the
// flick ended, and hands it to the puppy's fetch behaviour. No flick counts
// while the puppy fetches. A toy never leaves the playground: one that flies
// out of it, or lies still where the puppy cannot get at it, is put back
// within the puppy's reach.

#include "data/AssetInfo.h"
#include "data/ObjectKinds.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

class FetchObject;

class ObjectThrow : public platform::Component {
 public:
  // One throwable toy. Its object carries a Rigidbody, a collider and the tag "PlayObject".
  struct Object {
    platform::Ref<platform::GameObject> obj;
    ObjectType objectType = ObjectType::Stick;
    // How the toy sits under the puppy's head while it is carried.
    glm::vec3 localPositionInPetMouth{-13.0f, -5.0f, -0.1f};
    glm::vec3 localRotationTnPetMouth{0.0f, 0.0f, -70.0f};
    // The toy's speed limit, and how fast it turns while it waits.
    float speed = 10;
  };

  // The box a thrown toy must stay in, in world space: the playground's fences and lawn.
  struct PlayArea {
    glm::vec3 min{-1e6f};
    glm::vec3 max{1e6f};
  };

  static constexpr float kFlickerLength = 90;
  // flickTimer grows this much per second of hold.
  static constexpr float kFlickRate = 20;
  // The speed formula turns at flickTimer kFlickerLength; a longer hold throws as this one does, at the speed limit.
  static constexpr float kLongestFlick = kFlickerLength - 1;
  // The flick timer after a throw: the next one starts from the weakest.
  static constexpr float kRestingFlickTimer = 1;
  // Pixels above the end of the flick that the throw aims through, and how far behind the near plane.
  static constexpr float kAimLift = 50;
  static constexpr float kAimDepth = 50;
  // A frisbee's push along the world's depth is this much weaker, so it floats rather than flies.
  static constexpr float kFrisbeeForwardDivisor = 1.3f;
  // A thrown toy slower than this counts as lying still.
  static constexpr float kRestingSpeed = 0.15f;
  // Where a toy out of reach comes back: ahead of the puppy's nose, dropping onto the lawn.
  static constexpr float kReachAhead = 0.8f;
  static constexpr float kReachDrop = 0.4f;

  std::vector<Object> Objects;
  platform::Ref<platform::Transform> spawnPointFrisbee;
  platform::Ref<platform::Transform> spawnPointFetch;
  float minSwipDist = 0.25f;
  bool playGame = false;
  bool allowRotating = false;
  float LastTimeChanged = 0;
  // The store item of the current toy: what each catch pays.
  std::optional<ItemAssetInfo> currentItem;
  bool allowFollowingObject = false;
  float maxObjectSpeed = 20;
  bool canPlay = false;

  // The home's big ball, put away while a toy is out.
  platform::Ref<platform::GameObject> bigBall;
  PlayArea playArea;
  // How long a thrown toy may lie still without being caught before it is put within the puppy's reach.
  float restBeforeReturn = 3;

  void SetObject(int index, const ItemAssetInfo* item);
  // The throw without a flick, held on a key or a button: pressing starts the
  // power as a finger pressed on the waiting toy would (and is refused where
  // that press would be), letting go throws straight ahead with the power the
  // meter shows, through the flick's own release.
  void PressThrow();
  void ReleaseThrow();
  // A throw is being held: its power grows until it is let go.
  bool Charging() const { return pressAccepted && gainSpeed; }
  // The power a throw let go now would have, as a share of the toy's range:
  // 0 for the weakest throw, 1 at the toy's speed limit.
  float ThrowPower() const;
  void Throw(float swipdistance);
  float Speeds();
  void MoveAngle();
  void Rotate();
  void DisableObjectPhysics();
  // The dropped toy settles on the lawn by itself.
  void LetToyRest();
  void SetPlaying(bool value) { playGame = value; }

  platform::GameObject* PlayObjectNow() const { return playObject.get(); }
  // The kind of the current toy; nothing before a toy is chosen.
  std::optional<ObjectType> CurrentType() const { return currentType; }
  bool IsFrisbee() const { return isFrisbee; }
  float FlickTimer() const { return flickTimer; }
  float ObjectSpeed() const { return objectSpeed; }
  glm::vec3 Angle() const { return angle; }
  platform::Transform* SpawnPoint() const { return spawnPoint.get(); }
  // The thrown toy has been put back within reach this many times.
  int ReturnsToReach() const { return returnsToReach; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  FetchObject* Fetch();
  bool Catching();
  // Whether the puppy runs after the current toy.
  bool Fetchable() const;
  // The flick of this frame from the touch screen or the mouse; whether a press was down during the frame.
  bool ReadFlick();
  bool ReadTouches();
  bool ReadMouse();
  void Press(glm::vec2 at);
  void Release(glm::vec2 at);
  // The chosen toy waits in front of the camera, turning, until it is thrown.
  void ShowWaitingToy();
  void KeepToyInPlay();
  void PutWithinReach(glm::vec3 at);
  // Where the waiting toy is seen on the screen, and where a throw without a flick aims.
  glm::vec2 WaitingToyOnScreen() const;
  static glm::vec2 StraightAhead(glm::vec2 from);
  // The throw's speed for a hold that has grown the flick timer to `timer` (negative: out along the aim).
  static float SpeedFor(float timer, float limit);

  platform::Ref<platform::Transform> spawnPoint;
  glm::vec2 startTouch{0.0f};
  glm::vec2 endTouch{0.0f};
  float flickerLength = 0;
  float objectSpeed = 0;
  float flickTimer = kRestingFlickTimer;
  bool gainSpeed = false;
  glm::vec3 angle{0.0f};
  platform::Ref<platform::Rigidbody> objectRbody;
  platform::Ref<platform::Collider> objectCollider;
  platform::Ref<platform::Camera> cam;
  platform::Ref<FetchObject> fetchObject;
  platform::Ref<platform::GameObject> playObject;
  std::optional<ObjectType> currentType;
  bool isFrisbee = false;

  // The press that makes the flick: a finger (its id) or the mouse, and whether it began on the interface.
  bool fingerDown = false;
  int fingerId = 0;
  bool mouseDown = false;
  bool keyDown = false;
  // The press began where a flick may start: on the playground, while flicks are taken.
  bool pressAccepted = false;
  float stillFor = 0;
  int returnsToReach = 0;
};
