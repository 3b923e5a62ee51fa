#pragma once
// The interface's one palette: warm cream cards with dark brown ink on a dimmed
// scene, and the three button colours every panel uses the same way
// (green to go on, orange for a choice, red to say no or close).

#include <glm/vec4.hpp>

namespace palette {

inline constexpr glm::vec4 kDim{0.05f, 0.04f, 0.03f, 0.6f};
inline constexpr glm::vec4 kCard{1.0f, 0.96f, 0.88f, 1.0f};
inline constexpr glm::vec4 kInk{0.29f, 0.18f, 0.09f, 1.0f};
inline constexpr glm::vec4 kGreen{0.46f, 0.71f, 0.40f, 1.0f};
inline constexpr glm::vec4 kOrange{0.78f, 0.48f, 0.15f, 1.0f};
inline constexpr glm::vec4 kRed{0.80f, 0.30f, 0.25f, 1.0f};
inline constexpr glm::vec4 kSlot{0.90f, 0.83f, 0.70f, 1.0f};
// Translucent pills and bar tracks laid over the 3D scene.
inline constexpr glm::vec4 kPill{0.18f, 0.11f, 0.06f, 0.55f};
inline constexpr glm::vec4 kTrack{0.10f, 0.06f, 0.03f, 0.55f};

}  // namespace palette
