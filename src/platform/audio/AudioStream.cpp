/*
 * Decodes a clip's Ogg Vorbis bytes on demand into interleaved 16-bit samples. Fill takes what the
 * decoder has left through Read and, for a loop, seeks back to the start and reads on until the
 * span is full. Counts are in frames, one sample for each channel. Without a decoder Read gives 0
 * and Seek gives false, so Fill ends at once.
 */
#include "platform/audio/AudioStream.h"

#include "platform/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <climits>

namespace platform {

AudioStream::AudioStream(const AudioClip& clip) : bytes_(clip.encoded()), channels_(clip.channels()) {
  if (!bytes_ || bytes_->empty() || bytes_->size() > static_cast<std::size_t>(INT_MAX)) return;
  int failure = 0;
  // The decoder reads straight from this memory and makes no copy, so bytes_ has to live until the
  // destructor has closed it.
  decoder_ = stb_vorbis_open_memory(bytes_->data(), static_cast<int>(bytes_->size()), &failure, nullptr);
}

AudioStream::~AudioStream() {
  if (decoder_ != nullptr) stb_vorbis_close(decoder_);
}

std::size_t AudioStream::Read(std::span<std::int16_t> into) {
  if (decoder_ == nullptr) return 0;
  const std::size_t channels = static_cast<std::size_t>(channels_);
  const std::size_t wanted = into.size() / channels;
  std::size_t frames = 0;
  while (frames < wanted) {
    // The decoder counts samples over all channels in an int, so a request is capped in frames:
    // for stereo at 1073741823.
    const std::size_t asked = std::min<std::size_t>(wanted - frames, static_cast<std::size_t>(INT_MAX) / channels);
    const int got = stb_vorbis_get_samples_short_interleaved(decoder_, channels_, into.data() + frames * channels,
                                                             static_cast<int>(asked * channels));
    if (got <= 0) break;
    frames += static_cast<std::size_t>(got);
  }
  return frames;
}

std::size_t AudioStream::Fill(std::span<std::int16_t> into, bool loop) {
  const std::size_t channels = static_cast<std::size_t>(channels_);
  const std::size_t wanted = into.size() / channels;
  std::size_t frames = Read(into);
  // A stream that gives nothing right after its start is broken: stop rather than spin.
  while (loop && frames < wanted) {
    if (!Seek(0)) break;
    // With 1000 frames wanted and 300 left in the clip, this reads the other 700 from its start; a
    // shorter clip goes round again.
    const std::size_t more = Read(into.subspan(frames * channels));
    if (more == 0) break;
    frames += more;
  }
  return frames;
}

bool AudioStream::Seek(std::size_t frame) {
  if (decoder_ == nullptr) return false;
  if (frame == 0) return stb_vorbis_seek_start(decoder_) != 0;
  if (frame > static_cast<std::size_t>(UINT_MAX)) return false;
  return stb_vorbis_seek(decoder_, static_cast<unsigned>(frame)) != 0;
}

}  // namespace platform
