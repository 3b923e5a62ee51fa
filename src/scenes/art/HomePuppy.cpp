#include "scenes/art/HomePuppy.h"

#include "home/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "puppy/FetchObject.h"
#include "puppy/PlayerController.h"
#include "scenes/art/puppies/PuppyModel.h"
#include "scenes/art/puppies/PuppyReaction.h"

#include <string_view>

namespace art {
namespace {

// Looking into the room from the seat, a little to the side.
constexpr glm::vec3 kToiletTurn{0.0f, -15.0f, 0.0f};
// The home shows the puppy a little over its model's size (its scale per activity), and its walk keeps the
// model's pace. Metres a second: the rooms are a few metres across.
constexpr float kHomeScale = 1.15f;
// Unhurried lengths of a bathtub; the lane is under a metre long.
constexpr float kSwimPace = 0.4f;
// A dash across the lawn after a toy, in metres a second, its gallop's legs nearly keeping up.
constexpr float kFetchPace = 4.0f;
// Heavy enough that the fetch game's jump for a frisbee (its push grows with the pace) lifts it a
// few times its height, not out of the yard.
constexpr float kPuppyMass = 1.6f;
// A dropped toy lands on the lawn a little in front of the puppy's start spot.
constexpr glm::vec3 kDropOffset{0.0f, 0.45f, -1.0f};
// How far along the chin, from the jaw's hinge, the jaws hold a toy.
constexpr float kMouthAlongJaw = 1.5f;

// The first part of that name below `root`, at any depth.
platform::Transform* FindPart(platform::Transform& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    platform::Transform* child = root.GetChild(i);
    if (child->gameObject().name() == name) return child;
    if (platform::Transform* found = FindPart(*child, name)) return found;
  }
  return nullptr;
}

void AddBody(platform::GameObject& dog, const std::string& breed) {
  auto& body = dog.AddComponent<platform::Rigidbody>();
  // The puppy is always placed by its moves and poses, on beds and in tubs
  // that have no solid floor; gravity would only drop it through them once
  // the home makes the body dynamic.
  body.SetUseGravity(false);
  body.SetIsKinematic(true);
  body.SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
  body.SetMass(kPuppyMass);
  const glm::vec3 size = PuppyBodySize(breed);
  auto& box = dog.AddComponent<platform::BoxCollider>();
  box.SetSize(size);
  box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
}

void AddController(platform::GameObject& dog, const HomePuppySpots& spots) {
  auto& puppy = dog.AddComponent<PlayerController>();
  puppy.anim = dog.GetComponent<platform::Animator>();
  puppy.defaultCenterPos = spots.center;
  puppy.defaultInteractionPos = spots.interaction;
  puppy.toiletPos = spots.toilet;
  puppy.bathtubPos = spots.bathtub;
  puppy.defaultLocalRot = spots.standingTurn;
  puppy.bathroomLocalRot = spots.bathTurn;
  // Our models squat with their own pose; on the seat they only need to look into the room.
  puppy.toiletLocalRot = kToiletTurn;
  puppy.bathSwimmingLeftPos = spots.laneLeft;
  puppy.bathSwimmingRightPos = spots.laneRight;
  puppy.walkSpeed = kPuppyWalkPace * kHomeScale;
  puppy.swimSpeed = kSwimPace;
}

// The puppy tells of its pats and taps; its model shows them.
void ShowReactions(platform::GameObject& dog) {
  auto* puppy = dog.GetComponent<PlayerController>();
  platform::Ref<PuppyReaction> reaction(dog.GetComponent<PuppyReaction>());
  if (puppy == nullptr || !reaction) return;
  puppy->patted.Subscribe([reaction](int drawn) {
    if (reaction) reaction->Pat(drawn);
  });
  puppy->tapped.Subscribe([reaction] {
    if (reaction) reaction->Tap();
  });
}

const platform::Transform* PlayStartSpot(bool random) {
  const GameController* home = GameController::instance.get();
  if (home == nullptr || home->randomPlayStartpositions.empty()) return nullptr;
  const platform::GameObject* spot =
      random ? home->GetRandomStartPosition() : home->randomPlayStartpositions.front().get();
  return spot != nullptr ? &spot->transform() : nullptr;
}

// The point between the jaws where a fetched toy is held, tagged "Head" for the fetch game.
void AddMouth(platform::Scene& scene, platform::GameObject& dog) {
  platform::Transform* head = FindPart(dog.transform(), "Head");
  const platform::Transform* jaw = head != nullptr ? FindPart(*head, "Jaw") : nullptr;
  const platform::Transform* chin = jaw != nullptr ? jaw->Find("Chin") : nullptr;
  if (chin == nullptr) return;
  platform::GameObject& mouth = scene.CreateGameObject("Mouth", head);
  mouth.SetTag(FetchObject::kHeadTag);
  mouth.transform().SetLocalPosition(jaw->localPosition() + chin->localPosition() * kMouthAlongJaw);
}

void AddFetch(platform::Scene& scene, platform::GameObject& dog) {
  AddMouth(scene, dog);
  auto& fetch = dog.AddComponent<FetchObject>();
  fetch.speed = kFetchPace;
  fetch.dropOffset = kDropOffset;
  fetch.firstStartSpot = [] { return PlayStartSpot(false); };
  fetch.randomStartSpot = [] { return PlayStartSpot(true); };
  // Only the playground's thrower sets it going.
  fetch.SetEnabled(false);
  dog.GetComponent<PlayerController>()->fetchObject = fetch;
}

}  // namespace

platform::Template HomePuppy(std::string breed, HomePuppySpots spots) {
  return [breed = std::move(breed), spots](platform::Scene& scene, platform::Transform* parent) -> platform::GameObject& {
    platform::GameObject& dog = BuildPuppyModel(scene, parent, breed, true);
    dog.SetLayer(kTouchLayer);
    AddBody(dog, breed);
    AddController(dog, spots);
    ShowReactions(dog);
    AddFetch(scene, dog);
    dog.transform().SetPosition(spots.center);
    dog.transform().SetLocalEulerAngles(spots.standingTurn);
    return dog;
  };
}

}  // namespace art
