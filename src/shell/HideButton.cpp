/*
 * Sets its object's active state in Awake from the key's presence alone, so a stored 0 counts as
 * there.
 */
#include "shell/HideButton.h"

#include "data/PrefStrings.h"
#include "platform/prefs/Prefs.h"

void HideButton::Awake() {
  const bool hasKey = platform::Prefs::HasKey(PrefStrings::ShowNextButton);
  gameObject().SetActive(hasKey != hideIfHasKey);
}
