#pragma once
// The hosted cloud database in miniature, behind the loopback test server: a
// PUT keeps its body under the request's path, a GET answers what is kept
// there or "null". Reads or writes can be made to misbehave until healed, so a
// scene test can break the cloud in the middle of a start-up and mend it again.

#include "TestHttpServer.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

class FakeHostedDatabase {
 public:
  using Clock = std::chrono::steady_clock;

  // Runs on the server's thread.
  webtest::HttpReply Handle(const webtest::HttpRequest& request);

  void Put(const std::string& target, const std::string& json);
  // What the node at `target` holds; nothing when it holds nothing.
  std::optional<std::string> Node(const std::string& target) const;

  // Every GET, or every PUT, gets `reply` from now on, and a PUT then keeps nothing.
  void FailReads(webtest::HttpReply reply);
  void FailWrites(webtest::HttpReply reply);
  void Heal();

  // How many requests have been answered or are being answered, and when the latest came.
  std::size_t Handled() const;
  Clock::time_point LastRequestAt() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> nodes_;
  std::optional<webtest::HttpReply> readFault_;
  std::optional<webtest::HttpReply> writeFault_;
  std::size_t handled_ = 0;
  Clock::time_point lastRequestAt_{};
};
