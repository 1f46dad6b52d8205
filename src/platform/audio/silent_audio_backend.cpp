#include "platform/audio/silent_audio_backend.h"

#include "platform/engine/log.h"

#include <cstring>

namespace engine {

AudioClipId SilentAudioBackend::LoadWav(std::span<const std::uint8_t> wavBytes) {
  // The same acceptance as a real device, so a bad clip fails in CI too.
  if (wavBytes.size() < 12 || std::memcmp(wavBytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(wavBytes.data() + 8, "WAVE", 4) != 0) {
    LogError("audio clip refused: not a WAV file");
    return 0;
  }
  return ++clips_;
}

void SilentAudioBackend::PlayMusic(AudioClipId clip, float volume) {
  music_ = clip;
  musicVolume_ = volume;
  played_.push_back({clip, volume, true});
}

}  // namespace engine
