/*
 * Checks that Ogg Vorbis music decoded piece by piece yields the same samples as decoding it in
 * one go. MusicBytes reads the shipped file, DecodedWhole produces the reference through
 * stb_vorbis, and Drain pulls a stream dry through repeated Fill calls. The tests parse a clip
 * from the bytes, put an AudioStream over it and compare the two results, once through, across the
 * loop seam, after a rewind and for a file cut in half. Short effects are checked too: they stay
 * encoded until their samples are first asked for. The assets folder must hold the sounds, since
 * nothing here makes them up.
 */
#include "platform/audio/AudioStream.h"

#include "platform/audio/AudioClip.h"
#include "platform/storage/Storage.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Opened in binary mode so that no platform translates line ends inside the compressed data.
std::vector<std::uint8_t> MusicBytes() {
  std::ifstream in(Storage::Paths().assetsFolder / "sounds" / "music.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the library's own whole-file decoder makes of the bytes: what the game played before it streamed.
std::vector<std::int16_t> DecodedWhole(const std::vector<std::uint8_t>& bytes) {
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  // The decoder returns frames per channel, or a negative number on failure, and hands back a
  // buffer it allocated with malloc.
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
  // Takes ownership before the early return below, so the buffer is freed on both paths; a null
  // pointer is simply not freed.
  const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
  if (frames <= 0) return {};
  // Samples are interleaved, so the end lies at frames * channels: 100 stereo frames are 200
  // values.
  return {decoded, decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels)};
}

// Everything the stream gives in pieces of `piece` frames, until it gives nothing or `most` samples are in.
std::vector<std::int16_t> Drain(AudioStream& stream, std::size_t piece, bool loop, std::size_t most) {
  std::vector<std::int16_t> all;
  std::vector<std::int16_t> buffer(piece * static_cast<std::size_t>(stream.channels()));
  // The limit is tested before each Fill, so the result can run past `most` by almost one piece.
  // Without a limit a looping stream would never end.
  while (all.size() < most) {
    // The buffer's size sets how much is asked for, while the return value counts frames, not
    // samples.
    const std::size_t frames = stream.Fill(buffer, loop);
    if (frames == 0) break;
    EXPECT_TRUE(frames == piece || !loop) << "a looping stream fills every piece whole";
    // Just the part that was filled is copied, since the last piece of a stream that does not loop
    // may be short and the rest of the buffer would hold old samples.
    all.insert(all.end(), buffer.begin(),
               buffer.begin() + static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(stream.channels())));
  }
  return all;
}

TEST(AudioStreamMusic, TheMusicIsKeptCompressedAndKnowsItsLength) {
  const auto music = AudioClip::Find("music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->streamed());
  EXPECT_TRUE(music->samples().empty());
  const std::vector<std::uint8_t> bytes = MusicBytes();
  EXPECT_EQ(music->encoded()->size(), bytes.size());
  // The clip tells its frame count while its samples are still empty, so the length must be right
  // without a full decode having been kept.
  EXPECT_EQ(music->frames() * static_cast<std::size_t>(music->channels()), DecodedWhole(bytes).size());
  // The effects are short, so they stay decoded whole and start at once.
  const auto click = AudioClip::Find("click_ok");
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->streamed());
  EXPECT_FALSE(click->samples().empty());
}

// An effect keeps its bytes until it is first played, and its length, told
// before, is what decoding it gives; decoded, it is the library's own decode.
TEST(AudioStreamEffects, EveryShippedEffectDecodesOnFirstUseToItsToldLength) {
  const std::filesystem::path folder = Storage::Paths().assetsFolder / "sounds";
  int effects = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The music is skipped because it is streamed and never takes the decode-on-first-use path.
    if (entry.path().extension() != ".ogg" || entry.path().stem() == "music") continue;
    ++effects;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto clip = AudioClip::Parse(entry.path().stem().string(), bytes, error);
    ASSERT_NE(clip, nullptr) << entry.path() << ": " << error;
    EXPECT_FALSE(clip->streamed()) << entry.path();
    ASSERT_NE(clip->encoded(), nullptr) << entry.path() << " is not decoded before it plays";
    const std::size_t told = clip->frames();
    const std::vector<std::int16_t> whole = DecodedWhole(bytes);
    EXPECT_EQ(told * static_cast<std::size_t>(clip->channels()), whole.size()) << entry.path();
    // The clip holds its samples as raw bytes, so the 16-bit reference is viewed as bytes too:
    // 1000 samples compare as 2000 bytes.
    const auto* first = reinterpret_cast<const std::uint8_t*>(whole.data());
    EXPECT_EQ(clip->samples(), std::vector<std::uint8_t>(first, first + whole.size() * sizeof(std::int16_t)))
        << entry.path();
    EXPECT_EQ(clip->frames(), told) << entry.path();
    EXPECT_EQ(clip->encoded(), nullptr) << entry.path() << " lets go of its bytes once decoded";
  }
  // Guards against an empty folder, where the loop would check nothing and still pass.
  EXPECT_GT(effects, 0);
}

// Pieces as the sound device's queue takes them (half a second), and sizes that divide nothing.
class AudioStreamPieces : public ::testing::TestWithParam<std::size_t> {};

TEST_P(AudioStreamPieces, StreamedOnceThroughItIsTheWholeDecodeSampleForSample) {
  const std::vector<std::uint8_t> bytes = MusicBytes();
  const std::vector<std::int16_t> whole = DecodedWhole(bytes);
  ASSERT_FALSE(whole.empty());
  std::string error;
  const auto music = AudioClip::Parse("music", bytes, error);
  ASSERT_NE(music, nullptr) << error;
  AudioStream stream(*music);
  // The limit of twice the length ends the drain even if the stream fails to stop; the result
  // would then be longer than the reference and the comparison would fail.
  EXPECT_EQ(Drain(stream, GetParam(), false, whole.size() * 2), whole);
}

TEST_P(AudioStreamPieces, ALoopGoesOnFromTheFirstFrameWithoutAGap) {
  const std::vector<std::uint8_t> bytes = MusicBytes();
  const std::vector<std::int16_t> whole = DecodedWhole(bytes);
  std::string error;
  const auto music = AudioClip::Parse("music", bytes, error);
  ASSERT_NE(music, nullptr) << error;
  AudioStream stream(*music);
  // Goes far enough past the seam to need more than one Fill at the smaller sizes; with pieces of
  // 4093 it is 13279 samples. The last comparison reads as many samples from the start of `whole`
  // as were played after the seam, so the music must be longer than that.
  const std::size_t past = 3 * GetParam() + 1000;
  const std::vector<std::int16_t> played = Drain(stream, GetParam(), true, whole.size() + past);
  ASSERT_GE(played.size(), whole.size() + past);
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), played.begin())) << "the first time through";
  EXPECT_TRUE(std::equal(played.begin() + static_cast<std::ptrdiff_t>(whole.size()), played.end(), whole.begin()))
      << "after the seam: the clip's first frames again, none missing, none doubled";
}

// Each size runs both tests above. Vorbis block sizes are powers of two, so pieces of 4093 do not
// line up with them and a Fill has to carry leftover samples into the next; 1 << 17 is 131072
// frames and spans many blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, AudioStreamPieces, ::testing::Values(22050, 4093, 1 << 17));

TEST(AudioStreamMusic, ARewindPlaysFromTheStartAgain) {
  const std::vector<std::uint8_t> bytes = MusicBytes();
  std::string error;
  const auto music = AudioClip::Parse("music", bytes, error);
  ASSERT_NE(music, nullptr) << error;
  AudioStream stream(*music);
  std::vector<std::int16_t> first(5000);
  // Fill returns frames while size() counts samples, so this equality needs one-channel music; a
  // stereo file would give 2500.
  ASSERT_EQ(stream.Fill(first, false), first.size());
  // A second piece moves the stream further on, so the seek has to go back over more than one
  // Fill.
  std::vector<std::int16_t> later(5000);
  ASSERT_EQ(stream.Fill(later, false), later.size());
  ASSERT_TRUE(stream.Seek(0));
  std::vector<std::int16_t> again(5000);
  ASSERT_EQ(stream.Fill(again, false), again.size());
  EXPECT_EQ(again, first);
}

// A file cut short on the disk still plays what it holds, loops, and never reads past its bytes.
TEST(AudioStreamMusic, ACutFilePlaysWhatItHoldsAndLoopsWithoutSpinning) {
  const std::vector<std::uint8_t> bytes = MusicBytes();
  // Keeps the first half of the bytes, so the headers survive and the audio data breaks off at an
  // arbitrary point.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  std::string error;
  const auto shorter = AudioClip::Parse("cut", cut, error);
  ASSERT_NE(shorter, nullptr) << error;
  ASSERT_TRUE(shorter->streamed());
  const auto music = AudioClip::Parse("music", bytes, error);
  ASSERT_NE(music, nullptr) << error;
  EXPECT_LT(shorter->length(), music->length());
  AudioStream stream(*shorter);
  // The limit is far more than the file can hold and is there to end the test if the stream never
  // reports its end.
  const std::vector<std::int16_t> once = Drain(stream, 22050, false, bytes.size() * 100);
  EXPECT_GT(once.size(), 0u);
  // The told length may fall short of what is really decoded, by no more than 22050 samples.
  EXPECT_LE(once.size(), shorter->frames() * static_cast<std::size_t>(shorter->channels()) + 22050);
  // The stream stands at its end after the first drain, so it is rewound before looping.
  ASSERT_TRUE(stream.Seek(0));
  // Drain gives up as soon as Fill returns nothing, so reaching twice the length proves that the
  // loop gets past the broken end.
  const std::vector<std::int16_t> looped = Drain(stream, 22050, true, once.size() * 2);
  EXPECT_GE(looped.size(), once.size() * 2);
}

}  // namespace
}  // namespace platform
