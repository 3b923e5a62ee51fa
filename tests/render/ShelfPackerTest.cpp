/*
 * Feeds icons of mixed size to one ShelfPacker page and checks that they stay on it, never
 * overlap, and are refused when no row can take them.
 */
#include "platform/render/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool Overlap(glm::ivec2 a, glm::ivec2 sizeA, glm::ivec2 b, glm::ivec2 sizeB) {
  return a.x < b.x + sizeB.x && b.x < a.x + sizeA.x && a.y < b.y + sizeB.y && b.y < a.y + sizeA.y;
}

TEST(ShelfPacker, PlacesIconsInRowsWithoutOverlapUntilThePageIsFull) {
  ShelfPacker packer(256);
  std::vector<std::pair<glm::ivec2, glm::ivec2>> placed;
  const glm::ivec2 sizes[] = {{130, 130}, {66, 66}, {60, 60}, {66, 66}, {120, 60}};
  for (glm::ivec2 size : sizes) {
    const auto at = packer.Place(size);
    ASSERT_TRUE(at.has_value());
    EXPECT_LE(at->x + size.x, 256);
    EXPECT_LE(at->y + size.y, 256);
    for (const auto& [other, otherSize] : placed) EXPECT_FALSE(Overlap(*at, size, other, otherSize));
    placed.emplace_back(*at, size);
  }
  // Short icons fill the row the tall one opened, and a later one fits a lower row with room.
  EXPECT_EQ(placed[1].first, glm::ivec2(130, 0));
  EXPECT_EQ(placed[2].first, glm::ivec2(196, 0));
  // The first row ends at 196 + 60 = 256, so the fourth icon opens a row at y 130 and this one
  // follows its 66 pixels.
  EXPECT_EQ(placed[4].first, glm::ivec2(66, 130));
  EXPECT_FALSE(packer.Place({130, 130}).has_value()) << "no room is left for another large one";
  EXPECT_FALSE(packer.Place({300, 10}).has_value()) << "wider than the page";
  EXPECT_FALSE(packer.Place({0, 10}).has_value());
  packer.Clear();
  EXPECT_EQ(packer.Place({130, 130}), glm::ivec2(0, 0));
}

}  // namespace
}  // namespace platform
