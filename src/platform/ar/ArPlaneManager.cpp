/*
 * Watches one surface of the room at a time and turns it into a plane object once its seed point
 * has been in view for long enough. Update adds up the viewing time, InView decides whether a
 * frame counts, and Add makes the object, sets up its ArPlane, and then tells the listeners.
 */
#include "platform/ar/ArPlaneManager.h"

#include "platform/ar/ArRoom.h"
#include "platform/ar/ArSession.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"

#include <string>

namespace platform {
namespace {

// Farther than this, a phone's picture of a surface is too coarse to find a plane in.
constexpr float kFarthestFind = 6.0f;
// The seed must lie this far inside the picture's edges.
constexpr float kEdgeShare = 0.1f;

}  // namespace

std::vector<ArPlane*> ArPlaneManager::trackables() const {
  std::vector<ArPlane*> live;
  // A plane whose object is gone gives a null reference and is left out.
  for (const Ref<ArPlane>& plane : planes_)
    if (ArPlane* found = plane.get()) live.push_back(found);
  return live;
}

void ArPlaneManager::Update() {
  if (ArSession::Current() == nullptr) return;
  const ArRoom& room = SimulatedRoom();
  if (nextSurface_ >= room.surfaces.size()) return;
  const ArSurface& surface = room.surfaces[nextSurface_];
  if (!InView({surface.seed.x, surface.center.y, surface.seed.y})) return;
  // Time in view adds up over separate glances: looking away pauses the count and does not reset
  // it.
  lookedAt_ += static_cast<float>(Time::deltaTime());
  if (lookedAt_ < secondsToFind) return;
  Add(nextSurface_);
  ++nextSurface_;
  lookedAt_ = 0.0f;
}

bool ArPlaneManager::InView(glm::vec3 point) const {
  const Camera* camera = arCamera ? arCamera.get() : Camera::main();
  if (camera == nullptr || !camera->isActiveAndEnabled()) return false;
  const glm::vec2 screen = Canvas::screenSize();
  const glm::vec3 seen = camera->WorldToScreenPoint(point, screen);
  if (seen.z <= camera->nearClipPlane() || seen.z > kFarthestFind) return false;
  // On a screen 1000 pixels wide, x must lie between 100 and 900.
  const glm::vec2 margin = screen * kEdgeShare;
  return seen.x >= margin.x && seen.x <= screen.x - margin.x && seen.y >= margin.y && seen.y <= screen.y - margin.y;
}

void ArPlaneManager::Add(std::size_t surface) {
  const ArSurface& found = SimulatedRoom().surfaces[surface];
  const std::string id = "plane-" + std::to_string(surface + 1);
  // Without a prefab, or when it yields no object, a bare object takes its place.
  GameObject* object = planePrefab ? Object::Instantiate(planePrefab, &transform()) : nullptr;
  if (object == nullptr) object = &gameObject().scene().CreateGameObject("ARPlane", &transform());
  object->SetName("ARPlane " + id + " (" + found.kind + ")");
  ArPlane* plane = object->GetComponent<ArPlane>();
  if (plane == nullptr) plane = &object->AddComponent<ArPlane>();
  // Must come before planeAdded, so that listeners get a plane with its id and outline already
  // set.
  plane->Track(id, found);
  planes_.emplace_back(*plane);
  log::Info("ArPlaneManager: found the " + found.kind + " as " + id + ".");
  planeAdded.Invoke(*plane);
}

}  // namespace platform
