#pragma once
// A level plane the session found: a rectangle outline at a height, which
// grows from where the detection took hold to the whole surface over its
// first moments, as a phone's picture of a floor fills in while it looks.
// Its object stands at the outline's centre; its children may draw it.

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace platform {

struct ArSurface;

class ArPlane : public Component {
 public:
  static constexpr float kGrowSeconds = 2.0f;
  // The share of the surface's size the outline starts at.
  static constexpr float kFirstShare = 0.35f;

  const std::string& trackableId() const { return trackableId_; }
  // What the plane is, as the session classifies it: "floor", "table".
  const std::string& classification() const { return classification_; }
  // The outline's centre in the world, at the plane's height.
  glm::vec3 center() const;
  // The outline's size along X and Z now.
  glm::vec2 size() const { return max_ - min_; }
  // Seconds since it was found.
  float age() const { return age_; }
  // Whether a point at the plane's height lies inside the outline now (edges count).
  bool Contains(glm::vec2 xz) const;
  float height() const { return height_; }
  // The outline's corners, counter-clockwise seen from above.
  std::array<glm::vec3, 4> boundary() const;

  // Set up by the plane manager as it makes the plane.
  void Track(std::string trackableId, const ArSurface& surface);

 protected:
  void Update() override;

 private:
  void Grow();

  std::string trackableId_;
  std::string classification_;
  float height_ = 0.0f;
  glm::vec2 fullMin_{0.0f}, fullMax_{0.0f};
  glm::vec2 firstMin_{0.0f}, firstMax_{0.0f};
  glm::vec2 min_{0.0f}, max_{0.0f};
  float age_ = 0.0f;
};

}  // namespace platform
