/*
 * Picks the stream a run's script is read from; for a file, stream() points into the object
 * itself, so the object must outlive its reader.
 */
#include "app/ScriptSource.h"

#include <cstdio>
#include <iostream>

bool ScriptSource::Open(const std::string& path) {
  if (path.empty()) return true;
  if (path == "-") {
    stream_ = &std::cin;
    return true;
  }
  file_.open(path);
  if (!file_) {
    std::fprintf(stderr, "woofden: cannot read the script \"%s\"\n", path.c_str());
    return false;
  }
  stream_ = &file_;
  return true;
}
