#pragma once
// Keeps the home's camera on the room that is shown. Each frame it looks for
// the first view whose room is active and eases the camera towards a pose
// that fits that view's width and height on the current screen, so narrow
// screens pull back instead of cutting the room's sides off.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>

#include <vector>

class RoomCamera : public platform::Component {
 public:
  struct View {
    platform::Ref<platform::GameObject> room;
    // The point to keep in the middle of the screen, from the room's origin.
    glm::vec3 focusOffset{0.0f, 1.0f, 0.0f};
    // The world width and height around the focus that must stay on screen.
    glm::vec2 extent{9.0f, 5.0f};
    glm::vec4 backdrop{0.78f, 0.88f, 0.95f, 1.0f};
  };

  struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 focus{0.0f};
  };

  std::vector<View> views;
  // How far the camera looks down, in degrees.
  float pitchDegrees = 26.0f;
  // Per second; higher settles faster.
  float easeRate = 5.0f;

  // The first view whose room is shown, or nullptr.
  const View* ShownView() const;
  // Where the camera stands to frame `view` with its field of view on a screen of `aspect` (width over height).
  Pose Framing(const View& view, float fieldOfViewDegrees, float aspect) const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The pose for the shown room on the screen as it is now; false when no room is shown or there is no camera.
  bool Target(Pose& target) const;
  void Apply(const Pose& pose);

  Pose current_;
};
