#pragma once
// What the layout tests share: the screens they are played on, and how they tell two rectangles apart.

#include "platform/ui/Rect.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {

// A screen's shape and the player's text size, named for the test's name.
struct ScreenShape {
  const char* name;
  int width;
  int height;
  int textScale;
};

inline std::string NameOf(const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; }

// Whether two rectangles on screen leave at least `gap` pixels between them.
inline bool Apart(const platform::Rect& a, const platform::Rect& b, float gap) {
  return a.min.x >= b.max.x + gap || a.max.x + gap <= b.min.x || a.min.y >= b.max.y + gap || a.max.y + gap <= b.min.y;
}

inline std::string Describe(const platform::Rect& r) {
  return "x " + std::to_string(int(r.min.x)) + ".." + std::to_string(int(r.max.x)) + " y " + std::to_string(int(r.min.y)) +
         ".." + std::to_string(int(r.max.y));
}

}  // namespace e2e
