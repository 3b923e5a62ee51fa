#pragma once
// Sits on a button and plays its click sound, of the type the scene gives it,
// through the scene's sound controller when there is one. It listens from
// Awake: a button made (or first shown) in one frame can be pressed in the
// next frame's pointer phase, before that frame's Start calls.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "sound/SoundType.h"

class PlayButtonSound : public platform::Component {
 public:
  SoundType type = SoundType::ButtonClickNext;
  float volume = 1;

  void OnClick() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen();

  platform::EventToken subscription_;
};
