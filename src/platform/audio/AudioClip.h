#pragma once
// A sound: a PCM WAV file (8 or 16 bit, mono or stereo, any rate) or an Ogg
// Vorbis file, decoded once into 16-bit samples. A Vorbis clip longer than
// kStreamedFrom (the music) is streamed instead: it keeps its compressed bytes
// and an AudioStream decodes it as it plays. Clips are shared: many sources may
// play one clip.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip {
 public:
  // Reads a WAV or Ogg Vorbis file; a file that is not one we can play gives nullptr and a log line saying why.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);
  // Parses WAV or Ogg Vorbis bytes (told apart by their first bytes); on refusal returns nullptr and sets `error`.
  static std::shared_ptr<const AudioClip> Parse(std::string name, const std::vector<std::uint8_t>& bytes,
                                                std::string& error);
  // A clip of assets/sounds by name without extension: sounds/NAME.ogg, else sounds/NAME.wav.
  // Each file is decoded once per run; later calls share the clip. nullptr (with a log line) when neither plays.
  static std::shared_ptr<const AudioClip> Find(std::string_view name);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int bitsPerSample() const { return bitsPerSample_; }
  // Empty for a streamed clip.
  const std::vector<std::uint8_t>& samples() const { return samples_; }
  std::size_t frames() const {
    return streamed() ? streamedFrames_ : samples_.size() / static_cast<std::size_t>(channels_ * bitsPerSample_ / 8);
  }
  bool streamed() const { return encoded_ != nullptr; }
  // A streamed clip's Ogg Vorbis bytes; nullptr for a decoded one.
  const std::shared_ptr<const std::vector<std::uint8_t>>& encoded() const { return encoded_; }

  // Seconds from which a Vorbis clip is streamed rather than decoded whole.
  static constexpr double kStreamedFrom = 12.0;
  double length() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  static std::shared_ptr<const AudioClip> ParseWav(std::string name, const std::vector<std::uint8_t>& bytes,
                                                   std::string& error);
  static std::shared_ptr<const AudioClip> ParseVorbis(std::string name, const std::vector<std::uint8_t>& bytes,
                                                      std::string& error);

  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 1;
  int bitsPerSample_ = 16;
  std::vector<std::uint8_t> samples_;
  std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
  std::size_t streamedFrames_ = 0;
};

}  // namespace platform
