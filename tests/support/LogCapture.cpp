/*
 * Registers a log sink for the object's lifetime and keeps a copy of each line. The mutex covers
 * both the sink and the readers, so lines may arrive from another thread.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
  sink_ = platform::log::AddSink([this](platform::log::Level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

LogCapture::~LogCapture() { platform::log::RemoveSink(sink_); }

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testsupport
