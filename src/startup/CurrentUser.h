#pragma once
// Greets the signed-in user and follows every sign-in and sign-out.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <string>

class CurrentUser : public platform::Component {
 public:
  std::string formalString = "Welcome: ";
  platform::Ref<platform::Text> label;  // where the greeting shows, if anywhere

  void UpdateLabel();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::EventToken subscription;
};
