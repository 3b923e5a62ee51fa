#pragma once
// The progress bar of a care activity as the puppy sees it: how full it is,
// and whether the puppy is staying at the activity (an idle activity, which
// fills by itself). The home's bars are these; the puppy remembers the one it
// flagged across frames, so a bar is a component it can hold a Ref to.

#include "platform/engine/Component.h"

class ActivityBar : public platform::Component {
 public:
  // What the bar shows now.
  virtual float ShownFill() const = 0;
  // The level the bar is easing towards.
  virtual float Level() const = 0;
  virtual bool IsIdleActivity() const = 0;
  virtual void SetIdleActivity(bool idle) = 0;
};
