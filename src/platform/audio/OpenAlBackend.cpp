#include "platform/audio/OpenAlBackend.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <cstdlib>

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

class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<OpenAlBackend::Device> device) : device_(std::move(device)) {
    alGenSources(1, &source_);
  }
  OpenAlVoice(const OpenAlVoice&) = delete;
  OpenAlVoice& operator=(const OpenAlVoice&) = delete;
  ~OpenAlVoice() override {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    ReleaseBuffer();
  }

  void Play(const AudioClip& clip, double offset) override {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    ReleaseBuffer();
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, FormatOf(clip), clip.samples().data(), static_cast<ALsizei>(clip.samples().size()),
                 clip.sampleRate());
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(source_);
  }
  void Pause() override { alSourcePause(source_); }
  void Resume() override { alSourcePlay(source_); }
  void Stop() override { alSourceStop(source_); }
  void Apply(float volume, float pitch, bool loop) override {
    alSourcef(source_, AL_GAIN, volume);
    alSourcef(source_, AL_PITCH, pitch);
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }

 private:
  void ReleaseBuffer() {
    if (buffer_ != 0) alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
  }

  std::shared_ptr<OpenAlBackend::Device> device_;
  ALuint source_ = 0;
  ALuint buffer_ = 0;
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
