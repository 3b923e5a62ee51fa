#pragma once
// Tweens: values that move to an end value over a time, in scaled game time,
// with the OutQuad ease unless another is set. The start value is read when a
// tween starts (after its delay). Transform moves and scales target the
// Transform, anchored moves the RectTransform; either tween ends silently once
// its target is destroyed. Made with no live engine, a tween is refused with a
// log line and an empty handle.
// A punch swings a value from its base towards base + punch and back, then
// `vibrato` more times through the base with shrinking swings; elasticity
// (0..1) is how far the swings back go past the base, as a share of the swings
// forward. A punch always ends exactly at its base.

#include "platform/tween/TweenHandle.h"

#include <glm/glm.hpp>

#include <functional>

namespace platform {

class Object;
class RectTransform;
class Transform;

class Tween {
 public:
  static TweenHandle DOMove(Transform& target, glm::vec3 end, float duration);
  static TweenHandle DOMoveX(Transform& target, float end, float duration);
  static TweenHandle DOMoveY(Transform& target, float end, float duration);
  static TweenHandle DOMoveZ(Transform& target, float end, float duration);
  static TweenHandle DOLocalMove(Transform& target, glm::vec3 end, float duration);
  static TweenHandle DOLocalMoveX(Transform& target, float end, float duration);
  static TweenHandle DOLocalMoveY(Transform& target, float end, float duration);
  static TweenHandle DOLocalMoveZ(Transform& target, float end, float duration);
  // The local scale.
  static TweenHandle DOScale(Transform& target, glm::vec3 end, float duration);
  static TweenHandle DOScale(Transform& target, float end, float duration);
  // Euler degrees (as Transform::SetEulerAngles takes them), by the shortest way round.
  static TweenHandle DORotate(Transform& target, glm::vec3 endDegrees, float duration);
  static TweenHandle DOLocalRotate(Transform& target, glm::vec3 endDegrees, float duration);
  // The local scale and the local position.
  static TweenHandle DOPunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
  static TweenHandle DOPunchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);

  static TweenHandle DOAnchorPos(RectTransform& target, glm::vec2 end, float duration);
  static TweenHandle DOAnchorPosX(RectTransform& target, float end, float duration);
  static TweenHandle DOAnchorPosY(RectTransform& target, float end, float duration);

  // Any value, through a getter and a setter; SetTarget ties it to an object.
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static TweenHandle To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                        float duration);

  // Kills the tweens of `target`: for a game object every tween on it or its
  // components; for a Transform or RectTransform the tweens of either, since
  // both say where the object is; for anything else the tweens made for it.
  // Without completing, values stay where they are and no callback runs. How many were killed.
  static int Kill(const Object& target, bool complete = false);
  static bool IsTweening(const Object& target);
};

}  // namespace platform
