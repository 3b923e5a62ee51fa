#pragma once
// The home's shared enumerations. Their values are stored nowhere, but the
// scene data and the item catalog speak of them by these numbers.

#include <cstdint>

enum class Room : std::int32_t { Livingroom = 0, Bathroom = 1, Playground = 2, None = 3 };

enum class ObjectTypeID : std::int32_t { Eat = 0, Sleep = 1, Bath = 2, Toilet = 3, Play = 4, None = 5 };

// The kind of a throwable toy.
enum class ObjectType : std::int32_t { Stick = 0, Ball = 1, BallFetch = 2, BallPlay = 3, Frisbee = 4 };

enum class AccessoryType : std::int32_t { Bed = 0, Table = 1, Plate = 2 };
