/*
 * Puts the away card's hide switch into the options table under kAwayCardHiddenKey, with 0 (off)
 * as default.
 */
#include "away/AwayOptions.h"

#include "shell/OptionsRegistry.h"

void AddAwayCardOption() {
  OptionsRegistry::Add({.label = "Don't show again",
                        .key = kAwayCardHiddenKey,
                        .hint = "The \"While you were away\" card on your return",
                        .defaultValue = 0});
}
