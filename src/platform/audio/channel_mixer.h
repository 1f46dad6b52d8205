#pragma once
// The game's mixer: a few voices of 16-bit PCM in the output's own format, summed into each buffer
// the device asks for. One voice is the music's and loops; effects take the first free one of the
// rest, and an effect with no free voice is not played. No locking: the owner keeps the device's
// thread out while it changes anything.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class ChannelMixer {
 public:
  static constexpr int kVoices = 16;  // the music's and fifteen effects'

  // The clip's samples, interleaved as the output's are; 0 for an empty clip.
  AudioClipId Add(std::vector<std::int16_t> samples);
  void PlayOneShot(AudioClipId clip, float volume);
  void PlayMusic(AudioClipId clip, float volume);
  void SetMusicVolume(float volume) { voices_[kMusic].gain = Gain(volume); }
  void StopMusic() { voices_[kMusic].clip = nullptr; }
  void StopAll();
  // Overwrites `out` with every playing voice at its volume, clipped to 16 bits.
  void Mix(std::span<std::int16_t> out);
  int playing() const;

 private:
  static constexpr int kMusic = 0;
  struct Voice {
    const std::vector<std::int16_t>* clip = nullptr;
    std::size_t at = 0;
    int gain = 0;  // 0..256
    bool loops = false;
  };
  static int Gain(float volume);
  const std::vector<std::int16_t>* Clip(AudioClipId id) const;

  std::deque<std::vector<std::int16_t>> clips_;  // id - 1; a deque, so a voice's clip never moves
  Voice voices_[kVoices];
  std::vector<std::int32_t> sum_;
};

}  // namespace engine
