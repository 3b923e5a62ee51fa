/*
 * Encodes small pictures in memory, decodes them again and compares size and RGBA bytes, so no
 * image files are needed. The refusal cases feed broken or oversized input and also check the
 * logged reason, since the return value alone does not tell why a picture was refused. The last
 * test sends a PNG through the local HTTP server and the web client before decoding it.
 */
#include "platform/web/Picture.h"

#include "platform/web/Web.h"
#include "TestHttpServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The encoder may call this several times for one picture, so each piece is added at the end. The
// context is the Bytes object passed along with the callback.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

Bytes EncodePng(int width, int height, int channels, const Bytes& pixels) {
  Bytes png;
  // The last argument is the length of a row in bytes; the rows are packed without padding.
  stbi_write_png_to_func(Append, &png, width, height, channels, pixels.data(), width * channels);
  return png;
}

Bytes EncodeJpeg(int width, int height, const Bytes& rgb) {
  Bytes jpeg;
  stbi_write_jpg_to_func(Append, &jpeg, width, height, 3, rgb.data(), 95);
  return jpeg;
}

// A PNG that is only a signature and a header chunk, claiming any size at all.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
  // The 13 is the length of the header data: the eight bytes of width and height and the first
  // five appended after them.
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t value : {width, height}) {
    // PNG stores numbers with the highest byte first, so 5000 becomes 0, 0, 0x13, 0x88.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA, then a CRC nobody checks
  return png;
}

// Three by two RGBA pixels with varied alpha. The third is blue with alpha 0, so a decoder that
// multiplied colour by alpha would lose the 255.
const Bytes kPixels = {255, 0,   0,   255, 0,  255, 0,  128, 0,   0,   255, 0,  //
                       10,  20,  30,  40,  50, 60,  70, 80,  250, 240, 230, 255};

TEST(PictureTest, DecodesAPngToTheSamePixels) {
  const auto picture = DecodePicture(EncodePng(3, 2, 4, kPixels));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->rgba, kPixels);
}

TEST(PictureTest, GivesAPictureWithoutAlphaAnOpaqueAlpha) {
  const auto picture = DecodePicture(EncodePng(2, 1, 3, {1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->rgba, (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(PictureTest, DecodesAJpeg) {
  const Bytes rgb(16 * 8 * 3, 200);
  const auto picture = DecodePicture(EncodeJpeg(16, 8, rgb));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 16);
  EXPECT_EQ(picture->height, 8);
  // Asserted, not just expected, because the lines below index into the buffer.
  ASSERT_EQ(picture->rgba.size(), 16u * 8u * 4u);
  EXPECT_NEAR(picture->rgba[0], 200, 3) << "JPEG is lossy, but not on a flat grey";
  EXPECT_EQ(picture->rgba[3], 255);
}

// The limit itself is allowed. One row keeps the picture small while still reaching the full
// width.
TEST(PictureTest, TakesAPictureOfTheLargestSize) {
  const int side = kMaxPictureSide;
  const auto picture = DecodePicture(EncodePng(side, 1, 4, Bytes(static_cast<std::size_t>(side) * 4, 7)));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, side);
}

// The same picture passes at a cap of 20 and fails at 19, so the cap is inclusive. The last check
// shows that a larger argument does not raise the built-in limit.
TEST(PictureTest, ASmallerCapRefusesBeforeDecoding) {
  const Bytes wide = EncodePng(20, 1, 4, Bytes(20 * 4, 9));
  EXPECT_TRUE(DecodePicture(wide, 20).has_value());
  testsupport::LogCapture log;
  EXPECT_FALSE(DecodePicture(wide, 19).has_value());
  EXPECT_TRUE(log.Contains("20x1 pixels, more than 19 a side"));
  EXPECT_FALSE(DecodePicture(PngHeader(5000, 5000), 1 << 20).has_value()) << "no cap above the game's own";
}

// The reason is a part of the expected log line, not the whole of it.
struct Refused {
  std::string name;
  Bytes bytes;
  std::string reason;
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class PictureRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(PictureRefusalTest, RefusesWithTheReasonLogged) {
  testsupport::LogCapture log;
  EXPECT_FALSE(DecodePicture(GetParam().bytes).has_value());
  EXPECT_TRUE(log.Contains(GetParam().reason)) << "logged: " << ::testing::PrintToString(log.Lines());
}

// Works on its own copy. The half that is kept must still hold the signature and the header, as
// the case using it expects a failure in decoding and not an earlier one.
Bytes Truncated(Bytes bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// The expected reasons follow how far each input gets: unknown signature, unreadable header, too
// many pixels a side, then pixels that do not decode. 4097 is one above the limit. The enormous
// sizes fail as unreadable and not as too large. For the bare JPEG signature only the refusal is
// checked, without its cause.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PictureRefusalTest,
    ::testing::Values(
        Refused{"Empty", {}, "neither PNG nor JPEG"},
        Refused{"Garbage", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, "neither PNG nor JPEG"},
        Refused{"Gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, "neither PNG nor JPEG"},
        Refused{"TooWide", PngHeader(5000, 1), "5000x1 pixels, more than 4096 a side"},
        Refused{"TooTall", PngHeader(1, 4097), "1x4097 pixels, more than 4096 a side"},
        Refused{"Enormous", PngHeader(0x7FFFFFFF, 0x7FFFFFFF), "header is unreadable"},
        Refused{"HeaderOnly", PngHeader(2, 2), "does not decode"},
        Refused{"TruncatedPng", Truncated(EncodePng(3, 2, 4, kPixels)), "does not decode"},
        Refused{"JpegSignatureOnly", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, "Refused a picture"}),
    [](const auto& info) { return info.param.name; });

TEST(PictureTest, ComesOverTheWeb) {
  const Bytes png = EncodePng(3, 2, 4, kPixels);
  ::setenv("no_proxy", "127.0.0.1", 1);
  // The handler runs on the server's thread and holds png by reference. Declared before the
  // server, png outlives it, and the server's destructor joins that thread.
  webtest::TestHttpServer server([&png](const webtest::HttpRequest&) {
    // Built from iterators because a PNG contains zero bytes, at which a C string would end.
    return webtest::HttpReply{.body = std::string(png.begin(), png.end()), .headers = {"Content-Type: image/png"}};
  });
  auto request = Web::Get(server.Url("/puppy.png"));
  ASSERT_TRUE(Web::WaitFor(*request, 5));
  ASSERT_TRUE(request->succeeded()) << request->error();
  const auto picture = DecodePicture(request->bytes());
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->rgba, kPixels);
}

}  // namespace
}  // namespace platform
