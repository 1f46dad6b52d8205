// The two music loops: four chords with a bass, a pad and a bell melody, seamless when repeated.
#include "game/audio/sound_synth.h"
#include "game/audio/sound_synth_sounds.h"
#include "game/audio/sound_synth_voice.h"

#include <array>

namespace boltbox::synth {

namespace {

constexpr int kRate = kSynthSampleRate;
constexpr float kPeak = 0.6f;  // music sits under the effects

struct Song {
  float bpm;
  std::array<std::array<int, 3>, 4> chords;  // one per bar of four beats
  std::array<int, 32> melody;                // eighth notes, 0 rests
  float melodyGain;
};

Pcm Render(const Song& song) {
  const float beat = 60.0f / song.bpm;
  const float bar = 4 * beat;
  Track track(4 * bar, kRate, true);
  const Timbre pad = SoftTimbre(0.4f * beat, 0.25f);
  const Timbre bass = SoftTimbre(0.02f, 1.6f);
  const Timbre bell = BellTimbre(3.5f);
  for (int b = 0; b < 4; ++b) {
    const float start = static_cast<float>(b) * bar;
    for (int note : song.chords[static_cast<std::size_t>(b)]) track.Note(start, bar, MidiToHz(note), 0.16f, pad);
    const int root = song.chords[static_cast<std::size_t>(b)][0] - 12;
    track.Note(start, 2 * beat, MidiToHz(root), 0.45f, bass);
    track.Note(start + 2 * beat, 2 * beat, MidiToHz(root), 0.35f, bass);
  }
  for (std::size_t i = 0; i < song.melody.size(); ++i) {
    if (song.melody[i] == 0) continue;
    track.Note(static_cast<float>(i) * beat / 2, 1.5f * beat, MidiToHz(song.melody[i]), song.melodyGain, bell);
  }
  return track.ToPcm(kPeak);
}

}  // namespace

Pcm MusicHome() {
  // Unhurried: C, A minor, F, G, with a pentatonic tune.
  return Render({84,
                 {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}},
                 {{76, 0, 79, 0, 72, 0, 74, 76, 72, 0, 69, 0, 72, 0, 0, 0,
                   69, 0, 72, 0, 74, 0, 72, 69, 67, 0, 69, 0, 74, 0, 0, 0}},
                 0.32f});
}

Pcm MusicGameplay() {
  // A little livelier, still quiet enough to think over: F, G, E minor, A minor.
  return Render({104,
                 {{{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}}},
                 {{72, 0, 69, 72, 74, 0, 72, 0, 74, 0, 71, 74, 79, 0, 74, 0,
                   71, 0, 67, 71, 76, 0, 74, 0, 72, 0, 76, 0, 69, 0, 0, 0}},
                 0.24f});
}

}  // namespace boltbox::synth
