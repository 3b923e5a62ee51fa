/*
 * Runs a scene's gestures from keys and named buttons, and keeps the button bar and power meter in
 * step with the current state. Update fires the key handlers first and then refreshes both
 * displays, so they reflect what the keys just did. The preference governs the bar, not the keys.
 */
#include "controls/EasyControls.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

bool EasyControls::On() { return platform::Prefs::GetInt(kPreferenceKey, 0) == 1; }

void EasyControls::SetOn(bool on) { platform::Prefs::SetInt(kPreferenceKey, on ? 1 : 0); }

// Answers false without a live, enabled instance. Neither the preference nor `available` matters,
// because the keys work regardless of both.
bool EasyControls::Claims(platform::KeyCode key) {
  const EasyControls* controls = instance.get();
  if (controls == nullptr || !controls->isActiveAndEnabled()) return false;
  for (const Gesture& gesture : controls->gestures)
    if (gesture.key == key) return true;
  return false;
}

void EasyControls::Awake() { instance = this; }

void EasyControls::OnDestroy() {
  // Another instance may have registered itself since; clearing unconditionally would drop that
  // one.
  if (instance.get() == this) instance = nullptr;
}

// The first match wins. The pointer goes into `gestures`, so it must not be kept across a change
// to that vector.
EasyControls::Gesture* EasyControls::Find(const std::string& name) {
  for (Gesture& gesture : gestures)
    if (gesture.name == name) return &gesture;
  platform::log::Warning("EasyControls: this scene has no gesture named \"" + name + "\".");
  return nullptr;
}

void EasyControls::Press(const std::string& name) {
  if (Gesture* gesture = Find(name); gesture != nullptr && gesture->press) gesture->press();
}

void EasyControls::Release(const std::string& name) {
  if (Gesture* gesture = Find(name); gesture != nullptr && gesture->release) gesture->release();
}

// An unknown name gives false without the warning Find would log.
bool EasyControls::Shown(const std::string& name) const {
  for (const Gesture& gesture : gestures)
    if (gesture.name == name) return On() && (!gesture.available || gesture.available());
  return false;
}

void EasyControls::Update() {
  for (Gesture& gesture : gestures) {
    if (platform::Input::GetKeyDown(gesture.key) && gesture.press) gesture.press();
    if (platform::Input::GetKeyUp(gesture.key) && gesture.release) gesture.release();
  }
  ShowBar();
  ShowMeter();
}

void EasyControls::ShowBar() {
  const bool on = On();
  if (platform::GameObject* shown = bar.get(); shown != nullptr && shown->activeSelf() != on) shown->SetActive(on);
  // While the bar is off the buttons keep their last state; they are brought up to date once it is
  // on again.
  if (!on) return;
  for (const Gesture& gesture : gestures) {
    platform::GameObject* button = gesture.button.get();
    const bool available = !gesture.available || gesture.available();
    if (button != nullptr && button->activeSelf() != available) button->SetActive(available);
  }
}

void EasyControls::ShowMeter() {
  platform::GameObject* shown = meter.get();
  if (shown == nullptr) return;
  // Without a `charging` callback the meter stays hidden.
  const bool charge = charging && charging();
  if (shown->activeSelf() != charge) shown->SetActive(charge);
  if (charge && power)
    if (platform::Image* fill = meterFill.get()) fill->SetFillAmount(power());
}
