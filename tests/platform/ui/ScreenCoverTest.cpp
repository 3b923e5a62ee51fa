/*
 * Checks the search for an image that hides everything drawn before it, which lets a renderer skip
 * the rest. Find returns the last drawn plain opaque image that covers the given screen, or null
 * when there is none, whatever is drawn over it; FindAlone also demands that nothing visible is
 * drawn afterwards. Both walk the live canvases on each call, unless a OneWalk object is alive to
 * share one walk for its screen size. When in doubt the answer is null, which costs drawing time
 * but leaves no widget out by mistake.
 */
#include "platform/ui/ScreenCover.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/web/Picture.h"

#include "UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace platform {
namespace {

using ScreenCoverTest = UiTest;

// The pixel size handed to the search. It equals the default canvas screen size, so tests that
// leave the canvas alone can use it directly.
constexpr glm::ivec2 kScreen{1920, 1080};

// A full-screen panel that the renderers may draw alone only when nothing of what lies under it can show.
TEST_F(ScreenCoverTest, OnlyAPlainOpaquePanelOverEveryPixelHidesTheScreen) {
  // Each case starts from the same opaque full-screen panel and makes one change, so a wrong
  // result points at that one condition.
  const struct {
    const char* what;
    std::function<void(GameObject& panel, Image& image)> change;
    bool hides;
  } cases[] = {
      {"a plain opaque panel stretched over the canvas", [](GameObject&, Image&) {}, true},
      {"the same, almost opaque", [](GameObject&, Image& image) { image.SetColor({0.2f, 0.1f, 0.1f, 0.99f}); }, false},
      {"a picture, which may have see-through pixels",
       [](GameObject&, Image& image) {
         // The qualified name is the image data type, since plain Picture is the fixture's helper
         // here. Even this single pixel with all bytes at 255 is refused: having a sprite is
         // enough, and its pixels are not examined.
         image.SetSprite(std::make_shared<platform::Picture>(platform::Picture{1, 1, {255, 255, 255, 255}}));
       },
       false},
      {"a partial fill", [](GameObject&, Image& image) { image.SetType(Image::Type::Filled); }, false},
      {"switched off", [](GameObject&, Image& image) { image.SetEnabled(false); }, false},
      {"its object inactive", [](GameObject& panel, Image&) { panel.SetActive(false); }, false},
      {"one pixel short of the right edge",
       [](GameObject& panel, Image&) { panel.GetComponent<RectTransform>()->SetSizeDelta({-1.0f, 0.0f}); }, false},
      {"larger than the screen",
       [](GameObject& panel, Image&) { panel.GetComponent<RectTransform>()->SetSizeDelta({200.0f, 200.0f}); }, true},
  };
  for (const auto& c : cases) {
    GameObject& canvas = MakeCanvas(c.what);
    Picture("Button", canvas);
    GameObject& panel = Picture("Panel", canvas, kStretch);
    Image& image = *panel.GetComponent<Image>();
    // Alpha must be exactly 1 before the change is applied; the second case shows that 0.99
    // already fails.
    image.SetColor({0.2f, 0.1f, 0.1f, 1.0f});
    c.change(panel, image);
    EXPECT_EQ(ScreenCover::Find(kScreen), c.hides ? &image : nullptr) << c.what;
    // Canvases from earlier cases remain in the scene. Left active, an opaque panel from one case
    // could be returned as the cover in the next.
    canvas.SetActive(false);
  }
}

TEST_F(ScreenCoverTest, APanelUnderAMaskIsNotTakenForACover) {
  GameObject& canvas = MakeCanvas();
  GameObject& list = Widget("List", canvas, kStretch);
  // The mask fills the screen and would cut nothing off, but the panel is still refused, because
  // the search does not work out what a mask leaves visible.
  list.AddComponent<RectMask>();
  Picture("Panel", list, kStretch);
  EXPECT_EQ(ScreenCover::Find(kScreen), nullptr);
}

TEST_F(ScreenCoverTest, TheCoverIsTheOneDrawnLastAndASeeThroughVeilOverItLeavesItSo) {
  GameObject& top = MakeCanvas("Top");
  // Top is created first, so only its sorting order puts it over Bottom.
  top.GetComponent<Canvas>()->SetSortingOrder(10);
  GameObject& veil = Picture("Veil", top, kStretch);
  veil.GetComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  GameObject& bottom = MakeCanvas("Bottom");
  GameObject& first = Picture("First", bottom, kStretch);
  GameObject& loading = Picture("Loading", bottom, kStretch);
  // A child drawn over the loading panel does not stop that panel from being the cover; what
  // matters to Find is what lies beneath.
  Picture("Dots", loading);
  EXPECT_EQ(ScreenCover::Find(kScreen), loading.GetComponent<Image>())
      << "the later sibling is drawn over the earlier one, and the half-clear veil hides neither";

  // Now opaque, the veil hides the loading panel too, and the answer moves to the image drawn
  // last.
  veil.GetComponent<Image>()->SetColor({0, 0, 0, 1});
  EXPECT_EQ(ScreenCover::Find(kScreen), veil.GetComponent<Image>()) << "the higher canvas is drawn last";
  (void)first;
}

TEST_F(ScreenCoverTest, APanelOfTheReferenceSizeCoversOnlyAScreenOfTheReferenceShape) {
  GameObject& canvas = MakeCanvas();
  // A fixed size and not a stretch, so whether it covers the screen depends on the canvas scale.
  GameObject& panel = Picture("Panel", canvas, {.sizeDelta = {1920.0f, 1080.0f}});
  const Image* image = panel.GetComponent<Image>();
  // The scale follows the width. At 1280 by 720 it is 2/3 and the panel is exactly 720 high; at
  // 1440 by 1080 it is 0.75 and the panel is only 810 high, which leaves 135 pixels bare above and
  // below.
  const struct {
    glm::ivec2 screen;
    bool covered;
  } cases[] = {{{1920, 1080}, true}, {{1280, 720}, true}, {{2560, 1440}, true},
               // The canvas keeps its width, so a squarer screen shows more above and below the panel.
               {{1440, 1080}, false}, {{1024, 768}, false}};
  for (const auto& c : cases) {
    // The canvas must be laid out for the same size that the search is asked about, or the panel's
    // pixels would be compared with a different screen.
    Canvas::SetScreenSize(c.screen.x, c.screen.y);
    EXPECT_EQ(ScreenCover::Find(c.screen), c.covered ? image : nullptr) << c.screen.x << "x" << c.screen.y;
  }
  // A screen without pixels has no cover, even though any rectangle could be said to contain it.
  EXPECT_EQ(ScreenCover::Find({0, 0}), nullptr);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A frame that shows a lone cover is one colour all over, so the window need not be drawn again for it.
TEST_F(ScreenCoverTest, ACoverIsAloneOnlyWhileNothingIsDrawnOverIt) {
  GameObject& canvas = MakeCanvas();
  GameObject& veil = Picture("Veil", canvas, kStretch);
  const Image* cover = veil.GetComponent<Image>();
  EXPECT_EQ(ScreenCover::FindAlone(kScreen), cover);

  // A child is drawn after its parent, so whatever the label shows goes over the veil.
  GameObject& label = Widget("Label", veil);
  Text& text = label.AddComponent<Text>();
  EXPECT_EQ(ScreenCover::FindAlone(kScreen), cover) << "an empty text draws nothing";
  text.SetText("Loading");
  EXPECT_EQ(ScreenCover::FindAlone(kScreen), nullptr) << "its own text goes over it";
  // The two searches part here: the veil still hides what is below it, but it is no longer the
  // only thing to be seen.
  EXPECT_EQ(ScreenCover::Find(kScreen), cover);
  // Takes the text away again, so that the next null can come only from the ring.
  label.SetActive(false);

  GameObject& top = MakeCanvas("Top");
  top.GetComponent<Canvas>()->SetSortingOrder(5);
  GameObject& ring = Picture("Ring", top);
  EXPECT_EQ(ScreenCover::FindAlone(kScreen), nullptr) << "a widget on a higher canvas";
  // With alpha 0 the ring remains active on the higher canvas but changes no pixel, so the veil
  // counts as alone again.
  ring.GetComponent<Image>()->SetColor({1, 1, 1, 0});
  EXPECT_EQ(ScreenCover::FindAlone(kScreen), cover) << "a clear picture draws nothing";
}

// A frame's drawers share one walk; the next frame, in which the veil has lifted, is not told of it.
TEST_F(ScreenCoverTest, OneWalkAnswersAsAFreshWalkAndIsForgottenWithItsFrame) {
  GameObject& canvas = MakeCanvas();
  GameObject& veil = Picture("Veil", canvas, kStretch);
  const Image* cover = veil.GetComponent<Image>();
  {
    // The walk is shared for as long as this object lives, so it needs a name; a temporary would
    // be gone before the first Find.
    const ScreenCover::OneWalk frame(kScreen);
    EXPECT_EQ(ScreenCover::Find(kScreen), cover);
    EXPECT_EQ(ScreenCover::FindAlone(kScreen), cover);
    // The shared result holds only for the size it was made with, and a different size must not be
    // given the same answer unchecked.
    EXPECT_EQ(ScreenCover::Find({1280, 720}), cover) << "another screen is walked for itself";
  }
  // Changed between the two scopes, because results inside one scope come from its single walk and
  // are not meant to follow changes.
  veil.SetActive(false);
  {
    const ScreenCover::OneWalk frame(kScreen);
    EXPECT_EQ(ScreenCover::Find(kScreen), nullptr);
  }
  veil.SetActive(true);
  // The last scope found no cover; that result has to be gone too, or the veil would be missed
  // here.
  EXPECT_EQ(ScreenCover::Find(kScreen), cover) << "with no frame's walk alive, every call walks";
}

}  // namespace
}  // namespace platform
