#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the test ends.

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes `text` to `path`, creating its folders; fails the test when it cannot.
void WriteFile(const std::filesystem::path& path, const std::string& text);
// The whole file, or the empty text when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testsupport
