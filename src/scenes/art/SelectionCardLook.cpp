/*
 * Switches a card between its chosen and plain looks; an empty reference is skipped, the flag
 * still stored.
 */
#include "scenes/art/SelectionCardLook.h"

#include "scenes/Palette.h"

namespace art {

void SelectionCardLook::Show(bool chosen) {
  chosen_ = chosen;
  if (platform::GameObject* marks = chosenMarks.get()) marks->SetActive(chosen);
  if (platform::Image* face = buttonFace.get()) face->SetColor(chosen ? palette::kGreen : palette::kOrange);
}

}  // namespace art
