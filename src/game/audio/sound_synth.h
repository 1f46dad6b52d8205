#pragma once
// The game's sounds, synthesized in code from a few notes and noise bursts: no audio files to
// ship, and the same bytes on every run.
#include "game/audio/audio_clips_holder.h"

#include <memory>
#include <string_view>
#include <vector>

namespace boltbox {

inline constexpr int kSynthSampleRate = 22050;

// The clip for one sound name of ConstNameSound; a clip without samples for any other name.
AudioClip SynthesizeSound(std::string_view name);

// Every sound of ConstNameSound, in its order: the clip list of the game's clip holder.
std::vector<std::shared_ptr<const AudioClip>> SynthesizeSoundList();

}  // namespace boltbox
