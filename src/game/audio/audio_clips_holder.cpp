/*
 * Looks a clip up in the pool built from soundList, then among clips already made, and last in the
 * on-demand list, where it collects pending work or makes the clip at once.
 */
#include "game/audio/audio_clips_holder.h"

#include "platform/engine/log.h"

#include <algorithm>

namespace boltbox {

void AudioClipsHolder::Start() {
  for (const auto& clip : soundList) {
    if (!clip) continue;
    if (!audioPool.emplace(clip->name, clip).second) engine::LogError("sound clip listed twice: " + clip->name);
  }
}

void AudioClipsHolder::MakeOnDemand(std::vector<std::string_view> names, ClipMaker make) {
  onDemand_ = std::move(names);
  make_ = std::move(make);
}

void AudioClipsHolder::MakePendingClips() {
  for (std::string_view name : onDemand_) {
    if (made_.contains(name) || making_.contains(name)) continue;
    // The task holds its own copy of the maker, so it never reads the holder.
    making_.emplace(name, engine::StartBeside(threads, [make = make_, name] { return make(name); }).share());
  }
}

const AudioClip* AudioClipsHolder::TryGetAudioClip(std::string_view name) {
  if (const auto it = audioPool.find(name); it != audioPool.end()) return it->second.get();
  if (const auto it = made_.find(name); it != made_.end()) return it->second.get();
  const auto listed = std::find(onDemand_.begin(), onDemand_.end(), name);
  if (listed == onDemand_.end()) return nullptr;
  const auto pending = making_.find(*listed);
  // Waits if the pending clip is unfinished; get() returns a reference into the shared result, so
  // the clip is copied before the entry is erased.
  auto clip = std::make_shared<const AudioClip>(pending != making_.end() ? pending->second.get() : make_(*listed));
  if (pending != making_.end()) making_.erase(pending);
  return made_.emplace(*listed, std::move(clip)).first->second.get();
}

}  // namespace boltbox
