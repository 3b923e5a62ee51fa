#include "scenes/art/CarePalette.h"

#include <array>

namespace art {
namespace {

constexpr glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

constexpr std::array<glm::vec4, kCareRings> kStandardRings = {
    glm::vec4{0.96f, 0.58f, 0.20f, 1}, glm::vec4{0.42f, 0.52f, 0.92f, 1}, glm::vec4{0.30f, 0.74f, 0.90f, 1},
    glm::vec4{0.70f, 0.50f, 0.86f, 1}, glm::vec4{0.46f, 0.78f, 0.36f, 1}};
// Orange, dark blue, sky blue, rust and pale yellow: each pair differs in hue along blue-yellow, which
// red-green deficiencies keep, or in lightness by a clear step.
constexpr std::array<glm::vec4, kCareRings> kColourBlindRings = {Rgb(225, 140, 0), Rgb(0, 114, 178),
                                                                  Rgb(86, 180, 233), Rgb(190, 70, 20),
                                                                  Rgb(250, 240, 110)};

struct MoodLooks {
  MoodTones love;
  MoodTones happy;
  MoodTones sad;
};

constexpr MoodLooks kStandardMoods{{Rgb(200, 40, 70), Rgb(240, 74, 104)},
                                   {Rgb(222, 160, 30), Rgb(255, 208, 64)},
                                   {Rgb(90, 130, 190), Rgb(140, 180, 230)}};
// A dark rust heart, a pale yellow smile and a mid blue frown: apart in lightness as well as in hue.
constexpr MoodLooks kColourBlindMoods{{Rgb(150, 50, 10), Rgb(190, 70, 20)},
                                      {Rgb(200, 180, 40), Rgb(250, 240, 110)},
                                      {Rgb(20, 80, 150), Rgb(40, 120, 200)}};

}  // namespace

glm::vec4 RingColour(std::size_t activity, CarePalette palette) {
  const auto& rings = palette == CarePalette::ColourBlind ? kColourBlindRings : kStandardRings;
  return activity < rings.size() ? rings[activity] : glm::vec4{1, 1, 1, 1};
}

glm::vec4 HappinessColour(CarePalette palette) {
  // Reddish purple keeps clear of the level bar's gold for every eye.
  return palette == CarePalette::ColourBlind ? Rgb(204, 121, 167) : glm::vec4{0.95f, 0.42f, 0.55f, 1};
}

MoodTones MoodColours(Mood mood, CarePalette palette) {
  const MoodLooks& looks = palette == CarePalette::ColourBlind ? kColourBlindMoods : kStandardMoods;
  switch (mood) {
    case Mood::Love: return looks.love;
    case Mood::Happy: return looks.happy;
    case Mood::Sad: return looks.sad;
  }
  return looks.happy;
}

}  // namespace art
