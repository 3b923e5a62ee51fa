#pragma once
// Which buttons the keyboard's focus can reach, and how it moves among them.
// A button is reachable when a player could click it now: active and
// interactable, showing something, on the screen and not covered, so what
// lies under an alert's or a panel's blocker is out of reach. A button of a
// scrolling list counts while the list itself is reachable; pressing it
// scrolls it into view first. The order is the one a reader expects: the
// topmost panel's buttons first, each panel's from the top down and from left
// to right. Pressing goes through the button's own click path (its press and
// release at its centre), so its sound, its punch and its listeners all run.

#include <glm/vec2.hpp>

#include <vector>

namespace platform {

class Button;

namespace focus {

// The reachable buttons now, in focus order.
std::vector<Button*> Reachable();
bool IsReachable(Button& button);
// The button `step` places after `from` in `order`, wrapping round; the first
// (or, stepping back, the last) when `from` is not in it; nullptr when `order` is empty.
Button* Step(const std::vector<Button*>& order, const Button* from, int step);
// The nearest button of `order` from `from` towards `direction` (screen axes, y up), or nullptr when none lies that way.
Button* Toward(const std::vector<Button*>& order, Button& from, glm::vec2 direction);
// Presses `button` at its centre in the next frame, as a player's finger
// would, and gives the point, where the release must come for a click.
glm::vec2 PressDown(Button& button);
void ReleaseAt(glm::vec2 point);

}  // namespace focus
}  // namespace platform
