/*
 * Builds the bathroom under one group and returns pointers to the objects other code needs.
 * Positions are local to the group they are created in, so moving the room, tub or toilet group
 * carries its contents and the puppy's places along. The shower's Animator rests in its off state
 * until the StartShower trigger, plays one burst and returns to rest. The finished room is left
 * inactive, so it has to be activated before it shows.
 */
#include "scenes/art/Bathroom.h"

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "puppy/StartShower.h"
#include "scenes/art/HomePuppy.h"
#include "scenes/art/ItemModels.h"
#include "scenes/art/Props.h"
#include "scenes/art/RoomShell.h"
#include "scenes/art/Shapes.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

using platform::PrimitiveShape;

const glm::vec4 kChrome = Rgb(180, 188, 196);

constexpr const char* kSprayOff = "Off";
constexpr const char* kSpraying = "Spraying";
constexpr float kSpraySeconds = 3.0f;

// Falling streaks under the head; the animator stretches and fades them in and out.
platform::Transform& Spray(platform::Scene& scene, platform::Transform& shower) {
  // The group's origin is at the shower head, and the streaks hang from it: a cylinder's y size is
  // half its height, so 0.5 centred at -0.5 runs from 0 down to -1. Scaling the group therefore
  // stretches the water downwards from the head.
  platform::Transform& spray = Group(scene, &shower, "Spray", {0, 2.5f, -0.42f}).transform();
  for (float x : {-0.1f, 0.0f, 0.1f})
    for (float z : {-0.08f, 0.08f})
      Shape(scene, &spray, "Streak", {.shape = PrimitiveShape::Cylinder, .position = {x, -0.5f, z},
                                      .size = {0.02f, 0.5f, 0.02f}, .colour = Rgb(170, 220, 250)});
  // Hidden from the start, before the animator has applied a pose.
  spray.SetLocalScale(glm::vec3(0.0f));
  return spray;
}

// A short burst of water: the streaks drop from the head, flicker, then dry up.
void AddSprayAnimation(platform::GameObject& shower, platform::Transform& spray) {
  auto& animator = shower.AddComponent<platform::Animator>();
  // Both poses keep a copy of this Ref and test it before use, since they run long after this
  // function has returned.
  platform::Ref<platform::Transform> streaks(spray);
  animator.AddState({.name = kSprayOff, .length = 1.0f, .loop = true, .pose = [streaks](float) {
                       if (streaks) streaks->SetLocalScale(glm::vec3(0.0f));
                     }});
  animator.AddState({.name = kSpraying, .length = kSpraySeconds, .loop = false, .pose = [streaks](float t) {
                       if (!streaks) return;
                       // Here t runs from 0 to 1 over the state's length. The scale climbs to full
                       // at t = 1/8, holds, and falls from t = 7/8: with 3 seconds that is 0.375 s
                       // in and 0.375 s out. At t = 0.05 it is 0.4.
                       const float grow = std::min({1.0f, t * 8.0f, (1.0f - t) * 8.0f});
                       // Varies only the streaks' length, by up to 6% either way; their thickness
                       // follows the growth alone.
                       const float flicker = 1.0f + 0.06f * std::sin(t * 90.0f);
                       streaks->SetLocalScale({grow, grow * flicker, grow});
                     }});
  // Accepted from any state, so the trigger does not depend on the shower being at rest.
  animator.AddTransition(platform::Animator::kAnyState, StartShower::kTrigger, kSpraying);
  // Spraying does not loop; when it ends, control passes to the off state, whose pose keeps the
  // scale at zero.
  animator.AddExitTransition(kSpraying, kSprayOff);
}

// The Animator goes on the shower group, while the tag, layer and collider go on the handle below
// it. Code that starts the spray needs the group; a tap's ray hits the handle.
platform::GameObject& Shower(platform::Scene& scene, platform::Transform& room, glm::vec3 at) {
  platform::GameObject& shower = Group(scene, &room, "Shower", at);
  platform::Transform* t = &shower.transform();
  Shape(scene, t, "Pipe", {.shape = PrimitiveShape::Cylinder, .position = {0, 2.2f, 0}, .size = {0.06f, 0.4f, 0.06f},
                           .colour = kChrome});
  Shape(scene, t, "Arm", {.position = {0, 2.6f, -0.2f}, .size = {0.06f, 0.06f, 0.4f}, .colour = kChrome});
  Shape(scene, t, "Head", {.shape = PrimitiveShape::Cylinder, .position = {0, 2.55f, -0.42f},
                           .size = {0.34f, 0.04f, 0.34f}, .colour = kChrome});
  // Solid, so that a tap's ray finds it; it hangs well above where the puppy swims.
  platform::GameObject& handle = Group(scene, t, "ShowerHandle", {0, 2.4f, -0.2f});
  handle.SetTag("Shower");
  handle.SetLayer(kTouchLayer);
  // Centred at height 2.4, the box covers 2.1 to 2.7, and its depth takes in the whole arm, so the
  // target is far larger than the thin pipe.
  handle.AddComponent<platform::BoxCollider>().SetSize({0.5f, 0.6f, 0.6f});
  AddSprayAnimation(shower, Spray(scene, *t));
  return shower;
}

// The tub's places, from the middle of the tub: the lane runs along its length, inside its zone.
void TubPlaces(platform::Scene& scene, platform::Transform& tubs, BathroomParts& parts) {
  // Shared by the water place, the way in and both lane ends, so the puppy keeps one height
  // between them.
  constexpr float kSwimHeight = 0.42f;
  // The zone reaches 0.85 to each side along the tub, so the lane ends at 0.42 lie well within it.
  // The way out, at 1.3 and on the floor, lies outside.
  Zone(scene, &tubs, "Bath", {0, 0.5f, 0}, {1.7f, 0.8f, 0.85f});
  parts.tubWater = &Place(scene, &tubs, "BathtubPos", {0, kSwimHeight, 0}, -90);
  parts.bathIn = &Place(scene, &tubs, "BathIn", {0, kSwimHeight, 0}, -90);
  parts.bathOut = &Place(scene, &tubs, "BathOut", {1.3f, 0, -1.0f}, 180);
  parts.laneLeft = &Spot(scene, &tubs, "SwimLeft", {-0.42f, kSwimHeight, 0});
  parts.laneRight = &Spot(scene, &tubs, "SwimRight", {0.42f, kSwimHeight, 0});
}

void ToiletPlaces(platform::Scene& scene, platform::Transform& toilet, BathroomParts& parts) {
  // Used for the zone's centre and both seat places, so they move together; only the way out is on
  // the floor, to one side and in front.
  const glm::vec3 seat{0, 0.5f, -0.05f};
  Zone(scene, &toilet, "Toilet", seat, {0.6f, 0.6f, 0.7f});
  parts.toiletSeat = &Place(scene, &toilet, "ToiletPos", seat, 180);
  parts.toiletIn = &Place(scene, &toilet, "ToiletIn", seat, 180);
  parts.toiletOut = &Place(scene, &toilet, "ToiletOut", {-1.3f, 0, -1.1f}, 180);
}

// The stand reaches from the floor to 0.8 and the basin starts at 0.78, so they overlap without a
// gap. The mirror's lower edge at 1.3 clears the wall tiles, which end at 1.25.
void Sink(platform::Scene& scene, platform::Transform& room, glm::vec3 at) {
  platform::Transform* t = &Group(scene, &room, "Sink", at).transform();
  Shape(scene, t, "Stand", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.4f, 0}, .size = {0.22f, 0.4f, 0.22f},
                            .colour = Rgb(246, 248, 250), .shadow = true});
  Shape(scene, t, "Basin", {.shape = PrimitiveShape::Cylinder, .position = {0, 0.86f, 0}, .size = {0.8f, 0.08f, 0.56f},
                            .colour = Rgb(246, 248, 250)});
  Shape(scene, t, "Tap", {.position = {0, 1.0f, 0.2f}, .size = {0.05f, 0.16f, 0.05f}, .colour = kChrome});
  Shape(scene, t, "Mirror", {.position = {0, 1.75f, 0.3f}, .size = {0.8f, 0.9f, 0.03f}, .colour = Rgb(200, 230, 245)});
}

}  // namespace

BathroomParts Bathroom(platform::Scene& scene, glm::vec3 at) {
  BathroomParts parts;
  platform::GameObject& room = Group(scene, nullptr, "Bathroom", at);
  parts.room = &room;
  platform::Transform& r = room.transform();
  parts.cameraSpace = RoomShell(scene, r, {.floor = Rgb(226, 238, 244), .walls = Rgb(170, 218, 214),
                                           .skirting = Rgb(246, 248, 250), .floorLines = {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f},
                                           .floorLineColour = Rgb(200, 214, 222)});
  // Tiles: a band of lighter squares along the bottom of the back wall.
  for (int k = 0; k < 10; ++k)
    Shape(scene, &r, "Tile", {.position = {-3.6f + 0.8f * static_cast<float>(k), 0.7f, 2.99f},
                              .size = {0.74f, 1.1f, 0.02f}, .colour = Rgb(226, 244, 242)});
  Shape(scene, &r, "Mat", {.position = {-1.9f, 0.01f, 0.2f}, .size = {1.2f, 0.02f, 0.7f}, .colour = Rgb(240, 140, 150)});
  Sink(scene, r, {0.4f, 0, 2.65f});

  // The tub places hang from this group and not from a single model, so they hold for whichever
  // bathtub is shown.
  platform::GameObject& tubs = Group(scene, &r, "BathtubModels", {-2.2f, 0, 1.9f});
  parts.bathModelCollectionParent = &tubs;
  parts.bathtubModels = BathtubModels(scene, tubs.transform());
  TubPlaces(scene, tubs.transform(), parts);
  // Same x as the tub group, and the head reaches forward from the wall towards the tub.
  parts.shower = &Shower(scene, r, {-2.2f, 0, 2.9f});

  parts.toilet = &Toilet(scene, &r, {2.6f, 0, 2.4f});
  ToiletPlaces(scene, parts.toilet->transform(), parts);
  parts.newspaper = &Newspaper(scene, &r, {1.6f, 0, 1.9f});
  parts.walkPos = &Spot(scene, &r, "BathroomWalkPos", {0, 0, 0});
  // On the floor: the puppy walks up to the toilet and the tub, and their poses put it on the seat or in the water.
  parts.toiletSpot = &Spot(scene, &r, "BathroomToiletWalkPosTarget", {2.6f, 0, 2.2f});
  // The same spot as the tub group's origin, but at floor height; BathIn lies 0.42 above it.
  parts.bathtubSpot = &Spot(scene, &r, "BathroomBathtubWalkPosTarget", {-2.2f, 0, 1.9f});
  // Done last, once everything is in place; the pointers in parts stay valid while the room is
  // inactive.
  room.SetActive(false);
  return parts;
}

}  // namespace art
