/*
 * Decides when the AR session of the scene may start. Start switches everything off and queues the
 * safety warning; its button, or Update once no alert is left, leads to StartRule. From there a
 * device stored as supported goes straight to StartSession, and any other runs the CheckSupport
 * coroutine, which waits for the platform's answer and perhaps an install. The flags isChecked,
 * checking_ and failed_ keep these paths from starting twice and give stage() its answer.
 */
#include "ar/SupportChecker.h"

#include "data/PrefStrings.h"
#include "platform/ar/ArSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "shell/NotificationAlertController.h"

namespace {

// An alert counts both while it is on screen and while it waits in the queue. Without a queue
// there is nothing to wait for, so Update goes ahead at once.
bool AlertPending() {
  const NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) return false;
  return alerts->notificationShown || !NotificationAlertController::PendingAlerts().empty();
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* found = object.get()) found->SetActive(shown);
}

}  // namespace

std::string_view SupportChecker::StageName(Stage stage) {
  switch (stage) {
    case Stage::Warned: return "warned";
    case Stage::Checking: return "checking";
    case Stage::Running: return "running";
    case Stage::Unsupported: return "unsupported";
  }
  // Reached only by a value outside the enum, since every named stage returns above.
  return "warned";
}

// The order matters: a failure outranks everything else, and a session counts as running only when
// it is enabled and also tracking. Until then the stage stays Warned.
SupportChecker::Stage SupportChecker::stage() const {
  if (failed_) return Stage::Unsupported;
  if (checking_) return Stage::Checking;
  const platform::ArSession* running = session();
  if (running != nullptr && running->enabled() && running->tracking()) return Stage::Running;
  return Stage::Warned;
}

void SupportChecker::Log(const std::string& message) {
  platform::log::Info("AR: " + message);
  // Lines are added to what the text already holds, so a message that starts with a line break
  // leaves an empty line before it.
  if (platform::Text* text = logText()) text->SetText(text->text() + message + "\n");
}

void SupportChecker::Awake() {
  if (!instance) instance = this;
}

void SupportChecker::Start() {
  if (platform::ArSession* running = session()) running->SetEnabled(false);
  SetShown(notice, false);
  SetShown(camera, false);
  NotificationAlertController* alerts = NotificationAlertController::instance.get();
  if (alerts == nullptr) {
    platform::log::Warning("SupportChecker: the AR scene has no alert queue, so the safety warning cannot be shown.");
    return;
  }
  platform::Ref<SupportChecker> self(this);
  alerts->AddNotificationAlert(
      kWarningTitle, kWarningText,
      [self] {
        if (!self) return;
        // Set before the alert is closed, because from then on no alert may be pending and Update
        // would otherwise call StartRule as well.
        self->isChecked = true;
        if (NotificationAlertController* queue = NotificationAlertController::instance.get()) queue->CloseButton();
        self->StartRule();
      },
      false);
}

void SupportChecker::Update() {
  if (!AlertPending() && !isChecked) StartRule();
}

void SupportChecker::StartRule() {
  // A device with no stored value gets kNotSupported as the default and is checked. Only a
  // successful check stores kSupported, so a device that failed is checked again on its next
  // visit.
  if (platform::Prefs::GetString(PrefStrings::ARSupport, kNotSupported) != kSupported) {
    if (!checking_) StartSequence(CheckSupport());
    return;
  }
  StartSession();
}

void SupportChecker::StartSession() {
  SetShown(notice, true);
  SetShown(camera, true);
  platform::ArSession* running = session();
  if (running == nullptr) {
    platform::log::Error("SupportChecker: the AR scene has no AR session to start.");
    return;
  }
  // Without an alert queue, isChecked stays unset on a device stored as supported, and Update
  // comes here every frame; a session that is already on is left as it is.
  if (running->enabled()) return;
  running->SetEnabled(true);
  // A device that once passed may have lost AR since; the player is told instead of facing a dead camera.
  if (running->state() == platform::ArSessionState::Unsupported) SayNoAr();
}

// Takes back what StartSession has just switched on, and sets failed_ so that stage() reports
// Unsupported.
void SupportChecker::SayNoAr() {
  failed_ = true;
  if (platform::ArSession* running = session()) running->SetEnabled(false);
  SetShown(notice, false);
  SetShown(camera, false);
  Log("Your device does not support AR.");
  Log("\n[Start non-AR experience instead]");
}

platform::Sequence SupportChecker::CheckSupport() {
  isChecked = true;
  checking_ = true;
  Log("Checking for AR support...");
  platform::ArSupport::CheckAvailability();
  co_await platform::Until{[] { return !platform::ArSupport::IsChecking(); }};
  if (platform::ArSupport::State() == platform::ArSessionState::NeedsInstall) {
    Log("Your device supports AR, but requires a software update.");
    Log("Attempting install...");
    platform::ArSupport::Install();
    co_await platform::Until{[] { return !platform::ArSupport::IsInstalling(); }};
  }
  checking_ = false;
  // The state is asked for afresh, since an install may have changed it. NeedsInstall at this
  // point means that the install did not succeed, and any state not listed also ends as a failure.
  switch (platform::ArSupport::State()) {
    case platform::ArSessionState::Ready:
      SetShown(notice, true);
      SetShown(camera, true);
      Log("Your device supports AR!");
      Log("Starting AR session...");
      if (platform::ArSession* running = session()) running->SetEnabled(true);
      platform::Prefs::SetString(PrefStrings::ARSupport, kSupported);
      if (platform::Text* text = logText()) text->SetText(" ");
      co_return;
    case platform::ArSessionState::Unsupported:
      Log("Your device does not support AR.");
      break;
    case platform::ArSessionState::NeedsInstall:
      Log("The software update failed, or you declined the update.");
      break;
    default:
      break;
  }
  failed_ = true;
  Log("\n[Start non-AR experience instead]");
}
