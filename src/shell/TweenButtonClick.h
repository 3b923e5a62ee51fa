#pragma once
// The press of a button: it dips towards 0.8 of its size and swings back
// within half a second. Its own events run at the press and once the dip is
// over; a second press inside the dip restarts it and moves the later event
// to half a second after that press. The dip plays also when the component is
// not interactable, which only keeps the events from running.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class TweenButtonClick : public platform::Component {
 public:
  bool interactable = true;
  platform::Event<> OnClickAtTweening;
  platform::Event<> OnClickAfterTweening;
  // The button whose clicks it answers: the one on its own object unless the
  // scene points it at another (a dip of a button's icon while the button
  // itself is grown by its own tween).
  platform::Ref<platform::Button> button;

  void ClickButton();
  void TweenButton();
  void AfterTweening();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::EventToken subscription_;
};
