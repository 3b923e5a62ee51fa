/*
 * Turns a typed e-mail address into a signed-in user, or marks the player as a guest, and then
 * changes scene. The text is trimmed and checked by hand-written rules for the part before the @
 * and for the domain, and the address, put in lower case, is hashed with a fixed key to give the
 * user id. A sign-in goes through the first scene again, while a guest goes straight to the main
 * scene. Both choices are stored before the scene change, so the next scene can read them.
 */
#include "startup/UserLoginController.h"

#include "data/PrefStrings.h"
#include "platform/cloud/Cloud.h"
#include "platform/core/Log.h"
#include "platform/device/Sha256.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "shell/FadeController.h"
#include "startup/AnalyticsEventNames.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Kept apart from the device's key, so an account id never matches a device id.
constexpr std::string_view kAccountKey = "woofden/account/1";
constexpr std::size_t kLongestEmail = 254;
constexpr std::size_t kLongestLocalPart = 64;
constexpr std::size_t kLongestLabel = 63;

// The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
bool IsLocalCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("!#$%&'*+/=?^_`{|}~.-").find(c) != std::string_view::npos;
}

bool IsLabel(std::string_view label) {
  if (label.empty() || label.size() > kLongestLabel || label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-'; });
}

// Needs two labels or more, the last being two letters or longer: "example.com" passes, while
// "localhost", "example.c" and "example.c0m" fail.
bool IsDomain(std::string_view domain) {
  int labels = 0;
  std::string_view last;
  // A trailing dot leaves start at the very end, where substr still gives an empty label, which
  // IsLabel refuses; "a..com" fails the same way.
  for (std::size_t start = 0;;) {
    const std::size_t dot = domain.find('.', start);
    last = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!IsLabel(last)) return false;
    ++labels;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  const bool lettersOnly = std::all_of(last.begin(), last.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  return labels >= 2 && last.size() >= 2 && lettersOnly;
}

void LogEvent(const std::string& name) { platform::Cloud::Analytics().LogEvent(name); }

}  // namespace

std::string UserLoginController::Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Does not trim, so a space at either end makes the address invalid; OnClickSignIn trims first.
bool UserLoginController::IsValidEmail(const std::string& email) {
  if (email.size() > kLongestEmail) return false;
  const std::size_t at = email.find('@');
  if (at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
  const std::string_view local = std::string_view(email).substr(0, at);
  const std::string_view domain = std::string_view(email).substr(at + 1);
  if (local.empty() || local.size() > kLongestLocalPart || local.front() == '.' || local.back() == '.' ||
      local.find("..") != std::string_view::npos)
    return false;
  return std::all_of(local.begin(), local.end(), IsLocalCharacter) && IsDomain(domain);
}

// Changing the key or the lowering would give the same address another id, cut off from whatever
// is kept under the old one.
std::string UserLoginController::UserIdFor(const std::string& email) {
  std::string lowered = email;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
  return platform::Sha256::Hex(platform::Sha256::Hmac(kAccountKey, lowered));
}

void UserLoginController::Awake() { instance = *this; }

// Clears the shared reference only if it is still this one, as a later controller's Awake may have
// replaced it.
void UserLoginController::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// The field has the keyboard at once, and Enter signs in as the button does.
void UserLoginController::Start() {
  platform::InputField* field = emailField.get();
  if (field == nullptr) return;
  field->ActivateInputField();
  // The handlers belong to the field and are not unsubscribed here, so they hold a reference they
  // can test instead of a bare this.
  const platform::Ref<UserLoginController> self(*this);
  field->onSubmit.Subscribe([self](const std::string&) {
    if (UserLoginController* login = self.get()) login->OnClickSignIn();
  });
  field->onValueChanged.Subscribe([self](const std::string&) {
    if (UserLoginController* login = self.get()) login->Say("");
  });
}

void UserLoginController::OnClickSignIn() {
  LogEvent(AnalyticsEventNames::EVENT_LOGIN_SIGNIN);
  platform::InputField* field = emailField.get();
  // A missing field counts as empty text, which fails the check below and ends in the message.
  const std::string email = Trimmed(field != nullptr ? field->text() : std::string());
  if (!IsValidEmail(email)) {
    Say(kMalformedEmail);
    // Back in the field, ready to be put right.
    if (platform::InputField* retry = emailField.get()) retry->ActivateInputField();
    return;
  }
  platform::Cloud::Auth().SignIn({.userId = UserIdFor(email), .email = email});
  // Ends an earlier guest choice, which would otherwise still be stored when the start-up runs.
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 0);
  LogEvent(AnalyticsEventNames::EVENT_LOGIN_SIGNIN_SUCCESS);
  platform::log::Info("Signed in; the start-up looks for this player's record.");
  platform::Engine* engine = platform::Engine::Current();
  if (engine != nullptr) FadeController::LoadSceneFaded(engine->scenes().SceneName(0));
}

void UserLoginController::OnClickGuest() {
  LogEvent(AnalyticsEventNames::EVENT_LOGIN_GUEST);
  platform::Prefs::SetInt(PrefStrings::GuestModeEnabled, 1);
  FadeController::LoadSceneFaded(PrefStrings::MainScene);
}

void UserLoginController::Say(const std::string& message) {
  if (platform::Text* text = messageText.get()) text->SetText(message);
}
