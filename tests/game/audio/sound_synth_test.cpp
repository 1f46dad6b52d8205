/*
 * Checks the synthesized clips as plain sample data, with no engine or controller around them. The
 * full list is measured against limits for length, loudness and edges, then made twice and
 * compared byte for byte as WAV data, and finally a name outside the list is tried. Clip order
 * matters throughout, because the list is expected to follow ConstNameSound::all.
 */
#include "game/audio/sound_synth.h"

#include "game/audio/const_name_sound.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/silent_audio_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using boltbox::AudioClip;
using boltbox::ConstNameSound;

// Works in int, where even -32768 has a positive counterpart. An empty clip gives 0.
int Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

bool IsMusic(std::string_view name) { return name == ConstNameSound::bg_home || name == ConstNameSound::bg_gameplay; }

TEST(SoundSynth, EveryNameHasItsOwnSaneClip) {
  const auto list = boltbox::SynthesizeSoundList();
  ASSERT_EQ(list.size(), ConstNameSound::all.size());
  // Clips with equal samples collapse into one entry, so the set ends up smaller than the list if
  // two names sound the same.
  std::set<std::vector<std::int16_t>> distinct;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const AudioClip& clip = *list[i];
    SCOPED_TRACE(clip.name);
    EXPECT_EQ(clip.name, ConstNameSound::all[i]);
    EXPECT_EQ(clip.sampleRate, boltbox::kSynthSampleRate);
    ASSERT_FALSE(clip.samples.empty());
    if (IsMusic(clip.name)) {
      EXPECT_GE(clip.lengthSeconds(), 4.0f);
      EXPECT_LE(clip.lengthSeconds(), 16.0f);
      // In a loop the last sample is followed by the first, so the jump between them is what
      // counts, not how near each is to silence.
      EXPECT_LT(std::abs(clip.samples.front() - clip.samples.back()), 2000) << "the loop has no seam";
    } else {
      EXPECT_GE(clip.lengthSeconds(), 0.05f);
      EXPECT_LE(clip.lengthSeconds(), 2.0f);
      // A one-shot begins and ends against silence, so its edge samples must lie within about one
      // percent of full scale.
      EXPECT_LT(std::abs(static_cast<int>(clip.samples.front())), 330) << "no click at its start";
      EXPECT_LT(std::abs(static_cast<int>(clip.samples.back())), 330) << "no click at its end";
    }
    EXPECT_LT(Peak(clip), 32767) << "below full scale";
    EXPECT_GT(Peak(clip), 32767 / 4) << "loud enough to hear";
    distinct.insert(clip.samples);
  }
  EXPECT_EQ(distinct.size(), list.size()) << "no two sounds alike";
}

TEST(SoundSynth, SameBytesOnEveryRun) {
  const auto first = boltbox::SynthesizeSoundList();
  const auto second = boltbox::SynthesizeSoundList();
  engine::SilentAudioBackend audio;
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i]->name);
    const auto wav = engine::EncodeWav(first[i]->samples, first[i]->sampleRate);
    EXPECT_EQ(wav, engine::EncodeWav(second[i]->samples, second[i]->sampleRate));
    // Zero would mean that the backend did not accept the data.
    EXPECT_NE(audio.LoadWav(wav), 0);
    // The list is made side by side; each clip is still the one its name gives on its own.
    EXPECT_EQ(first[i]->samples, boltbox::SynthesizeSound(first[i]->name).samples);
  }
}

TEST(SoundSynth, UnknownNameGivesAnEmptyClip) {
  const AudioClip clip = boltbox::SynthesizeSound("rope_snap");
  EXPECT_EQ(clip.name, "rope_snap");
  EXPECT_TRUE(clip.samples.empty());
  // A set drops repeats, so equal sizes prove that no name is listed twice.
  EXPECT_EQ(std::set<std::string_view>(ConstNameSound::all.begin(), ConstNameSound::all.end()).size(), ConstNameSound::all.size());
}

}  // namespace
