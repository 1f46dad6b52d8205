#pragma once
// Sound through SDL's own audio device, mixed by the game (`ChannelMixer`): effects on any free
// voice, music looping on a voice of its own.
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

class SdlAudioBackend : public AudioBackend {
 public:
  // Null (reason logged) when the driver cannot be opened.
  static std::unique_ptr<SdlAudioBackend> Open(const std::string& driver);
  ~SdlAudioBackend() override;

  bool audible() const override { return true; }
  AudioClipId LoadWav(std::span<const std::uint8_t> wavBytes) override;
  void PlayOneShot(AudioClipId clip, float volume) override;
  void PlayMusic(AudioClipId clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  void StopAll() override;
  // Closing the device waits for SDL's audio thread to play out two more buffers (23 ms); after
  // this the thread only writes silence until the process ends, and the device is not closed.
  void EndWithProcess() override;

 private:
  struct Impl;
  explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The best backend there is: the device, else the dummy driver, else silence. Says which in the log.
std::unique_ptr<AudioBackend> OpenAudio(const AudioOptions& options = {});

}  // namespace engine
