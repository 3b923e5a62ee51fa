#pragma once
// Where a run's script comes from: nowhere, a file, or standard input ("-").

#include <fstream>
#include <istream>
#include <string>

class ScriptSource {
 public:
  // False, with the reason on standard error, when the file cannot be read; an empty path opens no script.
  bool Open(const std::string& path);
  // The script, or nullptr when the run has none.
  std::istream* stream() const { return stream_; }

 private:
  std::ifstream file_;
  std::istream* stream_ = nullptr;
};
