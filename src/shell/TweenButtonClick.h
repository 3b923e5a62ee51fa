#pragma once
// The press of a button: it dips towards 0.8 of its size and swings back
// within half a second. Its own events run at the press and once the dip is
// over; a second press inside the dip restarts it and moves the later event
// to half a second after that press. The dip plays also when the component is
// not interactable, which only keeps the events from running.
// It listens from Awake and again whenever `button` is pointed elsewhere
// (ListenToButton, or Start for a scene that set the field): a button made or
// first shown in one frame can be pressed in the next frame's pointer phase,
// before that frame's Start calls.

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

  // Listens to `button`, or to the one on its own object when none is given.
  void ListenToButton();
  void ClickButton();
  void TweenButton();
  void AfterTweening();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::Button> listened_;
  platform::EventToken subscription_;
};
