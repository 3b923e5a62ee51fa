#pragma once
// Runs the cloud's dependency check where a scene wants it: fire and forget,
// or waiting for it and switching the signed-in user's greeting on only when
// the cloud is available.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "startup/CurrentUser.h"

#include <atomic>
#include <memory>

class CloudInit : public platform::Component {
 public:
  platform::Ref<CurrentUser> currentUser;
  bool useTimedSequence = true;

  // The waiting mode's check has started and not yet been seen to complete.
  bool IsRunningCheck() const { return checking; }

 protected:
  void Start() override;

 private:
  void InitOld();
  platform::Sequence Init();

  // Written on the cloud's worker thread: the success flag first, then
  // completion with release, so reading completion with acquire makes success visible.
  struct Outcome {
    std::atomic<bool> succeeded{false};
    std::atomic<bool> isCompleted{false};
  };
  std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
  bool checking = false;
};
