#pragma once
// The colours that carry meaning on the home's interface: the five care
// rings, the happiness bar and the mood faces. The colour-blind safe palette
// keeps them apart for the common red-green deficiencies: blue against orange
// and yellow, with their lightness spread, so no two rings look alike when red
// and green do. The rings keep their icons and the moods their shapes, so
// meaning never rests on colour alone.

#include <glm/vec4.hpp>

#include <cstddef>

namespace art {

enum class CarePalette { Standard, ColourBlind };

// Food, Sleep, Bath, Toilet, Play.
inline constexpr std::size_t kCareRings = 5;
glm::vec4 RingColour(std::size_t activity, CarePalette palette);
glm::vec4 HappinessColour(CarePalette palette);

enum class Mood { Love, Happy, Sad };
// The two tones a mood face is painted in: its rim and its fill.
struct MoodTones {
  glm::vec4 rim;
  glm::vec4 fill;
};
MoodTones MoodColours(Mood mood, CarePalette palette);

}  // namespace art
