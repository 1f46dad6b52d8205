#pragma once
// Building blocks of the synthesized sounds: a mixing buffer with notes, glides and filtered noise.
#include <cstdint>
#include <span>
#include <vector>

namespace boltbox::synth {

struct Partial {
  float ratio;  // of the note's frequency
  float gain;
  float decay;  // extra exponential decay per second, on top of the note's
};

struct Timbre {
  std::vector<Partial> partials;
  float attack = 0.005f;  // seconds of linear rise
  float decay = 6;        // exponential decay per second after the attack
  float release = 0.02f;  // seconds of fade to silence at the note's end
};

// Soft sine with a quiet octave: pads and bass.
Timbre SoftTimbre(float attack, float decay);
// Bright partials that die quickly: bells, chimes, plucks.
Timbre BellTimbre(float decay);

float MidiToHz(int midiNote);

class Track {
 public:
  // A looping track wraps the tails of late notes round to its start, so the loop has no seam.
  Track(float seconds, int sampleRate, bool loop = false);

  void Note(float start, float duration, float hz, float gain, const Timbre& timbre);
  // A sine whose pitch glides from one frequency to another, with a smooth rise and fall.
  void Glide(float start, float duration, float fromHz, float toHz, float gain);
  // Noise kept between two corner frequencies, decaying exponentially; salt picks the noise.
  void Noise(float start, float duration, float gain, float decay, float lowHz, float highHz, std::uint32_t salt);

  // Scaled so the loudest sample sits at peak (a fraction of full scale).
  std::vector<std::int16_t> ToPcm(float peak) const;

 private:
  void Add(long index, float value);
  void AddRun(long first, std::span<const double> values);

  int rate_;
  bool loop_;
  std::vector<float> mix_;
  std::vector<double> voice_;  // one note before it is mixed in
};

}  // namespace boltbox::synth
