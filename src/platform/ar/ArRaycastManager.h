#pragma once
// Casts a screen point into the room against the planes found so far, as a
// phone's AR framework does: a ray from the AR camera through the point hits
// a plane only inside its outline. Hits come nearest first.

#include "platform/ar/ArPlaneManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace platform {

struct ArPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ArRaycastHit {
  ArPose pose;
  float distance = 0.0f;  // from the camera
  std::string trackableId;
};

class ArRaycastManager : public Component {
 public:
  // The planes to hit, and the AR camera (the main camera when unset).
  Ref<ArPlaneManager> planes;
  Ref<Camera> arCamera;

  // Fills `hits` (cleared first) for the screen point (pixels, origin at the
  // bottom left); whether anything was hit. Nothing is hit while no session tracks.
  bool Raycast(glm::vec2 screenPoint, std::vector<ArRaycastHit>& hits) const;
};

}  // namespace platform
