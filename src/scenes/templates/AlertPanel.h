#pragma once
// The alert panel: a dimmed full-screen blocker, and a card with the title,
// the body, OK or Yes and No, and a close button in its corner.

#include "platform/engine/Template.h"

namespace templates {

platform::Template AlertPanel();

}  // namespace templates
