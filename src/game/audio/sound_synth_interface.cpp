// The sounds of buttons, rewards and the end of a level: bell-like notes on a major scale.
#include "game/audio/sound_synth.h"
#include "game/audio/sound_synth_sounds.h"
#include "game/audio/sound_synth_voice.h"

namespace boltbox::synth {

namespace {

constexpr int kRate = kSynthSampleRate;
constexpr float kPeak = 0.8f;

struct Step {
  float at;
  int midi;
  float gain;
};

void Phrase(Track& track, std::initializer_list<Step> steps, float length, const Timbre& timbre) {
  for (const Step& s : steps) track.Note(s.at, length, MidiToHz(s.midi), s.gain, timbre);
}

}  // namespace

Pcm ClickButton() {
  // A soft, short pop.
  Track track(0.08f, kRate);
  track.Glide(0.0f, 0.05f, 1500, 900, 0.8f);
  track.Noise(0.0f, 0.01f, 0.5f, 300, 2000, 7000, 101);
  return track.ToPcm(kPeak);
}

Pcm Coin() {
  // The classic two-note coin: B5 then E6.
  Track track(0.4f, kRate);
  Phrase(track, {{0.0f, 83, 0.8f}, {0.07f, 88, 1.0f}}, 0.33f, BellTimbre(9));
  return track.ToPcm(kPeak);
}

Pcm RewardCollect() {
  // A quick rising arpeggio over a shimmer of high notes.
  Track track(0.9f, kRate);
  Phrase(track, {{0.0f, 72, 0.7f}, {0.07f, 76, 0.7f}, {0.14f, 79, 0.75f}, {0.21f, 84, 0.9f}}, 0.6f, BellTimbre(5));
  Phrase(track, {{0.3f, 91, 0.25f}, {0.36f, 88, 0.22f}, {0.42f, 96, 0.2f}, {0.5f, 91, 0.18f}}, 0.4f, BellTimbre(8));
  return track.ToPcm(kPeak);
}

Pcm NewFeature() {
  // Two bright chords, a fourth apart: something new has arrived.
  Track track(1.0f, kRate);
  Phrase(track, {{0.0f, 67, 0.5f}, {0.0f, 72, 0.5f}, {0.0f, 76, 0.5f}}, 0.3f, BellTimbre(5));
  Phrase(track, {{0.22f, 72, 0.55f}, {0.22f, 77, 0.55f}, {0.22f, 81, 0.6f}}, 0.75f, BellTimbre(3.5f));
  return track.ToPcm(kPeak);
}

Pcm NewIce() {
  // High, glassy notes falling like frost, with a cold hiss.
  Track track(0.9f, kRate);
  Phrase(track, {{0.0f, 100, 0.4f}, {0.08f, 96, 0.45f}, {0.16f, 93, 0.5f}, {0.24f, 88, 0.6f}}, 0.6f, BellTimbre(5));
  track.Noise(0.0f, 0.5f, 0.5f, 6, 5000, 10000, 111);
  return track.ToPcm(kPeak);
}

Pcm NewChain() {
  // A rattle of links settling into a low metallic chord.
  Track track(0.9f, kRate);
  const Timbre metal{{{1, 1, 0}, {1.47f, 0.5f, 5}, {2.09f, 0.35f, 9}}, 0.001f, 7, 0.04f};
  const float links[] = {0.0f, 0.05f, 0.1f, 0.15f};
  for (int i = 0; i < 4; ++i) {
    track.Noise(links[i], 0.03f, 0.6f, 90, 2000, 8000, 121u + static_cast<std::uint32_t>(i));
    track.Note(links[i], 0.25f, 900.0f + 90.0f * static_cast<float>(i % 2), 0.3f, metal);
  }
  Phrase(track, {{0.22f, 55, 0.5f}, {0.22f, 62, 0.4f}, {0.22f, 67, 0.35f}}, 0.65f, SoftTimbre(0.01f, 4));
  return track.ToPcm(kPeak);
}

Pcm LevelWin() {
  // A little fanfare: C-E-G up to a held C major chord.
  Track track(1.5f, kRate);
  Phrase(track, {{0.0f, 72, 0.7f}, {0.12f, 76, 0.7f}, {0.24f, 79, 0.75f}}, 0.3f, BellTimbre(6));
  Phrase(track, {{0.4f, 84, 0.8f}, {0.4f, 79, 0.5f}, {0.4f, 76, 0.5f}, {0.4f, 72, 0.45f}}, 1.05f, BellTimbre(2.2f));
  Phrase(track, {{0.4f, 48, 0.6f}}, 1.05f, SoftTimbre(0.02f, 2));
  return track.ToPcm(kPeak);
}

Pcm LevelLose() {
  // Four soft notes sliding down by semitones, the last one held.
  Track track(1.3f, kRate);
  const Timbre soft = SoftTimbre(0.01f, 3);
  Phrase(track, {{0.0f, 67, 0.7f}, {0.22f, 66, 0.7f}, {0.44f, 65, 0.7f}}, 0.24f, soft);
  Phrase(track, {{0.66f, 64, 0.8f}, {0.66f, 52, 0.4f}}, 0.64f, soft);
  return track.ToPcm(kPeak);
}

}  // namespace boltbox::synth
