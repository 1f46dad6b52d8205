#include "platform/audio/sdl_audio_backend.h"

#include "platform/audio/alsa_messages.h"
#include "platform/audio/channel_mixer.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/log.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

// The clips' own format (mono 16-bit at 22050 Hz), so a clip is used as it is loaded and SDL
// converts the mix for the card. 256 frames, 11.6 ms: effects start that soon after a tap, and
// closing the device waits for no more than about one such buffer.
constexpr int kRate = 22050;
constexpr int kChannels = 1;
constexpr int kFrames = 256;

// Samples of WAV bytes in the device's format; empty (reason in SDL's error) when they are not
// a WAV file SDL reads or cannot be converted.
std::vector<std::int16_t> DecodeWav(std::span<const std::uint8_t> wavBytes, const SDL_AudioSpec& device) {
  SDL_RWops* rw = SDL_RWFromConstMem(wavBytes.data(), static_cast<int>(wavBytes.size()));
  SDL_AudioSpec clip;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &clip, &data, &length)) return {};
  SDL_AudioCVT cvt;
  std::vector<std::int16_t> samples;
  const int built = SDL_BuildAudioCVT(&cvt, clip.format, clip.channels, clip.freq, device.format, device.channels, device.freq);
  if (built >= 0) {
    std::vector<Uint8> buffer(std::size_t(length) * std::size_t(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (built == 0 || SDL_ConvertAudio(&cvt) == 0) {
      const auto bytes = static_cast<std::size_t>(built == 0 ? cvt.len : cvt.len_cvt);
      samples.resize(bytes / sizeof(std::int16_t));
      std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    }
  }
  SDL_FreeWAV(data);
  return samples;
}

}  // namespace

struct SdlAudioBackend::Impl {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec format{};
  ChannelMixer mixer;
  bool endsWithProcess = false;

  // Runs on SDL's audio thread, with the device locked.
  static void Fill(void* self, Uint8* stream, int bytes) {
    static_cast<Impl*>(self)->mixer.Mix({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2});
  }

  ~Impl() {
    // Paused, SDL's thread never calls Fill again, so the mixer may go while the device stays.
    if (endsWithProcess) return;
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

// Holds SDL's audio thread out of the mixer while the game changes it.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlAudioBackend::~SdlAudioBackend() = default;

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& driver) {
  RouteAlsaMessagesToLog();
  if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  // Failures are debug lines: OpenAudio reports the outcome in one line with the reason.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogDebug(std::string("audio driver did not start: ") + SDL_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kFrames;
  want.callback = &Impl::Fill;
  want.userdata = impl.get();
  impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &impl->format, 0);
  if (impl->device == 0) {
    LogDebug(std::string("audio device did not open: ") + SDL_GetError());
    return nullptr;
  }
  SDL_PauseAudioDevice(impl->device, 0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

AudioClipId SdlAudioBackend::LoadWav(std::span<const std::uint8_t> wavBytes) {
  std::vector<std::int16_t> samples = DecodeWav(wavBytes, impl_->format);
  if (samples.empty()) {
    LogError(std::string("audio clip refused: ") + SDL_GetError());
    return 0;
  }
  DeviceLock lock(impl_->device);
  return impl_->mixer.Add(std::move(samples));
}

void SdlAudioBackend::PlayOneShot(AudioClipId clip, float volume) {
  DeviceLock lock(impl_->device);
  impl_->mixer.PlayOneShot(clip, volume);
}

void SdlAudioBackend::PlayMusic(AudioClipId clip, float volume) {
  DeviceLock lock(impl_->device);
  impl_->mixer.PlayMusic(clip, volume);
}

void SdlAudioBackend::SetMusicVolume(float volume) {
  DeviceLock lock(impl_->device);
  impl_->mixer.SetMusicVolume(volume);
}

void SdlAudioBackend::StopMusic() {
  DeviceLock lock(impl_->device);
  impl_->mixer.StopMusic();
}

void SdlAudioBackend::StopAll() {
  DeviceLock lock(impl_->device);
  impl_->mixer.StopAll();
}

void SdlAudioBackend::EndWithProcess() {
  SDL_PauseAudioDevice(impl_->device, 1);
  impl_->endsWithProcess = true;
}

std::unique_ptr<AudioBackend> OpenAudio(const AudioOptions& options) {
  if (auto device = SdlAudioBackend::Open(options.driver)) {
    LogInfo("audio: playing through " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return device;
  }
  const std::string reason = SDL_GetError();
  const std::string because = reason.empty() ? "" : " (" + reason + ")";
  if (options.dummyFallback) {
    if (auto dummy = SdlAudioBackend::Open("dummy")) {
      LogInfo("audio: no device, mixing into the dummy driver" + because);
      return dummy;
    }
  }
  LogInfo("audio: no device, sounds are silent" + because);
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
