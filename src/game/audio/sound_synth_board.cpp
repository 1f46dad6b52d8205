// The sounds of the board: screws, boxes and obstacles.
#include "game/audio/sound_synth.h"
#include "game/audio/sound_synth_sounds.h"
#include "game/audio/sound_synth_voice.h"

namespace boltbox::synth {

namespace {

constexpr int kRate = kSynthSampleRate;
constexpr float kPeak = 0.8f;

// A short tick of filtered noise over a tiny pitched knock: one tooth of a ratchet.
void Tick(Track& track, float at, float hz, float gain, std::uint32_t salt) {
  track.Noise(at, 0.012f, gain, 250, 1500, 6500, salt);
  track.Note(at, 0.03f, hz, gain * 0.5f, {{{1, 1, 0}}, 0.001f, 120, 0.005f});
}

}  // namespace

Pcm ScrewOut() {
  // Five ratchet teeth speeding up, over a faint rising squeak.
  Track track(0.32f, kRate);
  const float teeth[] = {0.0f, 0.07f, 0.13f, 0.18f, 0.22f};
  for (int i = 0; i < 5; ++i) Tick(track, teeth[i], 900.0f + 120.0f * static_cast<float>(i), 1.0f, 11u + static_cast<std::uint32_t>(i));
  track.Glide(0.02f, 0.28f, 700, 1400, 0.12f);
  return track.ToPcm(kPeak);
}

Pcm ScrewIn() {
  // Two teeth, then a seated click with a little body.
  Track track(0.22f, kRate);
  Tick(track, 0.0f, 1100, 0.6f, 21);
  Tick(track, 0.05f, 1000, 0.7f, 22);
  Tick(track, 0.1f, 800, 1.0f, 23);
  track.Note(0.1f, 0.12f, 320, 0.5f, {{{1, 1, 0}, {2.7f, 0.3f, 30}}, 0.001f, 35, 0.02f});
  return track.ToPcm(kPeak);
}

Pcm CloseBox() {
  // A lid meeting its box: a low thump that drops in pitch, a dull knock of noise on top.
  Track track(0.32f, kRate);
  track.Glide(0.0f, 0.18f, 170, 70, 1.0f);
  track.Note(0.0f, 0.3f, 95, 0.7f, {{{1, 1, 0}, {1.5f, 0.3f, 20}}, 0.002f, 14, 0.05f});
  track.Noise(0.0f, 0.06f, 1.2f, 60, 120, 1200, 31);
  return track.ToPcm(kPeak);
}

Pcm ChainBreak() {
  // Two metal links: clanging inharmonic partials, the second a little lower.
  Track track(0.5f, kRate);
  const Timbre metal{{{1, 1, 0}, {1.47f, 0.6f, 4}, {2.09f, 0.45f, 8}, {2.76f, 0.3f, 12}}, 0.001f, 9, 0.04f};
  track.Noise(0.0f, 0.03f, 1.2f, 90, 2000, 9000, 41);
  track.Note(0.0f, 0.45f, 1250, 0.7f, metal);
  track.Noise(0.09f, 0.03f, 0.8f, 90, 2000, 9000, 42);
  track.Note(0.09f, 0.4f, 1040, 0.5f, metal);
  return track.ToPcm(kPeak);
}

Pcm IceBreak() {
  // Crackles of bright noise with a cold ring behind them.
  Track track(0.5f, kRate);
  const float cracks[] = {0.0f, 0.035f, 0.06f, 0.11f, 0.17f};
  for (int i = 0; i < 5; ++i)
    track.Noise(cracks[i], 0.05f, 1.4f - 0.2f * static_cast<float>(i), 70, 2500, 9500, 51u + static_cast<std::uint32_t>(i));
  track.Note(0.0f, 0.45f, 2637, 0.25f, BellTimbre(9));
  track.Note(0.04f, 0.4f, 3520, 0.18f, BellTimbre(11));
  return track.ToPcm(kPeak);
}

Pcm GlassBreak() {
  // A shatter: one wide burst, then shards of glass ringing at scattered pitches.
  Track track(0.7f, kRate);
  track.Noise(0.0f, 0.25f, 1.6f, 14, 1800, 10000, 61);
  const float shards[][2] = {{0.02f, 3100}, {0.06f, 4200}, {0.1f, 2650}, {0.15f, 3700}, {0.22f, 4900}, {0.3f, 2900}};
  for (const auto& s : shards) track.Note(s[0], 0.35f, s[1], 0.22f, BellTimbre(12));
  return track.ToPcm(kPeak);
}

Pcm ImpactGlass() {
  // A single tap on glass.
  Track track(0.35f, kRate);
  track.Noise(0.0f, 0.015f, 0.6f, 200, 3000, 10000, 71);
  track.Note(0.0f, 0.32f, 2200, 0.6f, BellTimbre(10));
  return track.ToPcm(kPeak);
}

Pcm DoorOpen() {
  // A latch click, then the little door swinging up.
  Track track(0.36f, kRate);
  Tick(track, 0.0f, 1400, 1.0f, 81);
  track.Glide(0.03f, 0.3f, 330, 560, 0.45f);
  track.Glide(0.03f, 0.3f, 660, 1120, 0.12f);
  return track.ToPcm(kPeak);
}

Pcm DoorClose() {
  // The door swinging down onto its latch.
  Track track(0.36f, kRate);
  track.Glide(0.0f, 0.25f, 560, 300, 0.45f);
  track.Glide(0.0f, 0.25f, 1120, 600, 0.12f);
  Tick(track, 0.24f, 900, 1.0f, 91);
  track.Note(0.24f, 0.1f, 180, 0.4f, SoftTimbre(0.002f, 30));
  return track.ToPcm(kPeak);
}

}  // namespace boltbox::synth
