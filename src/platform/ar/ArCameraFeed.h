#pragma once
// The simulated phone's camera picture: the room the session stands in, as a
// phone camera films it by day (wooden boards, a rug, a table and a sofa, the
// sun through the window, a blown-out window, soft shadows, a lens that darkens
// to the corners and a faint sensor noise that changes every frame). It is
// drawn first in a frame while a session tracks, with the room's depth too,
// so the game's world drawn over it hides behind the real table as it should.
// On a phone the AR framework hands the game this picture; here it is ours.

#include "platform/engine/Engine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>

namespace platform {

class Camera;
class Window;

class ArCameraFeed {
 public:
  // Needs the GL context once a session draws; a display that cannot draw the
  // picture says so in the log then, and the AR view shows no room.
  static std::unique_ptr<ArCameraFeed> Create();
  ~ArCameraFeed();
  ArCameraFeed(const ArCameraFeed&) = delete;
  ArCameraFeed& operator=(const ArCameraFeed&) = delete;

  // Clears the screen and draws the picture when a session tracks and its
  // camera is on; does nothing otherwise. Whether it drew.
  bool Draw(Window& window);
  // Draws in every frame's Draw phase; attach it before the world's renderer.
  FrameHookToken Attach(Engine& engine, Window& window);

 private:
  ArCameraFeed() = default;
  // The programs and the room's vertices, made on the first draw; whether they can draw.
  bool Build();
  // Where the phone was when the picture was taken.
  struct View {
    glm::vec3 position;
    glm::quat rotation;
    float fieldOfView;
    bool operator==(const View&) const = default;
  };

  // Whether the picture had to be made anew.
  bool Resize(glm::ivec2 screen);
  void DrawRoom(unsigned program, const Camera& camera, glm::vec2 screen) const;

  bool built_ = false;
  unsigned room_ = 0;
  unsigned depth_ = 0;
  unsigned lens_ = 0;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  int vertexCount_ = 0;
  unsigned lensArray_ = 0;
  unsigned framebuffer_ = 0;
  unsigned picture_ = 0;
  unsigned pictureDepth_ = 0;
  glm::ivec2 pictureSize_{0};
  std::optional<View> pictureView_;
};

}  // namespace platform
