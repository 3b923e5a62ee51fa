#include "platform/ui/Text.h"

#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace platform {

void Text::SetFontSize(float size) {
  if (Refuse(size, "SetFontSize")) return;
  fontSize_ = size;
}

void Text::SetAutoSizeRange(float min, float max) {
  if (Refuse(min, "SetAutoSizeRange") || Refuse(max, "SetAutoSizeRange")) return;
  if (min > max) {
    log::Warning("Text::SetAutoSizeRange refused a minimum of " + std::to_string(min) + " above the maximum of " +
                 std::to_string(max) + " on '" + gameObject().name() + "'.");
    return;
  }
  fontSizeMin_ = min;
  fontSizeMax_ = max;
}

bool Text::Refuse(float size, const char* what) const {
  if (std::isfinite(size) && size > 0.0f) return false;
  log::Warning(std::string("Text::") + what + " refused a font size of " + std::to_string(size) + " on '" +
               gameObject().name() + "': sizes are positive.");
  return true;
}

}  // namespace platform
