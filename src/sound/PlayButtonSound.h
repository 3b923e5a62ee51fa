#pragma once
// Sits on a button and plays its click sound, of the type the scene gives it,
// through the scene's sound controller when there is one.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "sound/SoundType.h"

class PlayButtonSound : public platform::Component {
 public:
  SoundType type = SoundType::ButtonClickNext;
  float volume = 1;

  void OnClick() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::EventToken subscription_;
};
