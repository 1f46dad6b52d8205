#include "game/audio/audio_clips_holder.h"

#include "platform/engine/log.h"

namespace boltbox {

void AudioClipsHolder::Start() {
  for (const auto& clip : soundList) {
    if (!clip) continue;
    if (!audioPool.emplace(clip->name, clip).second) engine::LogError("sound clip listed twice: " + clip->name);
  }
}

const AudioClip* AudioClipsHolder::TryGetAudioClip(std::string_view name) const {
  const auto it = audioPool.find(name);
  return it == audioPool.end() ? nullptr : it->second.get();
}

}  // namespace boltbox
