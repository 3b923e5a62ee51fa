#include "scenes/art/LivingRoom.h"

#include "scenes/art/ItemModels.h"
#include "scenes/art/Props.h"
#include "scenes/art/RoomShell.h"
#include "scenes/art/Shapes.h"

namespace art {
namespace {

using platform::PrimitiveShape;

// Where the puppy stands, sits and eats in the room, and where its bed stands.
constexpr glm::vec3 kPuppyStands{0, 0, -0.3f};
constexpr glm::vec3 kBedCorner{-2.4f, 0, 0.9f};
// Over the sleeping puppy's head, in the close look's frame and clear of the bar along the top of the screen.
constexpr glm::vec3 kZzzOverBed{0.1f, 0.62f, -0.25f};

void Window(platform::Scene& scene, platform::Transform& room, glm::vec3 at) {
  platform::Transform* t = &Group(scene, &room, "Window", at).transform();
  Shape(scene, t, "Frame", {.size = {1.7f, 1.3f, 0.05f}, .colour = glm::vec4(1)});
  Shape(scene, t, "Sky", {.position = {0, 0, -0.03f}, .size = {1.5f, 1.1f, 0.02f}, .colour = Rgb(160, 210, 245)});
  Shape(scene, t, "Bar", {.position = {0, 0, -0.045f}, .size = {0.06f, 1.1f, 0.02f}, .colour = glm::vec4(1)});
  Shape(scene, t, "Bar", {.position = {0, 0, -0.045f}, .size = {1.5f, 0.06f, 0.02f}, .colour = glm::vec4(1)});
}

void PictureFrame(platform::Scene& scene, platform::Transform& room, glm::vec3 at) {
  platform::Transform* t = &Group(scene, &room, "Picture", at).transform();
  Shape(scene, t, "Frame", {.size = {0.8f, 0.6f, 0.04f}, .colour = Rgb(128, 84, 50)});
  Shape(scene, t, "Art", {.position = {0, 0, -0.025f}, .size = {0.66f, 0.46f, 0.02f}, .colour = Rgb(250, 210, 120)});
  Shape(scene, t, "Sun", {.shape = PrimitiveShape::Sphere, .position = {0.12f, 0.06f, -0.04f},
                          .size = {0.18f, 0.18f, 0.02f}, .colour = Rgb(236, 96, 84)});
}

// The puppy walks to its bed from where it stands in the room, so nothing
// jumps: the walk starts at the puppy's own place. The bed stands to the left
// of that place and a little back, so the puppy lies down facing left with its
// head turned to the player. Its walk stops as soon as its nose reaches the
// bed's zone, so the zone lies past the bed's middle along the walk, and the
// walk's target past the zone.
void BedPlaces(platform::Scene& scene, platform::Transform& beds, glm::vec3 standing, LivingRoomParts& parts) {
  constexpr float kCushionTop = 0.21f;
  const glm::vec3 start = standing - beds.localPosition();
  const glm::vec3 way = glm::normalize(-start);
  parts.walkPos = &Spot(scene, &beds, "LivingRoomWalkPos", start);
  parts.bedSpot = &Spot(scene, &beds, "LivingRoomWalkPosTarget", way * 0.45f + glm::vec3(0, kCushionTop, 0));
  Zone(scene, &beds, "Sleep", way * 0.3f + glm::vec3(0, 0.3f, 0), {0.5f, 0.6f, 0.5f});
  parts.bedIn = &Place(scene, &beds, "BedIn", {0, kCushionTop, 0}, 200);
  parts.bedOut = &Place(scene, &beds, "BedOut", {1.3f, 0, -0.7f}, 180);
}

}  // namespace

LivingRoomParts LivingRoom(platform::Scene& scene, glm::vec3 at) {
  LivingRoomParts parts;
  platform::GameObject& room = Group(scene, nullptr, "LivingRoom", at);
  parts.room = &room;
  platform::Transform& r = room.transform();
  parts.cameraSpace = RoomShell(scene, r, {.floor = Rgb(200, 150, 104), .walls = Rgb(250, 226, 190),
                                           .skirting = Rgb(176, 120, 74), .floorLines = {-3.0f, -1.0f, 1.0f, 3.0f},
                                           .floorLineColour = Rgb(176, 128, 86)});
  Window(scene, r, {0.6f, 1.9f, 2.98f});
  PictureFrame(scene, r, {-2.4f, 2.1f, 2.98f});
  const glm::vec3 bedCorner = kBedCorner;
  Shape(scene, &r, "Rug", {.shape = PrimitiveShape::Cylinder, .position = bedCorner + glm::vec3(0, 0.01f, 0),
                           .size = {2.6f, 0.01f, 2.0f}, .colour = Rgb(120, 170, 200)});
  Plant(scene, &r, {3.4f, 0, -0.4f});

  platform::GameObject& beds = Group(scene, &r, "BedModels", bedCorner);
  parts.bedModelCollectionParent = &beds;
  parts.bedModels = BedModels(scene, beds.transform());
  BedPlaces(scene, beds.transform(), kPuppyStands, parts);
  parts.sleepZzz = &SleepZzz(scene, &r, bedCorner + kZzzOverBed);
  parts.sleepZzz->SetActive(false);

  parts.centerSpot = &Place(scene, &r, "PuppyCenter", kPuppyStands, 180);
  parts.foodCollectionParent = &FoodDisplay(scene, &r, {2.4f, 0, 2.5f});
  parts.table = &DiningTable(scene, &r, {1.2f, 0, 0.3f});
  parts.table->SetActive(false);
  return parts;
}

}  // namespace art
