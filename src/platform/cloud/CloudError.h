#pragma once
// What a faulted cloud task carries: an aggregate of one or more failures, each
// with what was being done and, when known, the cause underneath. The game
// shows the player the causes, so they are written to be read by a person.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CloudCause {
  std::string message;  // "could not connect to 127.0.0.1:8080"
};

struct CloudFailure {
  std::string message;  // "Reading Users/abc from the cloud database failed"
  std::optional<CloudCause> innerCause{};
};

struct CloudError {
  std::string message;
  std::vector<CloudFailure> failures{};
  // Every error this facility makes is an aggregate; the flag lets tests build
  // the other kind that error-reading code must also survive.
  bool isAggregate = true;

  // The one shape our tasks fault with: a single failure and its cause.
  static CloudError Of(std::string failure, std::string cause);

  // "failure: cause; failure: cause", for the log.
  std::string Describe() const;
};

}  // namespace platform
