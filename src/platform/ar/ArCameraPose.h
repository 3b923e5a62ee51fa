#pragma once
// Where the player holds the simulated phone: it places its object (the AR
// camera) each frame while the session tracks. On a desktop the player moves
// it: a drag with the right or middle mouse button, or the arrow keys, turn
// it; W A S D walk it about, Q and E lower and raise it, and the wheel moves
// it along the view. On a touch screen a two-finger drag turns it (one finger
// is the game's). It stays inside the room's walls.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace platform {

class ArCameraPose : public Component {
 public:
  // Degrees a drag across the screen's whole height turns the view.
  float dragDegreesPerScreen = 70.0f;
  float turnDegreesPerSecond = 60.0f;
  float walkMetresPerSecond = 1.1f;
  float metresPerWheelNotch = 0.15f;

  // The enabled pose on an active object, or nullptr: the phone whose picture the camera feed shows.
  static ArCameraPose* Current();

  glm::vec3 eye() const { return eye_; }
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  // Places the phone there at once; the room's walls still hold.
  void Teleport(glm::vec3 eye, float yawDegrees, float pitchDegrees);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Look(glm::vec2 screenDelta);
  void Walk(float dt);
  void Keep();
  void Place();

  glm::vec3 eye_{0.0f};
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  glm::vec2 lastMouse_{0.0f};
  bool looking_ = false;
  glm::vec2 lastFingers_{0.0f};
  bool twoFingers_ = false;
};

}  // namespace platform
