#pragma once
// The topmost widget that hides the whole screen: a plain, opaque panel over
// every pixel, under no mask. Nothing drawn before it can be seen, so the
// renderers leave out the world and the widgets beneath it while a loading
// panel or a closed veil is up: under a software renderer those frames cost
// as much as any other.

#include "platform/ui/Rect.h"

#include <glm/glm.hpp>

namespace platform {

class Image;

namespace ScreenCover {

// Whether `image`, placed at `screenRect` (in pixels), paints every pixel of a screen that size with no
// see-through part: a plain colour at full opacity, not a picture, not a partial fill.
bool Hides(const Image& image, const Rect& screenRect, glm::ivec2 screen);

// The last image in drawing order that hides a screen of that size, or nullptr while something shows through.
const Image* Find(glm::ivec2 screen);

// The same cover when nothing is drawn over it either, so that the whole screen is its colour; else nullptr.
const Image* FindAlone(glm::ivec2 screen);

// While one lives, Find and FindAlone for its screen answer from a single walk of the canvases: a frame's
// drawers (the still-screen check, the world, the interface) all ask of the same tree, and each walk lays out
// every widget. Only for a stretch in which the widgets do not change; outside one, every call walks afresh.
class OneWalk {
 public:
  explicit OneWalk(glm::ivec2 screen);
  ~OneWalk();
  OneWalk(const OneWalk&) = delete;
  OneWalk& operator=(const OneWalk&) = delete;
};

}  // namespace ScreenCover
}  // namespace platform
