/*
 * Builds a complete WAV file in memory from 16-bit mono samples: a 44-byte header, then the
 * samples, each number written low byte first whatever the host's byte order.
 */
#include "platform/audio/audio_backend.h"

namespace engine {

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + std::size_t(dataBytes));
  PutTag(out, "RIFF");
  // The RIFF size counts what follows it: 36 more header bytes plus the samples, so 100 samples
  // give 236.
  Put(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second, then bytes per sample frame: one channel of two bytes, so 22050 Hz gives
  // 44100.
  Put(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  PutTag(out, "data");
  Put(out, dataBytes, 4);
  // Written in place: a music loop is half a million bytes, encoded inside the frame that plays it.
  std::size_t at = out.size();
  out.resize(at + dataBytes);
  for (std::int16_t s : samples) {
    const auto bits = static_cast<std::uint16_t>(s);
    out[at++] = static_cast<std::uint8_t>(bits);
    out[at++] = static_cast<std::uint8_t>(bits >> 8);
  }
  return out;
}

}  // namespace engine
