/*
 * Both ways kill the running tween and set the scale before punching, so an interrupted play does
 * not shift the next one.
 */
#include "shell/TweenScale.h"

#include "platform/tween/Tween.h"

void TweenScale::OnEnable() {
  platform::Tween::Kill(transform());
  transform().SetLocalScale(defaultScale);
  platform::Tween::DOPunchScale(transform(), startScale, duration, 0, 0.0f);
}

void TweenScale::Shrink() {
  platform::Tween::Kill(transform());
  transform().SetLocalScale(startScale);
  platform::Tween::DOPunchScale(transform(), defaultScale, duration, 0, 0.0f);
}
