/*
 * Checks that audio clips are read correctly from WAV and Ogg Vorbis data and that broken input is
 * refused with a reason. The WAV tests build their files in memory: Wav writes a valid one, and
 * small helpers damage a single aspect of it, so each refusal has one cause. Parse works on bytes,
 * Load on a file and Find on the name of a shipped sound, which it decodes once and shares. The
 * shipped sounds are also compared with the decoder library's own output and requested from two
 * threads at once.
 */
#include "platform/audio/AudioClip.h"

#include "platform/storage/Storage.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Writes the lowest byte first, as RIFF requires, whatever the byte order of the machine: 11025 is
// 0x2B11 and becomes 11 2B 00 00. The buffer must already reach at + 4, since nothing here makes
// it grow.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A canonical 44-byte-header PCM file with `frames` silent frames.
std::vector<std::uint8_t> Wav(int channels, int rate, int bits, std::uint32_t frames) {
  // Bytes in one frame, all channels together: 2 channels of 16 bits make 4.
  const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
  std::vector<std::uint8_t> b(44 + frames * block, 0);
  // The four dots only hold the place of the size field, which the next PutU32 overwrites.
  const std::string tags = "RIFF....WAVEfmt ";
  std::copy(tags.begin(), tags.end(), b.begin());
  // The RIFF size leaves out the tag and the size field itself, hence 8 less than the whole file:
  // 8044 bytes give 8036.
  PutU32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  // The format chunk has 16 bytes, and the 1 written at offset 20 is the tag for plain PCM.
  PutU32(b, 16, 16);
  PutU16(b, 20, 1);
  PutU16(b, 22, static_cast<std::uint16_t>(channels));
  PutU32(b, 24, static_cast<std::uint32_t>(rate));
  // Bytes per second, which follows from the rate and the frame size and so has to agree with
  // both.
  PutU32(b, 28, static_cast<std::uint32_t>(rate) * block);
  PutU16(b, 32, static_cast<std::uint16_t>(block));
  PutU16(b, 34, static_cast<std::uint16_t>(bits));
  const std::string data = "data";
  std::copy(data.begin(), data.end(), b.begin() + 36);
  PutU32(b, 40, frames * block);
  return b;
}

struct Layout {
  int channels;
  int rate;
  int bits;
};

class AudioClipLayouts : public ::testing::TestWithParam<Layout> {};

// The same 11025 frames last 0.5 seconds at 22050 Hz, 0.25 at 44100 and 1 at 11025. A length
// worked out from bytes without regard to channels or bits would fail for some of the layouts.
TEST_P(AudioClipLayouts, KnowsItsLengthFromFramesAndRate) {
  const Layout layout = GetParam();
  std::string error;
  auto clip = AudioClip::Parse("beep", Wav(layout.channels, layout.rate, layout.bits, 11025), error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->channels(), layout.channels);
  EXPECT_EQ(clip->bitsPerSample(), layout.bits);
  EXPECT_DOUBLE_EQ(clip->length(), 11025.0 / layout.rate);
}

INSTANTIATE_TEST_SUITE_P(PcmLayouts, AudioClipLayouts,
                         ::testing::Values(Layout{1, 22050, 8}, Layout{2, 44100, 16}, Layout{1, 8000, 16},
                                           Layout{2, 11025, 8}));

struct Refusal {
  const char* what;
  std::vector<std::uint8_t> bytes;
  // A fragment that the error text has to contain, so the full wording can change without breaking
  // the test.
  const char* reason;
};

// Takes the bytes by value and returns the changed copy, so calls can be nested; the zero rate
// case does so to clear both halves of a 32-bit field.
std::vector<std::uint8_t> With(std::vector<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  PutU16(b, at, v);
  return b;
}

// 100 frames take 200 data bytes; ten are cut off while the header goes on promising all 200.
std::vector<std::uint8_t> Truncated() {
  auto b = Wav(1, 8000, 16, 100);
  b.resize(b.size() - 10);
  return b;
}

// The size is 16 short of 2^32, so adding the 44 bytes of header in 32 bits would wrap round to 28
// and seem to fit in this 52-byte file. The check must not be fooled by that.
std::vector<std::uint8_t> HugeDataSize() {
  auto b = Wav(1, 8000, 16, 4);
  PutU32(b, 40, 0xFFFFFFF0u);
  return b;
}

// The frame size is changed to 3 bytes along with the bit depth, so the two still agree and the
// depth is the only thing left to refuse.
std::vector<std::uint8_t> TwentyFourBit() {
  auto b = Wav(1, 8000, 16, 4);
  PutU16(b, 32, 3);
  PutU16(b, 34, 24);
  return b;
}

// 36 bytes end right after the format chunk, before the data tag at offset 36.
std::vector<std::uint8_t> HeaderOnly() {
  auto b = Wav(1, 8000, 16, 0);
  b.resize(36);
  return b;
}

TEST(AudioClipRefusals, EveryBrokenOrUnsupportedFileIsRefusedWithItsReason) {
  // The patched offsets are those Wav fills in: 0 for the RIFF tag, 20 for the format, 22 for the
  // channels, and 24 with 26 for the two halves of the rate.
  const std::vector<Refusal> cases = {
      {"empty", {}, "not a RIFF WAVE"},
      {"not RIFF", With(Wav(1, 8000, 16, 4), 0, 0x5858), "not a RIFF WAVE"},
      {"float samples", With(Wav(1, 8000, 16, 4), 20, 3), "not PCM"},
      {"compressed", With(Wav(1, 8000, 16, 4), 20, 2), "not PCM"},
      {"truncated data", Truncated(), "truncated"},
      {"data size past the end", HugeDataSize(), "truncated"},
      {"24-bit", TwentyFourBit(), "24-bit"},
      {"six channels", With(Wav(1, 8000, 16, 4), 22, 6), "channels"},
      {"zero rate", With(With(Wav(1, 8000, 16, 4), 24, 0), 26, 0), "sample rate"},
      {"header only", HeaderOnly(), "no data chunk"},
  };
  for (const Refusal& refusal : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::Parse("bad", refusal.bytes, error), nullptr) << refusal.what;
    EXPECT_NE(error.find(refusal.reason), std::string::npos) << refusal.what << ": " << error;
  }
}

TEST(AudioClipFiles, ABrokenFileOnDiskIsLoggedAndGivesNoClip) {
  testsupport::TempDir dir;
  const auto file = dir.Path() / "broken.wav";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before Load
  // opens the file.
  std::ofstream(file, std::ios::binary) << "RIFF0000WAVEjunk";
  testsupport::LogCapture log;
  EXPECT_EQ(AudioClip::Load(file), nullptr);
  EXPECT_TRUE(log.Contains("broken.wav"));
  EXPECT_EQ(AudioClip::Load(dir.Path() / "missing.wav"), nullptr);
  EXPECT_TRUE(log.Contains("missing.wav"));
}

// 8000 frames at 8000 Hz make exactly 1 second, and the name is the file name without its
// extension.
TEST(AudioClipFiles, ALoadedClipIsNamedAfterItsFile) {
  testsupport::TempDir dir;
  const auto bytes = Wav(1, 8000, 8, 8000);
  std::ofstream(dir.Path() / "pop.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto clip = AudioClip::Load(dir.Path() / "pop.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "pop");
  EXPECT_DOUBLE_EQ(clip->length(), 1.0);
}

TEST(AudioClipAssets, EveryShippedSoundDecodesAndIsFoundOnce) {
  const std::filesystem::path folder = Storage::Paths().assetsFolder / "sounds";
  int sounds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".ogg") continue;
    ++sounds;
    const std::string name = entry.path().stem().string();
    auto clip = AudioClip::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.04) << name;
    EXPECT_EQ(clip->bitsPerSample(), 16) << name;
    // Compares the pointers and not the contents: a second Find must return the same clip, not an
    // equal copy decoded again.
    EXPECT_EQ(AudioClip::Find(name), clip) << name << " is decoded once and shared";
  }
  EXPECT_GT(sounds, 0) << "no sounds in " << folder;
  // A loop of a minute or more, so the music does not tire.
  EXPECT_GE(AudioClip::Find("music")->length(), 60.0);
  testsupport::LogCapture log;
  // An unknown name gives nullptr and a log line, so callers have to be ready for a missing clip.
  EXPECT_EQ(AudioClip::Find("no-such-sound"), nullptr);
  EXPECT_TRUE(log.Contains("no-such-sound"));
}

// The desktop parses the clips on a worker while the window opens; a scene may ask for one as it does.
TEST(AudioClipAssets, TwoThreadsAskingAtOnceShareOneClipPerSound) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Storage::Paths().assetsFolder / "sounds")) {
    if (entry.path().extension() == ".ogg") names.push_back(entry.path().stem().string());
  }
  ASSERT_GT(names.size(), 1u);
  std::vector<std::shared_ptr<const AudioClip>> ahead(names.size());
  std::vector<std::shared_ptr<const AudioClip>> here(names.size());
  {
    // The worker goes through the names forwards and the main thread backwards, so both the first
    // request for a sound and a repeated one can come from either side. Each thread fills its own
    // vector, sized beforehand, and the jthread joins at the end of the block, before the two are
    // compared.
    std::jthread worker([&] {
      for (std::size_t i = 0; i < names.size(); ++i) ahead[i] = AudioClip::Find(names[i]);
    });
    for (std::size_t i = names.size(); i-- > 0;) here[i] = AudioClip::Find(names[i]);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_NE(here[i], nullptr) << names[i];
    EXPECT_EQ(ahead[i], here[i]) << names[i] << " is decoded once and shared";
  }
}

TEST(AudioClipVorbis, BrokenStreamsAreRefusedWithAReason) {
  for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{'O', 'g', 'g', 'S'},
                                          std::vector<std::uint8_t>{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
                                          std::vector<std::uint8_t>(4096, 'O')}) {
    // The third input is nothing but the letter O, so the tag is written over its start to have it
    // treated as an Ogg stream. The loop variable is a copy, which allows the change.
    bytes[0] = 'O', bytes[1] = 'g', bytes[2] = 'g', bytes[3] = 'S';
    std::string error;
    EXPECT_EQ(AudioClip::Parse("broken", bytes, error), nullptr);
    EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos) << error;
  }
}

TEST(AudioClipVorbis, AShippedFileDecodesFromItsBytes) {
  const auto file = Storage::Paths().assetsFolder / "sounds" / "click_ok.ogg";
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto clip = AudioClip::Parse("click_ok", bytes, error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 44100);
  // The same samples as the library's own whole-file decoder gives.
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
  // The decoder allocates the samples with malloc, so they must be released with free; the owner
  // is set up before the first assertion that could leave the test early.
  const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
  ASSERT_GT(frames, 0);
  const auto* first = reinterpret_cast<const std::uint8_t*>(decoded);
  // The frame count is per channel and each sample has 2 bytes, so the clip must hold frames * 2 *
  // channels bytes, equal one by one.
  EXPECT_EQ(clip->samples(), std::vector<std::uint8_t>(first, first + static_cast<std::size_t>(frames) * 2 * channels));
  // Cut short, the stream ends early or is refused; it never reads past its bytes.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  auto shorter = AudioClip::Parse("cut", cut, error);
  // Both outcomes are allowed for half a file: a refusal, or a clip that is shorter than the whole
  // one.
  if (shorter) {
    EXPECT_LT(shorter->length(), clip->length());
  }
}

}  // namespace
}  // namespace platform
