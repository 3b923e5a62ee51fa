#pragma once
// The AR scene's way in: the safety warning first, then, once per device, the
// check that it can run AR (installing the AR services when they are missing),
// and the AR session started when it can. What happens is written line by
// line into the scene's log text. A device that passed once starts the session
// straight after the warning on every later visit.

#include "platform/ar/ArSession.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>

class SupportChecker : public platform::Component {
 public:
  inline static const std::string kWarningTitle = "Entering AR Mode!";
  inline static const std::string kWarningText =
      "While using AR mode, make sure you're in a safe location and any children are supervised at all times.";
  inline static const std::string kSupported = "Supported";
  inline static const std::string kNotSupported = "NotSupported";

  // Where a visit stands, for the script driver and tests.
  enum class Stage { Warned, Checking, Running, Unsupported };
  static std::string_view StageName(Stage stage);

  // The scene's checker, for the script driver and tests.
  inline static platform::Ref<SupportChecker> instance;

  platform::Ref<platform::ArSession> m_Session;
  platform::Ref<platform::GameObject> notice;
  platform::Ref<platform::GameObject> camera;
  platform::Ref<platform::Text> m_LogText;

  platform::ArSession* session() const { return m_Session.get(); }
  platform::Text* logText() const { return m_LogText.get(); }
  Stage stage() const;

  void Log(const std::string& message);
  platform::Sequence CheckSupport();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void StartRule();
  void StartSession();
  void SayNoAr();

  bool isChecked = false;
  bool checking_ = false;
  bool failed_ = false;
};
