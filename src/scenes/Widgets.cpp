/*
 * Builds interface objects in layers: Rect makes the object with its rectangle, Panel and Label
 * add an image or a text to one, and TextButton puts a label on a panel and has MakeButton turn
 * the panel into a button. HoverLook is applied afterwards to a finished button and derives its
 * colours from what it finds there, so colours have to be settled before it is called.
 */
#include "scenes/Widgets.h"

#include "platform/ui/Canvas.h"
#include "shell/ButtonUIChangeController.h"
#include "shell/TweenButtonClick.h"
#include "sound/PlayButtonSound.h"

#include <glm/glm.hpp>

namespace widgets {

// Where the anchors lie apart, the size is added to the span between them instead of being the
// full size: anchors 0 to 1 in a parent 1040 wide with a size of -160 give 880.
platform::GameObject& Rect(platform::Scene& scene, platform::Transform* parent, std::string name,
                           const Placement& placement) {
  platform::GameObject& object = scene.CreateGameObject(std::move(name), parent);
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.SetAnchorMin(placement.anchorMin);
  rect.SetAnchorMax(placement.anchorMax);
  rect.SetPivot(placement.pivot);
  rect.SetAnchoredPosition(placement.position);
  rect.SetSizeDelta(placement.size);
  return object;
}

platform::Image& Panel(platform::Scene& scene, platform::Transform* parent, std::string name,
                       const Placement& placement, glm::vec4 colour) {
  auto& image = Rect(scene, parent, std::move(name), placement).AddComponent<platform::Image>();
  image.SetColor(colour);
  return image;
}

platform::Text& Label(platform::Scene& scene, platform::Transform* parent, std::string name,
                      const Placement& placement, std::string text, float fontSize, platform::Alignment alignment,
                      glm::vec4 colour) {
  auto& label = Rect(scene, parent, std::move(name), placement).AddComponent<platform::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  label.SetColor(colour);
  return label;
}

void ShadePastEdges(platform::Scene& scene, platform::Image& panel) {
  // Read before the panel is cleared, or the shade would come out fully transparent too.
  const glm::vec4 dim = panel.color();
  panel.SetColor(glm::vec4(dim.r, dim.g, dim.b, 0.0f));
  platform::Image& shade = Panel(scene, &panel.transform(), "Shade", kPastEdges, dim);
  // A new child lands after the existing ones; index 0 moves the shade beneath them.
  shade.transform().SetSiblingIndex(0);
}

platform::Button& MakeButton(platform::GameObject& face, SoundType sound, platform::GameObject* punch) {
  auto& button = face.AddComponent<platform::Button>();
  face.AddComponent<PlayButtonSound>().type = sound;
  // The punch goes on the object that scales, while the button and its sound stay on the face.
  auto& dip = (punch != nullptr ? *punch : face).AddComponent<TweenButtonClick>();
  dip.button = button;
  // Takes no argument, so the button has to be assigned first.
  dip.ListenToButton();
  return button;
}

// A button without an Image on its own object is left unchanged.
void HoverLook(platform::Button& button) {
  auto* face = button.GetComponent<platform::Image>();
  if (face == nullptr) return;
  const glm::vec4 normal = face->color();
  // Moves each colour channel 22% of the way to white and keeps the alpha: 0.5 becomes 0.61, and 1
  // stays 1.
  const glm::vec4 lit = glm::vec4(glm::mix(glm::vec3(normal), glm::vec3(1.0f), 0.22f), normal.a);
  auto& look = button.gameObject().AddComponent<ButtonUIChangeController>();
  look.buttonSlotImageView = *face;
  look.slotNormalColor = normal;
  look.slotMouseOverColor = lit;
  look.slotSelectedColor = lit;
  look.changeIconColor = false;
  // Found by name, so this must match the child TextButton creates. Without such a child only the
  // face changes.
  if (const auto* caption = button.transform().Find("Caption")) {
    auto* text = caption->gameObject().GetComponent<platform::Text>();
    look.titleText = text;
    // The same colour for all three states keeps the caption steady while the face lightens.
    look.textNormalColor = look.textMouseOverColor = look.textSelectedColor = text->color();
  }
}

// The caption uses Label's defaults, centred and white. Its object name is what HoverLook searches
// for.
platform::Button& TextButton(platform::Scene& scene, platform::Transform* parent, std::string name,
                             const Placement& placement, const std::string& caption, glm::vec4 colour,
                             SoundType sound) {
  platform::Image& face = Panel(scene, parent, std::move(name), placement, colour);
  Label(scene, &face.transform(), "Caption", kFill, caption, 44);
  return MakeButton(face.gameObject(), sound);
}

platform::GameObject& Canvas(platform::Scene& scene, std::string name, int sortingOrder) {
  platform::GameObject& object = scene.CreateGameObject(std::move(name));
  object.AddComponent<platform::Canvas>().SetSortingOrder(sortingOrder);
  return object;
}

}  // namespace widgets
