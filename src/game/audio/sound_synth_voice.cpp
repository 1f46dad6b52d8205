/*
 * Mixes notes, pitch glides and noise bursts into one float buffer and turns it into 16-bit
 * samples. Note builds its voice in a scratch buffer and adds it with AddRun, while Glide and
 * Noise add sample by sample through Add; both ways wrap past the end on a looping track and cut
 * off otherwise. ToPcm comes last and scales the whole mix to the wanted peak, so gains only set
 * the balance within a track.
 */
#include "game/audio/sound_synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boltbox::synth {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A pure function of the sample index: noise that no random source has to be seeded for.
float HashNoise(std::uint32_t n, std::uint32_t salt) {
  // The salt picks a separate sequence for the same indices. Unsigned arithmetic wraps by
  // definition, so the values repeat exactly.
  std::uint32_t x = n * 0x9E3779B1u ^ (salt * 0x85EBCA77u + 0x165667B1u);
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  // Maps the 32-bit range onto -1 to 1: 0 gives -1 and 2147483648 gives 0.
  return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

// The share of the gap to its input that a one-pole low-pass closes per sample. A 1500 Hz corner
// at rate 22050 gives about 0.35, and a higher corner comes nearer to 1.
float OnePoleCoefficient(float cornerHz, int rate) {
  return 1.0f - std::exp(-kTwoPi * cornerHz / static_cast<float>(rate));
}

}  // namespace

Timbre SoftTimbre(float attack, float decay) {
  return {{{1, 1, 0}, {2, 0.18f, 1.5f}}, attack, decay, 0.08f};
}

Timbre BellTimbre(float decay) {
  return {{{1, 1, 0}, {2.0f, 0.35f, 3}, {3.01f, 0.15f, 6}, {4.2f, 0.08f, 10}}, 0.003f, decay, 0.03f};
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 and 60 about 261.6.
float MidiToHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// The length is fixed here: 0.08 s at 22050 is 1764 samples.
Track::Track(float seconds, int sampleRate, bool loop)
    : rate_(sampleRate), loop_(loop), mix_(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)))) {}

// With 100 samples, index 103 lands on 3 in a loop and is dropped otherwise. Negative indices are
// dropped in both cases.
void Track::Add(long index, float value) {
  const long size = static_cast<long>(mix_.size());
  if (loop_ && index >= size) index %= size;
  if (index >= 0 && index < size) mix_[static_cast<std::size_t>(index)] += value;
}

// Gives the same result as Add for each value, but in unbroken stretches. With 100 samples, 30
// values from index 90 fill 90 to 99, then 0 to 19 in a loop; without one the rest is cut.
void Track::AddRun(long first, std::span<const double> values) {
  const long size = static_cast<long>(mix_.size());
  for (std::size_t i = 0; i < values.size();) {
    long index = first + static_cast<long>(i);
    if (loop_ && index >= size) index %= size;
    if (index >= size) break;
    if (index < 0) {
      ++i;
      continue;
    }
    const std::size_t run = std::min(values.size() - i, static_cast<std::size_t>(size - index));
    float* out = mix_.data() + index;
    for (std::size_t k = 0; k < run; ++k) out[k] += static_cast<float>(values[i + k]);
    i += run;
  }
}

// Every partial is a damped resonator, y[n+1] = 2 r cos(w) y[n] - r^2 y[n-1], which is
// r^n sin(n w) without a sine or an exponential per sample, run four partials at a time; the
// envelope's decay is a per-sample factor. Double precision keeps the recurrences on their curves
// over the longest pad, and the result is still a pure function of the arguments.
void Track::Note(float start, float duration, float hz, float gain, const Timbre& timbre) {
  const long first = std::lround(start * static_cast<float>(rate_));
  const long count = std::lround(duration * static_cast<float>(rate_));
  if (count <= 0) return;
  const double dt = 1.0 / rate_;
  // The scratch buffer is a member so that its memory is reused between notes; assign clears the
  // previous note. Two notes must therefore not be built on one Track at once.
  std::vector<double>& voice = voice_;
  voice.assign(static_cast<std::size_t>(count), 0.0);
  constexpr int kLanes = 4;
  std::size_t next = 0;
  while (next < timbre.partials.size()) {
    double weight[kLanes] = {}, a[kLanes] = {}, b[kLanes] = {}, previous[kLanes] = {}, current[kLanes] = {};
    // lane moves on only for a partial that is kept, so skipped ones take no slot. Unfilled lanes
    // have zero weight and add nothing.
    for (int lane = 0; lane < kLanes && next < timbre.partials.size(); ++next) {
      const Partial& p = timbre.partials[next];
      const double partialHz = static_cast<double>(hz) * p.ratio;
      // A partial at or above half the sample rate would fold back as a false pitch. For a 3520 Hz
      // bell at 22050, ratio 4.2 gives 14784 Hz and is left out, while 3.01 gives about 10595 Hz
      // and stays.
      if (partialHz * 2 >= rate_) continue;
      const double w = 2 * std::numbers::pi * partialHz * dt;
      const double r = std::exp(-p.decay * dt);
      // previous is the curve at n = -1 and current, 0, is n = 0, so the first step yields r
      // sin(w) as it should. The partial's decay adds to the timbre's: 3 under 5 falls at rate 8
      // after the attack.
      weight[lane] = p.gain, a[lane] = 2 * r * std::cos(w), b[lane] = r * r, previous[lane] = -std::sin(w) / r;
      ++lane;
    }
    for (long i = 0; i < count; ++i) {
      double value = 0;
      for (int k = 0; k < kLanes; ++k) {
        value += weight[k] * current[k];
        const double following = a[k] * current[k] - b[k] * previous[k];
        previous[k] = current[k];
        current[k] = following;
      }
      voice[static_cast<std::size_t>(i)] += value;
    }
  }
  const double fall = std::exp(-timbre.decay * dt);
  double decayed = 0;  // the exponential part of the envelope, once the attack is over
  bool attacking = true;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * dt;
    double envelope;
    if (attacking && t < timbre.attack) {
      envelope = t / timbre.attack;
    } else {
      // The first sample after the attack takes its exact value and later ones multiply by fall.
      // An attack of 0 comes straight here, so the division above is not reached.
      decayed = attacking ? std::exp(-timbre.decay * (t - timbre.attack)) : decayed * fall;
      attacking = false;
      envelope = decayed;
    }
    const double left = duration - t;
    // A straight fade to the end, on top of attack or decay, to avoid a click. A 0.3 s note with a
    // 0.08 s release starts fading at 0.22 s.
    if (left < timbre.release) envelope *= left / timbre.release;
    voice[static_cast<std::size_t>(i)] *= gain * envelope;
  }
  AddRun(first, voice);
}

void Track::Glide(float start, float duration, float fromHz, float toHz, float gain) {
  const long first = std::lround(start * static_cast<float>(rate_));
  const long count = std::lround(duration * static_cast<float>(rate_));
  // Phase is summed sample by sample because the pitch keeps changing; working it out from time
  // and the current pitch would bend the sweep.
  float phase = 0;
  for (long i = 0; i < count; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(count);
    // Equal times give equal pitch ratios: 700 to 1400 Hz passes 990 at the middle. Both ends must
    // be above zero.
    const float hz = fromHz * std::pow(toHz / fromHz, u);
    phase += kTwoPi * hz / static_cast<float>(rate_);
    // Half a sine: silent at the start, loudest midway and almost silent at the end.
    const float envelope = std::sin(std::numbers::pi_v<float> * u);
    Add(first + i, gain * envelope * std::sin(phase));
  }
}

void Track::Noise(float start, float duration, float gain, float decay, float lowHz, float highHz, std::uint32_t salt) {
  const long first = std::lround(start * static_cast<float>(rate_));
  const long count = std::lround(duration * static_cast<float>(rate_));
  const float aHigh = OnePoleCoefficient(highHz, rate_);
  const float aLow = OnePoleCoefficient(lowHz, rate_);
  const double fall = std::exp(-static_cast<double>(decay) / rate_);
  double decayed = 1;
  float belowHigh = 0;
  float belowLow = 0;
  for (long i = 0; i < count; ++i, decayed *= fall) {
    // The index counts from the start of the burst, so a burst sounds the same wherever it is
    // placed, and overlapping bursts need different salts to differ.
    const float x = HashNoise(static_cast<std::uint32_t>(i), salt);
    belowHigh += aHigh * (x - belowHigh);
    // The second filter follows the first, and their difference keeps roughly the band from lowHz
    // to highHz.
    belowLow += aLow * (belowHigh - belowLow);
    // A millisecond in and four out: sharp enough for a tick, without a step at either end.
    const float rise = std::min(1.0f, static_cast<float>(i) / (0.001f * static_cast<float>(rate_)));
    const float fade = rise * std::min(1.0f, static_cast<float>(count - i) / (0.004f * static_cast<float>(rate_)));
    Add(first + i, gain * static_cast<float>(decayed) * fade * (belowHigh - belowLow));
  }
}

std::vector<std::int16_t> Track::ToPcm(float peak) const {
  float loudest = 0;
  for (float v : mix_) loudest = std::max(loudest, std::abs(v));
  // Quiet mixes are raised as well as loud ones lowered. A silent track gets scale 0, which avoids
  // dividing by zero.
  const float scale = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
  std::vector<std::int16_t> pcm;
  pcm.reserve(mix_.size());
  for (float v : mix_) {
    const float scaled = v * scale;
    // The cast drops the fraction, so adding half away from zero rounds to nearest: -2.7 becomes
    // -3.2, then -3. A peak of at most 1 keeps the result in range.
    pcm.push_back(static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f)));
  }
  return pcm;
}

}  // namespace boltbox::synth
