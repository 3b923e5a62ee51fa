/*
 * Drains and refills the ring by a third per second, turning round at exactly 0 and 1.
 */
#include "startup/LoadingIcon.h"

#include "platform/engine/Time.h"

void LoadingIcon::Update() {
  auto* ring = circle.get();
  if (ring == nullptr || !ring->gameObject().activeInHierarchy()) return;
  // A frame of 0.03 s moves the fill by 0.01.
  const float step = static_cast<float>(platform::Time::deltaTime()) * (1.0f / 3.0f);
  ring->SetFillAmount(ring->fillClockwise() ? ring->fillAmount() - step : ring->fillAmount() + step);
  if (ring->fillAmount() == 0.0f) {
    ring->SetFillClockwise(false);
  } else if (ring->fillAmount() == 1.0f) {
    ring->SetFillClockwise(true);
  }
}
