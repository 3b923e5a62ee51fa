#pragma once
// Who is signed in to the cloud: nobody, unless the settings or a test sign
// someone in. Main thread only, and StateChanged runs there.

#include "platform/cloud/CloudSettings.h"
#include "platform/engine/Event.h"

#include <optional>

namespace platform {

class CloudAuth {
 public:
  // Takes the user of the settings without raising StateChanged: nobody has
  // been told of a previous state yet.
  void Configure(const std::optional<CloudUser>& user);

  // The signed-in user, or nothing.
  const std::optional<CloudUser>& SignedInUser() const { return user_; }

  // A user without an id is refused with a log line.
  void SignIn(CloudUser user);
  void SignOut();

  // After every sign-in and sign-out.
  Event<> StateChanged;

 private:
  std::optional<CloudUser> user_;
};

}  // namespace platform
