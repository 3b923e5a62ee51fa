/*
 * Both endings mark the request done; a failure also drops the body and leaves error text, which
 * succeeded() tests.
 */
#include "platform/web/WebRequest.h"

namespace platform {

void WebRequest::Succeed(long status, std::string body) {
  done_ = true;
  status_ = status;
  body_ = std::move(body);
}

void WebRequest::Fail(long status, std::string error) {
  done_ = true;
  status_ = status;
  body_.clear();
  error_ = error.empty() ? "failed for an unknown reason" : std::move(error);
}

}  // namespace platform
