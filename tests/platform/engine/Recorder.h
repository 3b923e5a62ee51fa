#pragma once
// A component that writes every life-cycle call it gets into a shared journal
// as "label:Call", so a test can check the order across components.

#include "platform/engine/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  // Runs inside Update, after it is noted.
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& call) { journal_.push_back(label_ + ":" + call); }

  Journal& journal_;
  std::string label_;
};

}  // namespace platform
