/*
 * Turns sound files into shared clips. Find answers from its cache or goes through Load, which
 * reads the whole file, and Parse, which picks the Vorbis or the WAV reader by the first bytes.
 * WAV samples are copied out at once, while a Vorbis stream that tells its length keeps its
 * compressed bytes for samples() or a stream to decode later. The parsers refuse with nullptr and
 * a reason in `error`, which Load logs.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>

namespace platform {
namespace {

// Larger files are not sounds this game ships; refusing them keeps a bad file from exhausting memory.
constexpr std::uintmax_t kLargestFile = 64u * 1024u * 1024u;
// A compressed file unpacks to about ten times its size; past ten minutes of stereo it is not ours either.
constexpr long long kLongestDecodedFrames = 10LL * 60 * 48000;

// Little-endian, whatever the host: the bytes 44 AC 00 00 (hex) give 0xAC44, a rate of 44100. The
// caller makes sure that four bytes remain at `at`.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool HasTag(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view tag) {
  return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// Reads the fields at fixed offsets from the chunk's body, the last one ending at byte 16, hence
// the minimum size. The caller has already checked that the chunk lies inside the file.
std::optional<Format> ReadFormat(const std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t size,
                                 std::string& error) {
  if (size < 16) {
    error = "format chunk too short";
    return std::nullopt;
  }
  const std::uint16_t tag = ReadU16(b, at);
  if (tag != 1) {
    error = "format tag " + std::to_string(tag) + " is not PCM";
    return std::nullopt;
  }
  // A rate of 2^31 or more turns negative in the cast and is refused by the range check below.
  Format format{ReadU16(b, at + 2), static_cast<int>(ReadU32(b, at + 4)), ReadU16(b, at + 14)};
  if (format.channels != 1 && format.channels != 2) {
    error = std::to_string(format.channels) + " channels (only mono and stereo)";
    return std::nullopt;
  }
  if (format.bits != 8 && format.bits != 16) {
    error = std::to_string(format.bits) + "-bit samples (only 8 and 16)";
    return std::nullopt;
  }
  if (format.rate <= 0 || format.rate > 384000) {
    error = "sample rate " + std::to_string(format.rate) + " out of range";
    return std::nullopt;
  }
  // ParseWav cuts the data by channels and bits, so a file whose own block size disagrees would be
  // split at the wrong places. 16-bit stereo must say 2 * 16 / 8 = 4.
  if (ReadU16(b, at + 12) != format.channels * format.bits / 8) {
    error = "block size does not match channels and sample size";
    return std::nullopt;
  }
  return format;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Parse(std::string name, const std::vector<std::uint8_t>& bytes,
                                                  std::string& error) {
  if (bytes.size() >= 4 && HasTag(bytes, 0, "OggS")) return ParseVorbis(std::move(name), bytes, error);
  return ParseWav(std::move(name), bytes, error);
}

std::shared_ptr<const AudioClip> AudioClip::ParseVorbis(std::string name, const std::vector<std::uint8_t>& bytes,
                                                        std::string& error) {
  // The decoder takes the length as an int, so a larger size would not survive the cast.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "file too large";
    return nullptr;
  }
  int failure = 0;
  stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
  // Closes the decoder on every return below; a null stream is left alone.
  const std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> owned(stream, &stb_vorbis_close);
  if (stream == nullptr) {
    error = "not an Ogg Vorbis stream we can decode";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream);
  const int channels = info.channels;
  const int rate = static_cast<int>(info.sample_rate);
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels (only mono and stereo)";
    return nullptr;
  }
  if (rate <= 0 || rate > 384000) {
    error = "sample rate " + std::to_string(rate) + " out of range";
    return nullptr;
  }
  // Decoded straight into the clip's samples, sized from the stream's own
  // length: a minute of music is held once, not twice, on its way in.
  const long long length = stb_vorbis_stream_length_in_samples(stream);
  // The limit counts frames, not seconds: 28,800,000 of them last ten minutes at 48000 Hz but
  // twenty at 24000 Hz.
  if (length > kLongestDecodedFrames) {
    error = "longer than any sound of the game";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->sampleRate_ = rate;
  clip->bitsPerSample_ = 16;
  if (length > 0) {
    // Its length comes from the stream's last page, so nothing is decoded now
    // but a first piece, which shows that the stream holds sound at all.
    std::vector<short> piece(4096 * static_cast<std::size_t>(channels));
    if (stb_vorbis_get_samples_short_interleaved(stream, channels, piece.data(), static_cast<int>(piece.size())) <= 0) {
      error = "no samples";
      return nullptr;
    }
    // The clip needs a copy of its own, because `bytes` belongs to the caller and the decoder
    // opened here is closed on return. The probed piece is thrown away.
    clip->encoded_ = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    clip->frames_ = static_cast<std::size_t>(length);
    // At 48000 Hz, 480000 frames are 10 seconds and get decoded whole on first use, while 576000
    // are exactly 12 and are streamed.
    clip->streamed_ = static_cast<double>(length) / rate >= kStreamedFrom;
    return clip;
  }
  // A stream that tells no length is decoded now, to know it.
  std::vector<std::uint8_t>& samples = clip->samples_;
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * sizeof(short);
  std::size_t frames = 0;
  samples.resize(static_cast<std::size_t>(std::max(length, 0LL)) * frameBytes);
  // A stream that tells no length, or a short one, goes on in pieces appended at the end.
  std::vector<short> piece(4096 * static_cast<std::size_t>(channels));
  for (;;) {
    const std::size_t room = samples.size() / frameBytes - frames;
    short* into = room > 0 ? reinterpret_cast<short*>(samples.data() + frames * frameBytes) : piece.data();
    const std::size_t asked = room > 0 ? room : piece.size() / static_cast<std::size_t>(channels);
    // The decoder is told the buffer's size in shorts but returns frames per channel. For stereo,
    // 4096 frames are asked for as 8192 shorts, and 1000 frames returned fill 4000 bytes.
    const int got =
        stb_vorbis_get_samples_short_interleaved(stream, channels, into, static_cast<int>(asked) * channels);
    if (got <= 0) break;
    if (room == 0) {
      const auto* first = reinterpret_cast<const std::uint8_t*>(piece.data());
      samples.insert(samples.end(), first, first + static_cast<std::size_t>(got) * frameBytes);
    }
    frames += static_cast<std::size_t>(got);
    // The check before decoding could not catch a stream that tells no length, so the limit is
    // applied again as the frames come in.
    if (static_cast<long long>(frames) > kLongestDecodedFrames) {
      error = "longer than any sound of the game";
      return nullptr;
    }
  }
  if (frames == 0) {
    error = "no samples";
    return nullptr;
  }
  samples.resize(frames * frameBytes);
  clip->frames_ = frames;
  return clip;
}

// Changes the mutable members of a const clip without a lock, so the first call must not race with
// another use of the same clip. WAV clips and clips already decoded return at once, and a streamed
// clip gives its empty buffer.
const std::vector<std::uint8_t>& AudioClip::samples() const {
  if (streamed_ || !encoded_) return samples_;
  // Exactly the frames the stream told, so the clip's length stays what it was
  // before it was heard; a stream broken partway ends in silence.
  AudioStream stream(*this);
  samples_.assign(frames_ * static_cast<std::size_t>(channels_) * sizeof(std::int16_t), 0);
  stream.Fill(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(samples_.data()),
                                      frames_ * static_cast<std::size_t>(channels_)),
              false);
  // Dropped only after the samples are filled. The null pointer is also what tells later calls
  // that the decoding is done.
  encoded_.reset();
  return samples_;
}

// Walks the chunks after the 12-byte RIFF header, skipping the kinds it does not know, and
// finishes at the first data chunk. The format chunk must come before it, since the samples cannot
// be cut into frames without it.
std::shared_ptr<const AudioClip> AudioClip::ParseWav(std::string name, const std::vector<std::uint8_t>& bytes,
                                                     std::string& error) {
  if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
    error = "not a RIFF WAVE file";
    return nullptr;
  }
  std::optional<Format> format;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = ReadU32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees that body is within the file, so this subtraction cannot wrap,
    // whereas body + size could where size_t has 32 bits.
    if (size > bytes.size() - body) {
      error = "chunk runs past the end of the file (truncated)";
      return nullptr;
    }
    if (HasTag(bytes, at, "fmt ")) {
      format = ReadFormat(bytes, body, size, error);
      if (!format) return nullptr;
    } else if (HasTag(bytes, at, "data")) {
      if (!format) {
        error = "data chunk before the format chunk";
        return nullptr;
      }
      const std::size_t block = static_cast<std::size_t>(format->channels * format->bits / 8);
      if (size < block) {
        error = "no samples";
        return nullptr;
      }
      auto clip = std::make_shared<AudioClip>();
      clip->name_ = std::move(name);
      clip->channels_ = format->channels;
      clip->sampleRate_ = format->rate;
      clip->bitsPerSample_ = format->bits;
      // Drops an incomplete last frame: with blocks of 4 bytes, a chunk of 10 keeps 8 bytes, which
      // are 2 frames.
      clip->samples_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                            bytes.begin() + static_cast<std::ptrdiff_t>(body + size - size % block));
      clip->frames_ = clip->samples_.size() / block;
      return clip;
    }
    // RIFF pads chunks to an even length without counting the pad byte, so a chunk of 5 bytes
    // moves on by 6.
    at = body + size + size % 2;
  }
  error = format ? "no data chunk" : "no format chunk";
  return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  if (code || size > kLargestFile) {
    log::Warning("Audio: cannot load " + file.string() + ": " + (code ? code.message() : "file too large"));
    return nullptr;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    log::Warning("Audio: cannot read " + file.string());
    return nullptr;
  }
  std::string error;
  auto clip = Parse(file.stem().string(), bytes, error);
  if (!clip) log::Warning("Audio: refused " + file.string() + ": " + error);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Find(std::string_view name) {
  // Every scene asks for the same clips again; a minute of music is worth decoding once.
  static std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> decoded;
  // The desktop parses the clips beside the window's opening, before any scene asks.
  static std::mutex guard;
  // Held through the decoding as well, so a second thread asking for the same clip waits for it
  // and then finds it in the map.
  const std::lock_guard lock(guard);
  const std::filesystem::path folder = Storage::Paths().assetsFolder / "sounds";
  for (const char* extension : {".ogg", ".wav"}) {
    const std::filesystem::path file = folder / (std::string(name) + extension);
    if (const auto found = decoded.find(file); found != decoded.end()) return found->second;
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) continue;
    auto clip = Load(file);
    // Only clips that parsed are kept, and they stay for the rest of the run. A refused file is
    // read and logged again at the next request.
    if (clip) decoded.emplace(file, clip);
    return clip;
  }
  log::Warning("Audio: no sound named \"" + std::string(name) + "\" in " + folder.string());
  return nullptr;
}

}  // namespace platform
