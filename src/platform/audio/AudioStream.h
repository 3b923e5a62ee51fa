#pragma once
// A streamed clip decoded as it plays: the music is held as its compressed
// bytes and unpacked a piece at a time into the sound device's queue, instead
// of lying decoded whole in memory (and again in the device's copy of it).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct stb_vorbis;

namespace platform {

class AudioClip;

class AudioStream {
 public:
  // From the clip's first frame; the clip must be streamed.
  explicit AudioStream(const AudioClip& clip);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int channels() const { return channels_; }
  // Fills `into` with the next interleaved frames (whole frames only) and
  // gives how many it wrote; fewer than asked only where the clip ends. A
  // looping stream goes on from the clip's first frame, so a loop is sample
  // for sample the clip played again, without a gap.
  std::size_t Fill(std::span<std::int16_t> into, bool loop);
  // Goes to a frame counted from the clip's start; false when the stream cannot.
  bool Seek(std::size_t frame);

 private:
  std::size_t Read(std::span<std::int16_t> into);

  // Shared with the clip, so the stream may outlive a clip swapped under it.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  stb_vorbis* decoder_ = nullptr;
  int channels_ = 1;
};

}  // namespace platform
