/*
 * Keeps the fill settings valid together: the method decides which origins exist, so changing it
 * sends an origin out of range back to 0, and a refused value leaves the old one standing.
 */
#include "platform/ui/Image.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  // An origin of the old method may not exist for the new one.
  if (fillOrigin_ >= OriginCount(method)) fillOrigin_ = 0;
}

void Image::SetFillOrigin(int origin) {
  const int count = OriginCount(fillMethod_);
  if (origin < 0 || origin >= count) {
    log::Warning("Image::SetFillOrigin refused " + std::to_string(origin) + " on '" + gameObject().name() +
                 "': this fill method has origins 0 to " + std::to_string(count - 1) + ".");
    return;
  }
  fillOrigin_ = origin;
}

void Image::SetFillAmount(float amount) {
  // Clamping would let NaN through, since its comparisons with both limits are false.
  if (std::isnan(amount)) {
    log::Warning("Image::SetFillAmount refused NaN on '" + gameObject().name() + "'; the fill stays " +
                 std::to_string(fillAmount_) + ".");
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

// Origins are numbered from 0, so 3 is the highest for Radial360 and 1 for the others.
int Image::OriginCount(FillMethod method) { return method == FillMethod::Radial360 ? 4 : 2; }

}  // namespace platform
