/*
 * Synthesizes short sounds into a float buffer and converts it to 16-bit samples. Note, Glide and
 * Noise work out one sample at a time and pass it to Add, which sums, so sounds may overlap and be
 * added in any order. The sum is not limited while mixing: ToPcm scales the whole buffer by its
 * loudest sample, so gains matter only relative to each other within a track. The same calls give
 * the same samples each time.
 */
#include "services/sound_synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boltbox::synth {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A pure function of the sample index: noise that no random source has to be seeded for.
float HashNoise(std::uint32_t n, std::uint32_t salt) {
  // Relies on unsigned arithmetic wrapping around; signed integers would overflow here.
  std::uint32_t x = n * 0x9E3779B1u ^ (salt * 0x85EBCA77u + 0x165667B1u);
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  // Maps the 32-bit range to -1 to 1: 0 gives -1 and 2147483648 gives 0.
  return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

// The share of the remaining difference a one-pole low-pass filter covers per sample. A corner of
// 1000 Hz at a rate of 44100 gives about 0.133; a higher corner comes closer to 1.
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

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
float MidiToHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

Track::Track(float seconds, int sampleRate, bool loop)
    : rate_(sampleRate), loop_(loop), mix_(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)))) {}

void Track::Add(long index, float value) {
  const long size = static_cast<long>(mix_.size());
  // On a looping track a tail past the end lands at the start: with 1000 samples, index 1010
  // becomes 10. A negative index stays negative after the remainder and is dropped below.
  if (loop_) index %= size;
  if (index >= 0 && index < size) mix_[static_cast<std::size_t>(index)] += value;
}

void Track::Note(float start, float duration, float hz, float gain, const Timbre& timbre) {
  const long first = std::lround(start * static_cast<float>(rate_));
  const long count = std::lround(duration * static_cast<float>(rate_));
  for (long i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate_);
    // Rises in a straight line to 1 over the attack, then decays exponentially from there.
    float envelope = t < timbre.attack ? t / timbre.attack : std::exp(-timbre.decay * (t - timbre.attack));
    const float left = duration - t;
    // Fades the end to zero to avoid a click. With a release of 0.08, a sample 0.04 seconds before
    // the end is halved.
    if (left < timbre.release) envelope *= left / timbre.release;
    float value = 0;
    for (const Partial& p : timbre.partials) {
      const float partialHz = hz * p.ratio;
      // A partial at or above half the sample rate cannot be represented and would sound as a
      // false lower tone, so it is left out.
      if (partialHz * 2 >= static_cast<float>(rate_)) continue;
      value += p.gain * std::exp(-p.decay * t) * std::sin(kTwoPi * partialHz * t);
    }
    Add(first + i, gain * envelope * value);
  }
}

void Track::Glide(float start, float duration, float fromHz, float toHz, float gain) {
  const long first = std::lround(start * static_cast<float>(rate_));
  const long count = std::lround(duration * static_cast<float>(rate_));
  float phase = 0;
  for (long i = 0; i < count; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(count);
    // Moves by equal ratios, not equal steps: from 200 to 800 Hz the midpoint is 400. Both
    // frequencies must be above zero.
    const float hz = fromHz * std::pow(toHz / fromHz, u);
    // The phase is accumulated because the frequency changes with each sample; multiplying the
    // current frequency by the elapsed time would give the wrong pitch.
    phase += kTwoPi * hz / static_cast<float>(rate_);
    const float envelope = std::sin(std::numbers::pi_v<float> * u);
    Add(first + i, gain * envelope * std::sin(phase));
  }
}

void Track::Noise(float start, float duration, float gain, float decay, float lowHz, float highHz, std::uint32_t salt) {
  const long first = std::lround(start * static_cast<float>(rate_));
  const long count = std::lround(duration * static_cast<float>(rate_));
  const float aHigh = OnePoleCoefficient(highHz, rate_);
  const float aLow = OnePoleCoefficient(lowHz, rate_);
  float belowHigh = 0;
  float belowLow = 0;
  for (long i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate_);
    // Hashes the position within the sound, not within the track, so the same salt repeats the
    // same noise wherever it starts.
    const float x = HashNoise(static_cast<std::uint32_t>(i), salt);
    // Two low-pass filters in series; subtracting the lower from the higher leaves roughly the
    // band between lowHz and highHz.
    belowHigh += aHigh * (x - belowHigh);
    belowLow += aLow * (belowHigh - belowLow);
    // A millisecond in and four out: sharp enough for a tick, without a step at either end.
    const float rise = std::min(1.0f, static_cast<float>(i) / (0.001f * static_cast<float>(rate_)));
    const float fade = rise * std::min(1.0f, static_cast<float>(count - i) / (0.004f * static_cast<float>(rate_)));
    Add(first + i, gain * std::exp(-decay * t) * fade * (belowHigh - belowLow));
  }
}

std::vector<std::int16_t> Track::ToPcm(float peak) const {
  float loudest = 0;
  for (float v : mix_) loudest = std::max(loudest, std::abs(v));
  // A silent track gets scale 0 instead of a division by zero. A peak of 1 puts the loudest sample
  // at 32767; a larger one would not fit in 16 bits.
  const float scale = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
  std::vector<std::int16_t> pcm;
  pcm.reserve(mix_.size());
  for (float v : mix_) pcm.push_back(static_cast<std::int16_t>(std::lround(v * scale)));
  return pcm;
}

}  // namespace boltbox::synth
