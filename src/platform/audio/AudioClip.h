#pragma once
// A sound: a PCM WAV file (8 or 16 bit, mono or stereo, any rate) or an Ogg
// Vorbis file, decoded once into 16-bit samples. A Vorbis clip keeps its
// compressed bytes until it is first played, so the dozens of effects a scene
// names cost memory only once they are heard; one longer than kStreamedFrom
// (the music) is never decoded whole: an AudioStream decodes it as it plays.
// Clips are shared: many sources may play one clip, on the game's thread.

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
  // Safe from any thread, unlike the first samples() of the clip it gives.
  static std::shared_ptr<const AudioClip> Find(std::string_view name);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int bitsPerSample() const { return bitsPerSample_; }
  // Decoded on the first call; empty for a streamed clip.
  const std::vector<std::uint8_t>& samples() const;
  std::size_t frames() const { return frames_; }
  bool streamed() const { return streamed_; }
  // A Vorbis clip's bytes while they are not decoded (always, for a streamed one); else nullptr.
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
  std::size_t frames_ = 0;
  bool streamed_ = false;
  // Filled from encoded_ by the first samples(), which then lets go of it.
  mutable std::vector<std::uint8_t> samples_;
  mutable std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
};

}  // namespace platform
