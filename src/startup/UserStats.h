#pragma once
// Redraws the scene's balances once the player record is in.

#include "platform/engine/Component.h"

class UserStats : public platform::Component {
 protected:
  void Start() override;

 private:
  platform::Sequence UpdateAfterLoad();
};
