#pragma once
// Clips what lies under its object to the object's own rectangle: children
// outside it are neither drawn nor hit there, as the scrolling lists of the
// interface need. Masks inside masks clip to where both agree.

#include "platform/engine/Component.h"

namespace platform {

class RectMask : public Component {};

}  // namespace platform
