/*
 * Answers the loopback server's requests from a map keyed by request path, under one mutex because
 * the server's thread and the test's thread both come here. A set fault is answered first and
 * leaves the map alone, so after Heal the nodes stored earlier are served again.
 */
#include "FakeHostedDatabase.h"

webtest::HttpReply FakeHostedDatabase::Handle(const webtest::HttpRequest& request) {
  std::lock_guard lock(mutex_);
  ++handled_;
  lastRequestAt_ = Clock::now();
  if (request.method == "PUT") {
    if (writeFault_) return *writeFault_;
    nodes_[request.target] = request.body;
    return {.body = request.body};
  }
  // Any method other than PUT ends up here and is treated as a read; a path never written answers
  // the text null.
  if (readFault_) return *readFault_;
  const auto found = nodes_.find(request.target);
  return {.body = found == nodes_.end() ? "null" : found->second};
}

void FakeHostedDatabase::Put(const std::string& target, const std::string& json) {
  std::lock_guard lock(mutex_);
  nodes_[target] = json;
}

std::optional<std::string> FakeHostedDatabase::Node(const std::string& target) const {
  std::lock_guard lock(mutex_);
  const auto found = nodes_.find(target);
  if (found == nodes_.end()) return std::nullopt;
  return found->second;
}

void FakeHostedDatabase::FailReads(webtest::HttpReply reply) {
  std::lock_guard lock(mutex_);
  readFault_ = std::move(reply);
}

void FakeHostedDatabase::FailWrites(webtest::HttpReply reply) {
  std::lock_guard lock(mutex_);
  writeFault_ = std::move(reply);
}

void FakeHostedDatabase::Heal() {
  std::lock_guard lock(mutex_);
  readFault_.reset();
  writeFault_.reset();
}

std::size_t FakeHostedDatabase::Handled() const {
  std::lock_guard lock(mutex_);
  return handled_;
}

FakeHostedDatabase::Clock::time_point FakeHostedDatabase::LastRequestAt() const {
  std::lock_guard lock(mutex_);
  return lastRequestAt_;
}
