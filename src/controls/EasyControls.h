#pragma once
// Play without gestures: each gesture of a scene has a key that always works
// and a button in a small bar that shows while the player has "Easy controls"
// on (the preference "EasyControls", 1 on, 0 off). The scene builder wires
// each gesture to the very handler its gesture recogniser calls, so a key, a
// button and the gesture leave the game in the same state. A held gesture
// (the throw) acts on the press and on the release; the others on the press.
// A throw that is being held shows a power meter, however it was started.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

#include <functional>
#include <string>
#include <vector>

class EasyControls : public platform::Component {
 public:
  inline static const std::string kPreferenceKey = "EasyControls";

  struct Gesture {
    // The name of its button in the bar, as `print buttons` and `click` know it.
    std::string name{};
    platform::KeyCode key = platform::KeyCode::P;
    std::function<void()> press{};
    // Only for a held gesture.
    std::function<void()> release{};
    // Whether it means anything now: its button shows only then. Empty: always.
    std::function<bool()> available{};
    platform::Ref<platform::GameObject> button{};
  };

  std::vector<Gesture> gestures;
  // Shown while the preference is on.
  platform::Ref<platform::GameObject> bar;
  // The power meter, shown while `charging` holds, its fill the power.
  platform::Ref<platform::GameObject> meter;
  platform::Ref<platform::Image> meterFill;
  std::function<bool()> charging;
  std::function<float()> power;

  inline static platform::Ref<EasyControls> instance;

  static bool On();
  static void SetOn(bool on);
  // Whether a gesture of this scene listens to `key`; the keyboard's focus leaves such a key alone.
  static bool Claims(platform::KeyCode key);
  // The gesture's press and release, as its key and its button give them.
  void Press(const std::string& name);
  void Release(const std::string& name);
  // The button's gesture is on view now.
  bool Shown(const std::string& name) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Gesture* Find(const std::string& name);
  void ShowBar();
  void ShowMeter();
};
