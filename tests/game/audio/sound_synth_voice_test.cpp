/*
 * Checks the note synthesizer against a slow and direct calculation of the same notes in double
 * precision. Each test places identical notes in a Track and in Expected, scales both to the same
 * peak and lets ExpectClose compare them sample by sample. One test covers envelopes and partials
 * inside a one-shot, the other what happens to a note that runs past the end of the track.
 */
#include "game/audio/sound_synth_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

using boltbox::synth::Timbre;
using boltbox::synth::Track;

constexpr int kRate = 22050;

// Start and duration are in seconds; gain is relative, because the finished mix is scaled to a
// chosen peak.
struct PlacedNote {
  float start, duration, hz, gain;
  Timbre timbre;
};

// The notes as their textbook formula says, one sine and one exponential per partial and sample,
// scaled like Track::ToPcm.
std::vector<int> Expected(float seconds, bool loop, const std::vector<PlacedNote>& notes, float peak) {
  std::vector<double> mix(static_cast<std::size_t>(std::lround(seconds * kRate)));
  const long size = static_cast<long>(mix.size());
  for (const PlacedNote& n : notes) {
    const long first = std::lround(n.start * kRate), count = std::lround(n.duration * kRate);
    for (long i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The envelope climbs in a straight line to 1 during the attack and decays from there. With
      // an attack of 0.05 s it stands at one half after 0.025 s.
      double envelope = t < n.timbre.attack ? t / n.timbre.attack : std::exp(-n.timbre.decay * (t - n.timbre.attack));
      // The release multiplies the decay and does not replace it, bringing the note to zero over
      // its last stretch.
      if (n.duration - t < n.timbre.release) envelope *= (n.duration - t) / n.timbre.release;
      double value = 0;
      for (const auto& p : n.timbre.partials) {
        // Partials at or above half the sample rate cannot be represented and are left out. Ratio
        // 30 on an 880 Hz note is 26400 Hz, above the limit of 11025 Hz.
        if (n.hz * p.ratio * 2 >= kRate) continue;
        value += p.gain * std::exp(-p.decay * t) * std::sin(2 * std::numbers::pi * n.hz * p.ratio * t);
      }
      long index = first + i;
      // In a loop late samples are added to the start; in a one-shot the check below discards
      // them.
      if (loop) index %= size;
      if (index < size) mix[static_cast<std::size_t>(index)] += n.gain * envelope * value;
    }
  }
  double loudest = 0;
  for (double v : mix) loudest = std::max(loudest, std::abs(v));
  std::vector<int> pcm;
  // The loudest sample lands on peak times 32767, about 26214 for a peak of 0.8. The notes must
  // make some sound, since their loudest value is the divisor.
  for (double v : mix) pcm.push_back(static_cast<int>(std::lround(v * peak * 32767 / loudest)));
  return pcm;
}

void ExpectClose(const std::vector<std::int16_t>& made, const std::vector<int>& expected) {
  ASSERT_EQ(made.size(), expected.size());
  int worst = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < made.size(); ++i)
    if (const int off = std::abs(made[i] - expected[i]); off > worst) worst = off, at = i;
  // Two steps out of 32767 leave room for rounding and faster arithmetic, but not for a wrong
  // envelope or a missing partial.
  EXPECT_LE(worst, 2) << "sample " << at << ": " << made[at] << " instead of " << expected[at];
}

}  // namespace

TEST(SynthVoice, NotesFollowTheirEnvelopeAndPartials) {
  // Bright and soft timbres, a partial above the Nyquist limit (dropped), overlapping notes.
  const Timbre bell = boltbox::synth::BellTimbre(4);
  const Timbre soft = boltbox::synth::SoftTimbre(0.05f, 1.2f);
  const Timbre edgy{{{1, 1, 0}, {2.5f, 0.4f, 7}, {30, 0.5f, 0}}, 0.002f, 9, 0.03f};
  const std::vector<PlacedNote> notes = {{0.05f, 0.8f, 523.25f, 0.6f, bell},
                                         {0.2f, 1.1f, 130.8f, 0.5f, soft},
                                         {0.6f, 0.5f, 880, 0.3f, edgy}};
  Track track(1.4f, kRate);
  for (const PlacedNote& n : notes) track.Note(n.start, n.duration, n.hz, n.gain, n.timbre);
  ExpectClose(track.ToPcm(0.8f), Expected(1.4f, false, notes, 0.8f));
}

TEST(SynthVoice, ALoopWrapsLateTailsToItsStartAndAOneShotDropsThem) {
  // The second note lasts from 0.4 s to 0.75 s on a track of 0.5 s, so 0.25 s of it lies past the
  // end.
  const std::vector<PlacedNote> notes = {{0.1f, 0.3f, 440, 0.5f, boltbox::synth::SoftTimbre(0.01f, 2)},
                                         {0.4f, 0.35f, 660, 0.5f, boltbox::synth::BellTimbre(3)}};
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "one-shot");
    Track track(0.5f, kRate, loop);
    for (const PlacedNote& n : notes) track.Note(n.start, n.duration, n.hz, n.gain, n.timbre);
    const std::vector<std::int16_t> pcm = track.ToPcm(0.6f);
    ExpectClose(pcm, Expected(0.5f, loop, notes, 0.6f));
    // Looks at the first 1102 samples, about 50 ms. The first note starts at 0.1 s, so anything
    // heard here has wrapped around from the end.
    const int startLoudness = *std::max_element(pcm.begin(), pcm.begin() + kRate / 20,
                                                [](int a, int b) { return std::abs(a) < std::abs(b); });
    if (loop)
      EXPECT_GT(std::abs(startLoudness), 1000) << "the second note's tail rings over the start";
    else
      EXPECT_EQ(startLoudness, 0);
  }
}
