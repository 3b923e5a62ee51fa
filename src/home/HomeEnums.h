#pragma once
// The home's shared enumerations. Their values are stored nowhere, but the
// scene data and the item catalog speak of them by these numbers.

#include "data/ObjectKinds.h"

#include <cstdint>

enum class Room : std::int32_t { Livingroom = 0, Bathroom = 1, Playground = 2, None = 3 };

enum class AccessoryType : std::int32_t { Bed = 0, Table = 1, Plate = 2 };
