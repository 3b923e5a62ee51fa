#pragma once
// The headless run's first scene until the loading scene exists: it makes sure
// a player file is there (copying the packed default on a first start), loads
// the record and the packed catalogs, and tells what it found.

#include "platform/engine/Component.h"

#include <functional>
#include <string>

class HeadlessBoot : public platform::Component {
 public:
  // Where the report lines go.
  std::function<void(const std::string&)> report;
  bool finished = false;

 protected:
  void Start() override;

 private:
  platform::Sequence Boot();
  void ReportRecord();
  void ReportCatalogs();
};
