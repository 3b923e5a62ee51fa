#pragma once
// Decides, without GL, when the world's merged meshes can be drawn once into a
// target of their own and copied into each frame instead of drawn again. In
// the home the camera stands still nearly all the time and the rooms and the
// furniture look the same frame after frame, while llvmpipe spends most of a
// frame on their vertices and state.
// What the picture of the merged meshes depends on is a StillView: the camera,
// its view and projection, the screen's size, the clear colour, and each
// merged group with its revision (which grows whenever the group is rebuilt,
// as when a mesh in it moves, changes, comes or goes). The target holds the
// picture of one StillView; a frame with another one draws as before, and a
// frame that comes back to that very view copies it again.
// The target costs a colour and a depth buffer of the screen's size, so it is
// made only once the view has stayed the same for a while, and given back as
// soon as the camera or the screen's size changes.

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

struct StillView {
  std::uint64_t camera = 0;  // the main camera's key; 0 with none
  glm::mat4 viewProjection{1.0f};
  glm::ivec2 screen{0};
  glm::vec4 clearColour{0.0f};
  // A frame that keeps colour or depth from under the world has nothing a copy could stand for.
  bool solidClear = false;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> groups;  // each merged group's root and revision, in order

  bool operator==(const StillView&) const = default;
};

// Whole pixels of a screen, from `min` up to but not including `max`, counted from the bottom left as GL counts them.
struct PixelBox {
  glm::ivec2 min{0};
  glm::ivec2 max{0};
  bool empty() const { return min.x >= max.x || min.y >= max.y; }
  // The smallest box holding both.
  void Add(const PixelBox& other);
  bool operator==(const PixelBox&) const = default;
};

// The pixels of `screen` that a box of model space, [low, high] placed by `model`, may cover in the view, with a
// pixel to spare all round; the whole screen when some of it lies at or behind the eye, where a projection says
// nothing of where it shows. What the frame draws over the copied picture tests depth only there, so only there
// must the picture's depth be copied too.
PixelBox CoveredPixels(const glm::mat4& viewProjection, const glm::mat4& model, glm::vec3 low, glm::vec3 high,
                       glm::ivec2 screen);

class StillLayer {
 public:
  // Frames of one and the same view before the target is made: half a second at 60 frames a second.
  static constexpr int kMakeAfterFrames = 30;
  // Frames of one and the same view before a target that exists is drawn again, once a group changed: a camera
  // sliding to another room changes the view every frame and never pays for drawing into the target.
  static constexpr int kRedrawAfterFrames = 2;

  enum class Step {
    Draw,  // draw the merged meshes into the frame, as without a target
    Fill,  // draw them into the target (made first if there is none), then copy it into the frame
    Copy,  // copy the target into the frame
  };
  struct Plan {
    Step step = Step::Draw;
    bool release = false;  // give the target back before anything else
  };

  // Once a drawn frame, with what its merged meshes would show.
  Plan Next(const StillView& view);
  // The target now holds the picture of the view of the last Next.
  void Filled();
  // The target could not be made or copied: the frame draws as before from now on, with no target.
  void Refuse();
  // Whether Next may plan anything but Draw; a refusal stays whatever this says.
  void SetAllowed(bool allowed) { allowed_ = allowed; }
  // The world was not drawn (no camera): whatever the target holds is of no use.
  Plan Leave();

  bool refused() const { return refused_; }
  bool hasTarget() const { return hasTarget_; }

 private:
  StillView last_;
  StillView heldView_;
  int sameFrames_ = 0;      // frames before the last one that had its view
  bool held_ = false;       // the target holds the picture of heldView_
  bool hasTarget_ = false;  // of the size and for the camera below
  std::uint64_t targetCamera_ = 0;
  glm::ivec2 targetScreen_{0};
  bool refused_ = false;
  bool allowed_ = true;
};

}  // namespace platform
