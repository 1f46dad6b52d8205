#pragma once
// Sound through SDL_mixer: effects on any free channel, music looping on a channel of its own.
#include "platform/audio/audio_backend.h"

#include <memory>
#include <string>

namespace engine {

struct AudioOptions {
  // Empty: SDL's choice of device (the SDL_AUDIODRIVER variable still applies).
  std::string driver;
  // Without a device, try SDL's dummy driver (sound is mixed and thrown away) before going silent.
  bool dummyFallback = true;
};

class SdlMixerAudioBackend : public AudioBackend {
 public:
  // Null (reason logged) when the driver cannot be opened.
  static std::unique_ptr<SdlMixerAudioBackend> Open(const std::string& driver);
  ~SdlMixerAudioBackend() override;

  bool audible() const override { return true; }
  AudioClipId LoadWav(std::span<const std::uint8_t> wavBytes) override;
  void PlayOneShot(AudioClipId clip, float volume) override;
  void PlayMusic(AudioClipId clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  void StopAll() override;

 private:
  struct Impl;
  explicit SdlMixerAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The best backend there is: the device, else the dummy driver, else silence. Says which in the log.
std::unique_ptr<AudioBackend> OpenAudio(const AudioOptions& options = {});

}  // namespace engine
