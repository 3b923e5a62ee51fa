/*
 * Writes the greeting at Start and again on each sign-in change; the subscription captures this
 * object, so OnDestroy has to end it.
 */
#include "startup/CurrentUser.h"

#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudAuth.h"

void CurrentUser::Start() {
  subscription = platform::Cloud::Auth().StateChanged.Subscribe([this] { UpdateLabel(); });
  UpdateLabel();
}

void CurrentUser::OnDestroy() {
  if (subscription) platform::Cloud::Auth().StateChanged.Unsubscribe(subscription);
}

void CurrentUser::UpdateLabel() {
  const auto& user = platform::Cloud::Auth().SignedInUser();
  if (auto* text = label.get()) text->SetText(user ? formalString + user->email : std::string());
}
