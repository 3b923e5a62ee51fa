#pragma once
// A recognised swipe and the way it went.

#include "platform/engine/Event.h"
#include "puppy/SwipeDirection.h"

using SwipeEvent = platform::Event<SwipeDirection>;
