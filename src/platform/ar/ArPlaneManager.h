#pragma once
// Finds the room's level surfaces while the session tracks, one by one in the
// room's order (the floor first, then the table top): a surface is found once
// the camera has looked at it for a moment. Each found plane is made from
// `planePrefab` under this object, with an ArPlane on its root.

#include "platform/ar/ArPlane.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"

#include <vector>

namespace platform {

class ArPlaneManager : public Component {
 public:
  // Seconds the camera must look at a surface before it is found.
  float secondsToFind = 1.0f;
  Template planePrefab;
  // The AR camera; the main camera when unset.
  Ref<Camera> arCamera;
  Event<ArPlane&> planeAdded;

  // The planes found so far, in the order they were found.
  std::vector<ArPlane*> trackables() const;
  int trackableCount() const { return static_cast<int>(trackables().size()); }

 protected:
  void Update() override;

 private:
  bool InView(glm::vec3 point) const;
  void Add(std::size_t surface);

  std::vector<Ref<ArPlane>> planes_;
  std::size_t nextSurface_ = 0;
  float lookedAt_ = 0.0f;
};

}  // namespace platform
