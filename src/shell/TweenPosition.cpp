#include "shell/TweenPosition.h"

#include "platform/tween/Tween.h"

void TweenPosition::Start() {
  defaultPosition = transform().position();
  onEnableActivated = true;
  Tween();
}

// The first enable comes before Start, which plays that showing itself.
void TweenPosition::OnEnable() {
  if (!onEnableActivated) return;
  platform::Tween::Kill(transform());
  Tween();
}

void TweenPosition::Tween() {
  transform().SetPosition(defaultPosition);
  platform::Tween::DOPunchPosition(transform(), tweenPos, duration, 0, 0.0f);
}
