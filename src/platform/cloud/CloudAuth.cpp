/*
 * Keeps the one signed-in user; both sign-in paths turn away an empty id, so a user held here has
 * one.
 */
#include "platform/cloud/CloudAuth.h"

#include "platform/core/Log.h"

namespace platform {

void CloudAuth::Configure(const std::optional<CloudUser>& user) {
  user_.reset();
  if (!user) return;
  if (user->userId.empty()) {
    log::Warning("The cloud settings name a signed-in user without an id; nobody is signed in.");
    return;
  }
  user_ = user;
}

void CloudAuth::SignIn(CloudUser user) {
  if (user.userId.empty()) {
    log::Warning("CloudAuth::SignIn refused a user without an id.");
    return;
  }
  // Stored before the event, so a listener that asks SignedInUser sees the new user.
  user_ = std::move(user);
  StateChanged.Invoke();
}

void CloudAuth::SignOut() {
  if (!user_) return;
  user_.reset();
  StateChanged.Invoke();
}

}  // namespace platform
