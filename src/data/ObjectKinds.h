#pragma once
// The kinds of the home's objects that the puppy and the rooms both speak of:
// the care activity an object belongs to and the kind of a throwable toy. The
// scene data and the item catalog use these numbers.

#include <cstdint>

enum class ObjectTypeID : std::int32_t { Eat = 0, Sleep = 1, Bath = 2, Toilet = 3, Play = 4, None = 5 };

// The kind of a throwable toy.
enum class ObjectType : std::int32_t { Stick = 0, Ball = 1, BallFetch = 2, BallPlay = 3, Frisbee = 4 };
