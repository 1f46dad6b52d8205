#include "game/audio/sound_synth.h"

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_synth_sounds.h"
#include "platform/engine/side_work.h"

#include <utility>

namespace boltbox {

namespace {

using Maker = synth::Pcm (*)();
using N = ConstNameSound;

constexpr std::pair<std::string_view, Maker> kMakers[] = {
    {N::bg_home, synth::MusicHome},
    {N::bg_gameplay, synth::MusicGameplay},
    {N::level_lose, synth::LevelLose},
    {N::level_win, synth::LevelWin},
    {N::click_button, synth::ClickButton},
    {N::coin, synth::Coin},
    {N::screw_out, synth::ScrewOut},
    {N::screw_in, synth::ScrewIn},
    {N::glass_break, synth::GlassBreak},
    {N::reward_collect, synth::RewardCollect},
    {N::new_feature, synth::NewFeature},
    {N::new_ice, synth::NewIce},
    {N::new_chain, synth::NewChain},
    {N::door_open, synth::DoorOpen},
    {N::door_close, synth::DoorClose},
    {N::chain_break, synth::ChainBreak},
    {N::ice_break, synth::IceBreak},
    {N::impact_glass, synth::ImpactGlass},
    {N::close_box, synth::CloseBox},
};

}  // namespace

AudioClip SynthesizeSound(std::string_view name) {
  AudioClip clip{std::string(name), kSynthSampleRate, {}};
  for (const auto& [soundName, make] : kMakers) {
    if (soundName != name) continue;
    clip.samples = make();
    break;
  }
  return clip;
}

std::vector<std::shared_ptr<const AudioClip>> SynthesizeSoundList() {
  // Each clip is a pure function of its name, so they are made side by side (the music loops take
  // most of the time) and the list is the same as one made in turn.
  std::vector<std::future<AudioClip>> pending;
  pending.reserve(ConstNameSound::all.size());
  for (std::string_view name : ConstNameSound::all)
    pending.push_back(engine::StartBeside(engine::kSideThreads, [name] { return SynthesizeSound(name); }));
  std::vector<std::shared_ptr<const AudioClip>> list;
  list.reserve(pending.size());
  for (std::future<AudioClip>& clip : pending) list.push_back(std::make_shared<const AudioClip>(clip.get()));
  return list;
}

}  // namespace boltbox
