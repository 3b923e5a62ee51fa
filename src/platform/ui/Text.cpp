/*
 * Checks the interface scale and font sizes before storing them: a refused value is logged and the
 * earlier one stays. The scale is shared by every Text through engine-bound state, while the sizes
 * belong to each object.
 */
#include "platform/ui/Text.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineBound.h"

#include <cmath>
#include <string>

namespace platform {
namespace {

struct ScaleState {
  float scale = 1.0f;
};

// Like the screen size, the scale belongs to the engine, so a test that changes it leaks nothing into the next.
EngineBound<ScaleState> interface{FramePhase::Draw};

}  // namespace

void Text::SetInterfaceScale(float scale) {
  // NaN fails both range comparisons, so only the isfinite test catches it.
  if (!std::isfinite(scale) || scale < kMinScale || scale > kMaxScale) {
    log::Warning("Text::SetInterfaceScale refused " + std::to_string(scale) + ": the scale lies between " +
                 std::to_string(kMinScale) + " and " + std::to_string(kMaxScale) + ".");
    return;
  }
  ScaleState* state = interface.Get();
  if (state == nullptr) {
    log::Warning("Text::SetInterfaceScale needs a live Engine; the scale was not kept.");
    return;
  }
  state->scale = scale;
}

float Text::interfaceScale() {
  const ScaleState* state = interface.Find();
  // With no state to read, the answer is the same 1 that a new ScaleState starts with.
  return state != nullptr ? state->scale : 1.0f;
}

void Text::SetFontSize(float size) {
  if (Refuse(size, "SetFontSize")) return;
  fontSize_ = size;
}

void Text::SetAutoSizeRange(float min, float max) {
  // Both ends are checked before either is stored, so a refused call leaves the old range whole.
  if (Refuse(min, "SetAutoSizeRange") || Refuse(max, "SetAutoSizeRange")) return;
  if (min > max) {
    log::Warning("Text::SetAutoSizeRange refused a minimum of " + std::to_string(min) + " above the maximum of " +
                 std::to_string(max) + " on '" + gameObject().name() + "'.");
    return;
  }
  fontSizeMin_ = min;
  fontSizeMax_ = max;
}

// Returns true when the size is bad, so callers leave at once; `what` names the caller in the log.
bool Text::Refuse(float size, const char* what) const {
  if (std::isfinite(size) && size > 0.0f) return false;
  log::Warning(std::string("Text::") + what + " refused a font size of " + std::to_string(size) + " on '" +
               gameObject().name() + "': sizes are positive.");
  return true;
}

}  // namespace platform
