#include "platform/ui/ScreenCover.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

#include <optional>

namespace platform {
namespace ScreenCover {
namespace {

struct Walked {
  const Image* found = nullptr;
  // Whether anything that may draw comes after the cover.
  bool drawnAfter = false;
};

// Walks the canvases as the canvas renderer draws them (each object's images, its texts, then its children), so
// "last" means "drawn on top".
void Walk(GameObject& object, const RectPlacement& placement, bool clipped, glm::ivec2 screen, Walked& walked) {
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->enabled()) return;
  for (const Image* image : object.GetComponents<Image>()) {
    if (!clipped && Hides(*image, placement.screenRect(), screen)) {
      walked = {image, false};
    } else if (image->isActiveAndEnabled() && image->color().a > 0.0f) {
      walked.drawnAfter = true;
    }
  }
  for (const Text* text : object.GetComponents<Text>()) {
    if (text->isActiveAndEnabled() && !text->text().empty()) walked.drawnAfter = true;
  }
  // A panel under a mask is cut to the mask's rectangle; it is not worth working out whether that is the screen.
  const RectMask* mask = object.GetComponent<RectMask>();
  const bool clips = clipped || (mask != nullptr && mask->isActiveAndEnabled());
  for (const auto& [child, childPlacement] : RectLayout::Children(object, placement))
    Walk(*child, childPlacement, clips, screen, walked);
}

struct Remembered {
  glm::ivec2 screen;
  Walked walked;
};
// The walk of the OneWalk that lives now, if any.
std::optional<Remembered> remembered;

Walked WalkAll(glm::ivec2 screen) {
  if (remembered && remembered->screen == screen) return remembered->walked;
  Walked walked;
  if (screen.x < 1 || screen.y < 1) return walked;
  for (Canvas* canvas : Canvas::InDrawOrder()) {
    if (canvas->isActiveAndEnabled()) Walk(canvas->gameObject(), RectLayout::OfCanvas(*canvas), false, screen, walked);
  }
  return walked;
}

}  // namespace

bool Hides(const Image& image, const Rect& screenRect, glm::ivec2 screen) {
  if (!image.isActiveAndEnabled() || image.type() != Image::Type::Simple || image.sprite()) return false;
  if (image.color().a < 1.0f) return false;
  return screenRect.min.x <= 0.0f && screenRect.min.y <= 0.0f && screenRect.max.x >= static_cast<float>(screen.x) &&
         screenRect.max.y >= static_cast<float>(screen.y);
}

const Image* Find(glm::ivec2 screen) { return WalkAll(screen).found; }

const Image* FindAlone(glm::ivec2 screen) {
  const Walked walked = WalkAll(screen);
  return walked.drawnAfter ? nullptr : walked.found;
}

OneWalk::OneWalk(glm::ivec2 screen) { remembered = Remembered{screen, WalkAll(screen)}; }

OneWalk::~OneWalk() { remembered.reset(); }

}  // namespace ScreenCover
}  // namespace platform
