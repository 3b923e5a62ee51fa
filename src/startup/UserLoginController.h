#pragma once
// The sign-in screen: an e-mail to sign in with, or play on as a guest. A
// sign-in makes that player the signed-in user, known by a hash of the
// e-mail, and runs the start-up again so that it finds their record; a guest
// goes back to the home, and its saves stay on this device.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <string>

class UserLoginController : public platform::Component {
 public:
  platform::Ref<platform::InputField> emailField;
  platform::Ref<platform::Text> messageText;
  inline static platform::Ref<UserLoginController> instance;

  inline static const std::string kMalformedEmail = "Please enter a valid e-mail address, like player@example.com.";

  void OnClickSignIn();
  void OnClickGuest();

  // An address a player could receive mail at: one @, a local part and a dotted domain, nothing odd.
  static bool IsValidEmail(const std::string& email);
  // The signed-in user's id for that address, the same however it is capitalised.
  static std::string UserIdFor(const std::string& email);
  static std::string Trimmed(const std::string& text);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Say(const std::string& message);
};
