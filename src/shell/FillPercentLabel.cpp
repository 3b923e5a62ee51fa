/*
 * Each LateUpdate matches the label's visibility and the neighbour's right margin to the player's
 * preference, then writes the bar's fill as text.
 */
#include "shell/FillPercentLabel.h"

#include "shell/DisplaySettings.h"

#include <string>

void FillPercentLabel::LateUpdate() {
  const bool on = DisplaySettings::ShowBarPercent();
  if (platform::GameObject* holder = shown.get(); holder != nullptr && holder->activeSelf() != on) holder->SetActive(on);
  if (platform::Text* next = neighbour.get()) {
    glm::vec4 margins = next->margins();
    margins.z = on ? neighbourRoom : 0.0f;
    next->SetMargins(margins);
  }
  const platform::Image* source = bar.get();
  platform::Text* text = label.get();
  if (!on || source == nullptr || text == nullptr) return;
  const int percent = DisplaySettings::Percent(source->fillAmount());
  // The text is rewritten only when the number changes; the initial -1 matches no percentage, and
  // an emptied label is filled again.
  if (percent == lastPercent_ && !text->text().empty()) return;
  lastPercent_ = percent;
  text->SetText(std::to_string(percent) + "%");
}
