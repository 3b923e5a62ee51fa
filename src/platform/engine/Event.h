#pragma once
// Callbacks run in subscription order. A callback may subscribe and
// unsubscribe while the event runs: one removed is not called afterwards, one
// added waits for the next Invoke. The event must outlive its own Invoke.

#include "platform/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

struct EventToken {
  std::uint64_t id = 0;

  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // An empty callback is refused with a log line and an empty token.
  EventToken Subscribe(Callback callback) {
    if (!callback) {
      log::Warning("Event::Subscribe ignored an empty callback.");
      return {};
    }
    const EventToken token{nextId_++};
    subscribers_.push_back(std::make_unique<Subscriber>(Subscriber{token, std::move(callback), false}));
    return token;
  }

  // Whether the token was subscribed; unsubscribing twice is harmless.
  bool Unsubscribe(EventToken token) {
    auto found = std::find_if(subscribers_.begin(), subscribers_.end(),
                              [token](const auto& subscriber) { return subscriber->token == token && !subscriber->removed; });
    if (found == subscribers_.end()) return false;
    (*found)->removed = true;
    Prune();
    return true;
  }

  void Invoke(Args... args) {
    InvokeDepth depth(*this);
    // Subscribers sit behind pointers so that one added meanwhile cannot move the callback that is running.
    const std::size_t count = subscribers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Subscriber& subscriber = *subscribers_[i];
      if (!subscriber.removed) subscriber.callback(args...);
    }
  }

  std::size_t subscriberCount() const {
    return static_cast<std::size_t>(std::count_if(subscribers_.begin(), subscribers_.end(),
                                                  [](const auto& subscriber) { return !subscriber->removed; }));
  }

 private:
  struct Subscriber {
    EventToken token;
    Callback callback;
    bool removed;
  };

  struct InvokeDepth {
    explicit InvokeDepth(Event& event) : event(event) { ++event.depth_; }
    ~InvokeDepth() {
      --event.depth_;
      event.Prune();
    }
    Event& event;
  };

  void Prune() {
    if (depth_ > 0) return;
    std::erase_if(subscribers_, [](const auto& subscriber) { return subscriber->removed; });
  }

  std::vector<std::unique_ptr<Subscriber>> subscribers_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace platform
