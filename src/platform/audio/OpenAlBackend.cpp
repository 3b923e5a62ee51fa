#include "platform/audio/OpenAlBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {

struct OpenAlBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;

  ~Device() {
    alcMakeContextCurrent(nullptr);
    if (context != nullptr) alcDestroyContext(context);
    if (device != nullptr) alcCloseDevice(device);
  }
};

namespace {

ALenum FormatOf(const AudioClip& clip) {
  if (clip.channels() == 1) return clip.bitsPerSample() == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return clip.bitsPerSample() == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// A streamed clip plays from a few buffers in turn, each refilled as soon as
// the device has played it: this much sound is queued ahead of the device, so
// a slow frame or a scene load does not run it dry.
constexpr int kQueuedBuffers = 4;
constexpr double kBufferSeconds = 0.5;

class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<OpenAlBackend::Device> device) : device_(std::move(device)) {
    alGenSources(1, &source_);
  }
  OpenAlVoice(const OpenAlVoice&) = delete;
  OpenAlVoice& operator=(const OpenAlVoice&) = delete;
  ~OpenAlVoice() override {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    ReleaseBuffer();
    if (queue_[0] != 0) alDeleteBuffers(kQueuedBuffers, queue_);
  }

  void Play(const AudioClip& clip, double offset) override {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    ReleaseBuffer();
    stream_.reset();
    paused_ = false;
    if (clip.streamed()) {
      PlayStreamed(clip, offset);
      return;
    }
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, FormatOf(clip), clip.samples().data(), static_cast<ALsizei>(clip.samples().size()),
                 clip.sampleRate());
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(source_);
  }
  void Pause() override {
    paused_ = true;
    alSourcePause(source_);
  }
  void Resume() override {
    paused_ = false;
    // A stream the device ran dry of stopped by itself; it goes on from fresh buffers, not from the played ones.
    if (stream_) Refill();
    alSourcePlay(source_);
  }
  void Stop() override {
    alSourceStop(source_);
    stream_.reset();
  }
  void Apply(float volume, float pitch, bool loop) override {
    loop_ = loop;
    alSourcef(source_, AL_GAIN, volume);
    alSourcef(source_, AL_PITCH, pitch);
    // A stream loops in its decoder; the device plays its queue straight.
    alSourcei(source_, AL_LOOPING, loop && !stream_ ? AL_TRUE : AL_FALSE);
  }
  void Pump() override {
    if (!stream_ || paused_) return;
    Refill();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (state != AL_PLAYING && queued > 0) alSourcePlay(source_);
  }

 private:
  void PlayStreamed(const AudioClip& clip, double offset) {
    stream_ = std::make_unique<AudioStream>(clip);
    format_ = clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    rate_ = clip.sampleRate();
    piece_.assign(static_cast<std::size_t>(kBufferSeconds * rate_) * static_cast<std::size_t>(clip.channels()), 0);
    if (offset > 0) stream_->Seek(static_cast<std::size_t>(offset * rate_));
    if (queue_[0] == 0) alGenBuffers(kQueuedBuffers, queue_);
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    for (ALuint buffer : queue_)
      if (!Queue(buffer)) break;
    alSourcePlay(source_);
  }
  // Gives the device back every buffer it has played, filled with what comes next.
  void Refill() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source_, 1, &buffer);
      Queue(buffer);
    }
  }
  // Whether the stream had frames left for it.
  bool Queue(ALuint buffer) {
    const std::size_t frames = stream_->Fill(piece_, loop_);
    if (frames == 0) return false;
    alBufferData(buffer, format_, piece_.data(),
                 static_cast<ALsizei>(frames * static_cast<std::size_t>(stream_->channels()) * sizeof(std::int16_t)),
                 rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    return true;
  }
  void ReleaseBuffer() {
    if (buffer_ != 0) alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
  }

  std::shared_ptr<OpenAlBackend::Device> device_;
  ALuint source_ = 0;
  ALuint buffer_ = 0;
  ALuint queue_[kQueuedBuffers] = {};
  std::unique_ptr<AudioStream> stream_;
  std::vector<std::int16_t> piece_;
  ALenum format_ = AL_FORMAT_MONO16;
  ALsizei rate_ = 1;
  bool loop_ = false;
  bool paused_ = false;
};

// alsa-lib reports to stderr through a handler of this shape.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// A machine without a sound card makes the sound libraries print a dozen lines
// of their own on the way to "no device". The player is told once, by us, so
// theirs are turned off: OpenAL's through its documented log level (unless
// the player set one), alsa-lib's through its error handler, reached in the
// copy of the library that OpenAL itself will load.
void QuietenSoundLibraries() {
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL is the page's own, with no library to load and nothing printed.
  return;
#endif
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
  QuietenSoundLibraries();
  auto device = std::make_shared<Device>();
  device->device = alcOpenDevice(nullptr);
  if (device->device == nullptr) {
    error = "no sound device";
    return nullptr;
  }
  device->context = alcCreateContext(device->device, nullptr);
  if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
    error = "cannot create a sound context";
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

std::unique_ptr<AudioVoice> OpenAlBackend::CreateVoice() { return std::make_unique<OpenAlVoice>(device_); }

}  // namespace platform
