#pragma once
// A hint of the tutorial: a pointing finger and a short text. While the hint
// is shown and set to move, the finger slides to its target, rests, slides
// back and rests again, each for `delay` seconds, for as long as it is shown.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

class TutorialFingerPointController : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> FingerRect;
  platform::Ref<platform::Image> fingerPoint;
  std::shared_ptr<const platform::Picture> fingerPointSprite;
  platform::Ref<platform::Text> contentText;
  std::string content;
  bool hasValue = false;
  glm::vec3 startPosition{0.0f};
  glm::vec3 targetPosition{0.0f};
  float delay = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Whatever the tutorial lifts into the hint comes after the finger; the finger stays on top of it.
  // The finger may sit deeper in the hint, with what places it.
  void LateUpdate() override;

 private:
  platform::Sequence Move(float legSeconds);
};
