#pragma once
// Plays nothing and remembers what it was asked to play: the backend of servers, CI and tests.
#include "platform/audio/audio_backend.h"

#include <vector>

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  struct Played {
    AudioClipId clip;
    float volume;
    bool music;
  };

  bool audible() const override { return false; }
  AudioClipId LoadWav(std::span<const std::uint8_t> wavBytes) override;
  void PlayOneShot(AudioClipId clip, float volume) override { played_.push_back({clip, volume, false}); }
  void PlayMusic(AudioClipId clip, float volume) override;
  void SetMusicVolume(float volume) override { musicVolume_ = volume; }
  void StopMusic() override { music_ = 0; }
  void StopAll() override { music_ = 0; }

  const std::vector<Played>& played() const { return played_; }
  AudioClipId music() const { return music_; }
  float musicVolume() const { return musicVolume_; }

 private:
  int clips_ = 0;
  std::vector<Played> played_;
  AudioClipId music_ = 0;
  float musicVolume_ = 1;
};

}  // namespace engine
