/*
 * Turns a screen point into a ray, meets it with each found plane's height, and keeps the points
 * that fall inside the outline as it is now, sorted by distance from the camera.
 */
#include "platform/ar/ArRaycastManager.h"

#include "platform/ar/ArSession.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool ArRaycastManager::Raycast(glm::vec2 screenPoint, std::vector<ArRaycastHit>& hits) const {
  hits.clear();
  const Camera* camera = arCamera ? arCamera.get() : Camera::main();
  const ArPlaneManager* manager = planes.get();
  if (ArSession::Current() == nullptr || camera == nullptr || manager == nullptr) return false;
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  const glm::vec3 eye = camera->transform().position();
  for (const ArPlane* plane : manager->trackables()) {
    // A ray this close to level would divide by nearly zero.
    if (std::abs(ray.direction.y) < 1e-6f) continue;
    // From a height of 1.3 with a direction of -0.5 in Y, the floor at 0 lies 2.6 along the ray. A
    // negative result lies behind the start.
    const float along = (plane->height() - ray.origin.y) / ray.direction.y;
    if (along < 0.0f) continue;
    const glm::vec3 point = ray.origin + ray.direction * along;
    if (!plane->Contains({point.x, point.z})) continue;
    hits.push_back({.pose = {.position = point, .rotation = plane->transform().rotation()},
                    .distance = glm::distance(eye, point),
                    .trackableId = plane->trackableId()});
  }
  std::sort(hits.begin(), hits.end(), [](const ArRaycastHit& a, const ArRaycastHit& b) { return a.distance < b.distance; });
  return !hits.empty();
}

}  // namespace platform
