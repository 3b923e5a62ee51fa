/*
 * Builds the single-failure error and flattens an error's failures into one line of text, falling
 * back to the general message when that line would be empty.
 */
#include "platform/cloud/CloudError.h"

namespace platform {

CloudError CloudError::Of(std::string failure, std::string cause) {
  CloudError error{.message = "One or more errors occurred."};
  error.failures.push_back(CloudFailure{.message = std::move(failure), .innerCause = CloudCause{std::move(cause)}});
  return error;
}

std::string CloudError::Describe() const {
  std::string text;
  for (const CloudFailure& failure : failures) {
    if (!text.empty()) text += "; ";
    text += failure.message;
    if (failure.innerCause) text += ": " + failure.innerCause->message;
  }
  return text.empty() ? message : text;
}

}  // namespace platform
