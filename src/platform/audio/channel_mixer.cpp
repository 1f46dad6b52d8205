/*
 * Voices point at stored clips and carry a read position and gain; Mix moves those positions on as
 * it fills each buffer. A null clip pointer marks a voice as free, so stopping one just clears it.
 */
#include "platform/audio/channel_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Volume in 256ths: 0.5 becomes 128, and Mix divides the 256 out after summing.
int ChannelMixer::Gain(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 256)); }

const std::vector<std::int16_t>* ChannelMixer::Clip(AudioClipId id) const {
  return id >= 1 && id <= static_cast<int>(clips_.size()) ? &clips_[static_cast<std::size_t>(id - 1)] : nullptr;
}

AudioClipId ChannelMixer::Add(std::vector<std::int16_t> samples) {
  // An empty clip set looping would never advance, and Mix's while loop would not end.
  if (samples.empty()) return 0;
  clips_.push_back(std::move(samples));
  return static_cast<AudioClipId>(clips_.size());
}

void ChannelMixer::PlayOneShot(AudioClipId clip, float volume) {
  const auto* samples = Clip(clip);
  if (!samples) return;
  for (int i = kMusic + 1; i < kVoices; ++i) {
    if (voices_[i].clip) continue;
    voices_[i] = {samples, 0, Gain(volume), false};
    return;
  }
}

void ChannelMixer::PlayMusic(AudioClipId clip, float volume) {
  const auto* samples = Clip(clip);
  if (!samples) return;
  voices_[kMusic] = {samples, 0, Gain(volume), true};
}

void ChannelMixer::StopAll() {
  for (Voice& voice : voices_) voice.clip = nullptr;
}

int ChannelMixer::playing() const {
  return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return v.clip; }));
}

void ChannelMixer::Mix(std::span<std::int16_t> out) {
  sum_.assign(out.size(), 0);
  for (Voice& voice : voices_) {
    std::size_t written = 0;
    while (voice.clip && written < out.size()) {
      const std::vector<std::int16_t>& clip = *voice.clip;
      const std::size_t n = std::min(out.size() - written, clip.size() - voice.at);
      // Sixteen full-scale voices at gain 256 reach 2^27, which fits the 32-bit sum.
      for (std::size_t i = 0; i < n; ++i) sum_[written + i] += clip[voice.at + i] * voice.gain;
      written += n;
      voice.at += n;
      if (voice.at < clip.size()) break;
      // The clip ended: music refills the rest of this same buffer from its start, without a gap,
      // while an effect frees its voice.
      voice.at = 0;
      if (!voice.loops) voice.clip = nullptr;
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(sum_[i] / 256, -32768, 32767));
}

}  // namespace engine
