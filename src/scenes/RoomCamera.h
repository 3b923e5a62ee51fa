#pragma once
// Keeps the home's camera on the room that is shown. Each frame it looks for
// the first view whose room is active and eases the camera towards a pose
// that fits that view's width and height on the current screen, so narrow
// screens pull back instead of cutting the room's sides off, but never further
// back than the room's camera space, past which the camera would see outside
// the room: a very narrow window cuts the sides instead. While `closeUp`
// says so and the puppy is in the shown room, it frames the view's smaller
// close extent around the puppy instead, kept inside the room's own framing.
// Another room shown is a cut, not a glide, which would cross the space between.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

class RoomCamera : public platform::Component {
 public:
  static constexpr float kAnywhere = 1e6f;

  struct View {
    platform::Ref<platform::GameObject> room;
    // The point to keep in the middle of the screen, from the room's origin.
    glm::vec3 focusOffset{0.0f, 1.0f, 0.0f};
    // The world width and height around the focus that must stay on screen.
    glm::vec2 extent{9.0f, 5.0f};
    // The same for a close look at the puppy; zero keeps the whole room in view.
    glm::vec2 closeExtent{0.0f};
    glm::vec4 backdrop{0.78f, 0.88f, 0.95f, 1.0f};
    // Where the camera may stand, from the room's origin; the default is anywhere.
    glm::vec3 roamMin{-kAnywhere};
    glm::vec3 roamMax{kAnywhere};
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
  // Whether to come close to the puppy now; unset: never.
  std::function<bool()> closeUp;
  static constexpr const char* kPuppyTag = "Dog";
  // How far above its feet the close look aims, and how far from a room's origin the puppy still counts as in it.
  static constexpr float kPuppyAimHeight = 0.45f;
  static constexpr float kRoomReach = 15.0f;

  // The first view whose room is shown, or nullptr.
  const View* ShownView() const;
  // Where the camera stands to frame `view` with its field of view on a screen of `aspect` (width over height).
  Pose Framing(const View& view, float fieldOfViewDegrees, float aspect) const;
  // The close look at `subject` within `view`: the close extent, its focus moved no further than keeps it inside the room's.
  Pose CloseFraming(const View& view, glm::vec3 subject, float fieldOfViewDegrees, float aspect) const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The pose for the shown room on the screen as it is now; false when no room is shown or there is no camera.
  bool Target(Pose& target);
  void Apply(const Pose& pose);
  // The puppy's feet when a close look at it is wanted and it stands in `view`'s room.
  bool CloseSubject(const View& view, glm::vec3& subject);
  Pose FramingAround(glm::vec3 focus, glm::vec2 extent, float fieldOfViewDegrees, float aspect) const;
  // `pose` brought forward along its line of sight, and sideways if need be, until it stands in `view`'s camera space.
  static Pose Contained(const View& view, Pose pose);

  platform::Ref<platform::Transform> puppy_;

  Pose current_;
  const View* shown_ = nullptr;
};
