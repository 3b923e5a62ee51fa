/*
 * Plays the state on each animator that is set and skips the others.
 */
#include "puppy/ButtonClick.h"

void ButtonClick::PlayAll(std::string_view state, float normalizedTime) const {
  for (const auto* animator : {&anim, &anim2, &anim3, &anim4})
    if (platform::Animator* target = animator->get()) target->Play(state, -1, normalizedTime);
}
