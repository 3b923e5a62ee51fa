/*
 * Checks the values that image and text widgets accept, and the parsing of HTML colours. The
 * widget tests set a property and read it back without stepping a frame, so they cover the setters
 * and not the drawing. Out-of-range fill amounts are clamped, while settings that make no sense
 * are refused, logged and leave the old value.
 */
#include "platform/ui/ColorUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "support/LogCapture.h"

#include "UiTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace platform {
namespace {

using WidgetTest = UiTest;

TEST_F(WidgetTest, AFillAmountIsKeptWithinZeroToOne) {
  // Covers both limits themselves, values beyond them and minus infinity, which clamps to 0 like
  // any other low value.
  const struct {
    float given;
    float kept;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-INFINITY, 0.0f}};
  Image& ring = *Picture("ring", MakeCanvas()).GetComponent<Image>();
  ring.SetType(Image::Type::Filled);
  for (const auto& c : cases) {
    ring.SetFillAmount(c.given);
    EXPECT_EQ(ring.fillAmount(), c.kept) << c.given;
  }
}

TEST_F(WidgetTest, BadWidgetSettingsAreRefusedWithALogLineAndChangeNothing) {
  testsupport::LogCapture log;
  GameObject& object = Picture("bar", MakeCanvas());
  Image& bar = *object.GetComponent<Image>();
  // A value other than the limits, so that a NaN turned into 0 or 1 would show.
  bar.SetFillAmount(0.4f);
  bar.SetFillAmount(NAN);
  EXPECT_EQ(bar.fillAmount(), 0.4f);
  bar.SetFillMethod(Image::FillMethod::Horizontal);
  bar.SetFillOrigin(2);
  EXPECT_EQ(bar.fillOrigin(), 0);

  Text& label = object.AddComponent<Text>();
  label.SetFontSize(-3.0f);
  // The minimum exceeds the maximum, so the pair is refused as a whole: neither 40 nor 20 is taken
  // over, and the range stays 18 to 72.
  label.SetAutoSizeRange(40.0f, 20.0f);
  EXPECT_EQ(label.fontSize(), 36.0f);
  EXPECT_EQ(label.fontSizeMin(), 18.0f);
  EXPECT_EQ(label.fontSizeMax(), 72.0f);

  EXPECT_TRUE(log.Contains("SetFillAmount refused NaN on 'bar'"));
  EXPECT_TRUE(log.Contains("SetFillOrigin refused 2 on 'bar'"));
  EXPECT_TRUE(log.Contains("SetFontSize refused a font size of -3"));
  EXPECT_TRUE(log.Contains("SetAutoSizeRange refused a minimum"));
}

TEST_F(WidgetTest, ImagesTakeThePointerAndTextsDoNot) {
  GameObject& object = Picture("label", MakeCanvas());
  EXPECT_TRUE(object.GetComponent<Image>()->raycastTarget());
  EXPECT_FALSE(object.AddComponent<Text>().raycastTarget());
}

// The hash is optional, case does not matter and a missing alpha means opaque. In the short forms
// each digit is doubled, so the last 8 of "#0F08" reads as 0x88, which is 136.
TEST(ColorUtilityTest, ReadsHtmlHexColours) {
  const struct {
    const char* text;
    glm::vec4 color;
  } cases[] = {
      {"#FFEAC6", {1.0f, 234 / 255.0f, 198 / 255.0f, 1.0f}},
      {"#c87b25", {200 / 255.0f, 123 / 255.0f, 37 / 255.0f, 1.0f}},
      {"76B467", {118 / 255.0f, 180 / 255.0f, 103 / 255.0f, 1.0f}},
      {"#F00", {1.0f, 0.0f, 0.0f, 1.0f}},
      {"#0F08", {0.0f, 1.0f, 0.0f, 136 / 255.0f}},
      {"#C88B3680", {200 / 255.0f, 139 / 255.0f, 54 / 255.0f, 128 / 255.0f}},
  };
  for (const auto& c : cases) {
    const std::optional<glm::vec4> color = ColorUtility::ParseHtml(c.text);
    ASSERT_TRUE(color.has_value()) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*color)[i], c.color[i], 1e-6f) << c.text << " channel " << i;
  }
}

TEST(ColorUtilityTest, AnythingElseIsNoColour) {
  // "red" has a valid length but letters that are not hex digits. Others have five or ten digits,
  // a second hash or a trailing space, which is not trimmed.
  for (const char* text : {"", "#", "#GG0000", "#12345", "red", "#FFEAC6 ", "##FFEAC6", "#FFEAC6FF00"}) {
    EXPECT_FALSE(ColorUtility::ParseHtml(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace platform
