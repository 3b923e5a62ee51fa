#pragma once
// The four ways a swipe can go; the carousel speaks of them by these numbers.

#include <cstdint>

enum class SwipeDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
