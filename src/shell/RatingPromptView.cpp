/*
 * Copies the prompt's showing state onto the panel every frame, and again straight after an
 * answer, so the panel need not wait for the next Update.
 */
#include "shell/RatingPromptView.h"

#include "platform/rating/RatingPrompt.h"

void RatingPromptView::Update() { ShowPanel(platform::RatingPrompt::IsShowing()); }

void RatingPromptView::OnClickStar(int stars) {
  platform::RatingPrompt::Rate(stars);
  ShowPanel(platform::RatingPrompt::IsShowing());
}

void RatingPromptView::OnClickNotNow() {
  platform::RatingPrompt::NotNow();
  ShowPanel(platform::RatingPrompt::IsShowing());
}

void RatingPromptView::ShowPanel(bool shown) {
  platform::GameObject* shownPanel = panel.get();
  if (shownPanel != nullptr && shownPanel->activeSelf() != shown) shownPanel->SetActive(shown);
}
