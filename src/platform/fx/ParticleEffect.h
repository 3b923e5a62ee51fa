#pragma once
// A small effect made of many short-lived pieces: crumbs, sparkles, bubbles.
// While it plays it makes `rate` pieces a second from `piece`, a template,
// at its object's position; each flies off with a random velocity in a cone
// around `direction`, falls with `gravity` and shrinks away over `lifetime`.
// Stopping makes no new pieces and lets the flying ones finish. Its randomness
// is its own, so an effect never changes the game's random numbers.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace platform {

class ParticleEffect : public Component {
 public:
  Template piece;
  float rate = 20.0f;
  float lifetime = 0.8f;
  float speed = 1.0f;
  // Half the angle of the cone the pieces leave in, in degrees.
  float spreadDegrees = 40.0f;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  glm::vec3 gravity{0.0f, -4.0f, 0.0f};
  // The pieces' size at birth, varied by up to `sizeJitter` of it.
  float size = 0.05f;
  float sizeJitter = 0.4f;
  std::uint32_t seed = 1;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  std::size_t liveParticles() const { return pieces_.size(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Piece {
    Ref<GameObject> object;
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float size = 0.0f;
  };

  void Emit();
  float Uniform(float low, float high);

  std::minstd_rand random_;
  std::vector<Piece> pieces_;
  float owed_ = 0.0f;
  bool playing_ = false;
};

}  // namespace platform
