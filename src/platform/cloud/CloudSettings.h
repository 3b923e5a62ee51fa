#pragma once
// What the cloud facility is told once at start (and again by tests between cases).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct CloudUser {
  std::string userId;
  std::string email;
};

struct CloudSettings {
  // Base URL of a hosted realtime JSON database; empty keeps the player's node
  // in the embedded store on this machine.
  std::string databaseUrl{};
  // Sent to the hosted database in a header. A secret: never logged and never
  // part of an error text.
  std::string token{};

  // Makes the dependency check report a failure, so tests can walk that road.
  bool failDependencyCheck = false;
  // Someone already signed in when the game starts; nobody by default.
  std::optional<CloudUser> signedInUser{};

  // Empty: Storage::DataFolder()/analytics.jsonl.
  std::filesystem::path analyticsFile{};
  // Empty: Storage::CloudFolder(), beside the data folder.
  std::filesystem::path embeddedStoreFolder{};

  // The hosted database's limits; tests shorten the time-outs.
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 15;
  std::size_t maxResponseBytes = 1048576;
};

}  // namespace platform
