#pragma once
// One transfer started by Web::Get. It fills in when Web::Poll sees it finish;
// until then isDone() is false and the rest reads empty.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

class WebRequest {
 public:
  const std::string& url() const { return url_; }

  bool isDone() const { return done_; }
  // Done, with a whole response and, over HTTP, a 2xx status.
  bool succeeded() const { return done_ && error_.empty(); }
  // The HTTP status; 0 for file:// and when no response came.
  long status() const { return status_; }

  // The response body: empty unless the request succeeded, so a torn or
  // refused answer can never be mistaken for data.
  const std::string& text() const { return body_; }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }

  // Why it failed, readable ("HTTP 503", "timed out after 10 s"); empty otherwise.
  const std::string& error() const { return error_; }

 private:
  friend class Web;
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  void Succeed(long status, std::string body);
  void Fail(long status, std::string error);

  std::string url_;
  bool done_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
};

}  // namespace platform
