/*
 * Hides its own object in Awake unless a support result is stored and equals 1.
 */
#include "ar/ShowARButton.h"

#include "data/PrefStrings.h"
#include "platform/prefs/Prefs.h"

void ShowARButton::Awake() {
  const bool supported = platform::Prefs::HasKey(PrefStrings::IsARSupported) &&
                         platform::Prefs::GetInt(PrefStrings::IsARSupported) == 1;
  if (!supported) gameObject().SetActive(false);
}
