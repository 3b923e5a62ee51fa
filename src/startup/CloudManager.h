#pragma once
// The keep-alive holder of the ready cloud: one for the whole run, announcing
// once when the cloud is available.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <atomic>
#include <memory>

class CloudManager : public platform::Component {
 public:
  inline static platform::Ref<CloudManager> _instance;
  platform::Event<> onCloudInitialized;

  static CloudManager* Instance();
  // Whether the cloud was found available.
  bool App() const { return _app; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _app = false;
  struct Outcome {
    std::atomic<bool> done{false};
    std::atomic<bool> available{false};
  };
  std::shared_ptr<Outcome> outcome;
};
