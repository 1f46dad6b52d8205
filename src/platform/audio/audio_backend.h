#pragma once
// Sound output: clips loaded from memory (WAV bytes, or 16-bit PCM that the game synthesises),
// one-shot effects at a volume, one looping music track.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

using AudioClipId = int;  // 0 is no clip

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Whether sound reaches a device (false for the silent backend).
  virtual bool audible() const = 0;
  // 0 (and an error logged) when the bytes are not a WAV file the backend can read.
  virtual AudioClipId LoadWav(std::span<const std::uint8_t> wavBytes) = 0;
  // Volumes run 0..1.
  virtual void PlayOneShot(AudioClipId clip, float volume) = 0;
  virtual void PlayMusic(AudioClipId clip, float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
  virtual void StopAll() = 0;
  // For the process's last moments, once everything is saved: silence at once, and leave the
  // device to close with the process instead of waiting for it to drain.
  virtual void EndWithProcess() {}
};

// Mono 16-bit PCM as a WAV file in memory.
std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace engine
