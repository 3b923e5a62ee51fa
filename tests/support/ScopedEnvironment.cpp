/*
 * Changes environment variables through Set and puts the remembered values back in the destructor.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace testsupport {
namespace {

void Apply(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

ScopedEnvironment::~ScopedEnvironment() {
  for (const auto& [name, value] : saved_) Apply(name, value);
}

ScopedEnvironment& ScopedEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
  // Just the first Set of a name saves the old value; saving again would record the test's own
  // value as the one to restore.
  if (!saved_.contains(name)) {
    const char* old = std::getenv(name.c_str());
    saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
  }
  Apply(name, value);
  return *this;
}

}  // namespace testsupport
