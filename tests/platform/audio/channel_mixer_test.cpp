/*
 * Drives the mixer without any audio device: clips of a few samples go in, Mix fills a buffer, and
 * the samples are compared exactly. Voices keep their position between buffers, so the order and
 * size of the Mix calls in a test decide what the next one returns.
 */
#include "platform/audio/channel_mixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// The buffer starts out full of 123, so a mixer that added to it or left its tail alone would be
// caught.
std::vector<std::int16_t> Mixed(ChannelMixer& mixer, std::size_t samples) {
  std::vector<std::int16_t> out(samples, 123);
  mixer.Mix(out);
  return out;
}

using Samples = std::vector<std::int16_t>;

}  // namespace

TEST(ChannelMixer, MusicLoopsAndEffectsPlayOnceAtTheirVolume) {
  struct Case {
    const char* what;
    Samples clip;
    bool music;
    float volume;
    std::size_t buffer;
    Samples expected;
  };
  const Case cases[] = {
      {"an effect plays once, then silence", {100, -200, 300}, false, 1, 5, {100, -200, 300, 0, 0}},
      {"music wraps round its end", {100, -200, 300}, true, 1, 7, {100, -200, 300, 100, -200, 300, 100}},
      {"half volume halves each sample", {1000, -1000}, false, 0.5f, 2, {500, -500}},
      {"volume is clamped to 0..1", {1000}, false, 3, 1, {1000}},
      {"a silent voice adds nothing", {1000}, true, 0, 1, {0}},
  };
  for (const Case& c : cases) {
    ChannelMixer mixer;
    const AudioClipId clip = mixer.Add(c.clip);
    ASSERT_NE(clip, 0) << c.what;
    if (c.music) {
      mixer.PlayMusic(clip, c.volume);
    } else {
      mixer.PlayOneShot(clip, c.volume);
    }
    EXPECT_EQ(Mixed(mixer, c.buffer), c.expected) << c.what;
    // Where the buffer is exactly as long as the effect, its voice must already be free after that
    // Mix. Music at volume 0 still counts as playing.
    EXPECT_EQ(mixer.playing(), c.music ? 1 : 0) << c.what;
  }
}

TEST(ChannelMixer, VoicesAddUpAndClipAtSixteenBits) {
  ChannelMixer mixer;
  const AudioClipId loud = mixer.Add({30000, -30000, 10});
  const AudioClipId soft = mixer.Add({1000});
  mixer.PlayOneShot(loud, 1);
  mixer.PlayOneShot(loud, 1);
  mixer.PlayMusic(soft, 1);
  // The sum is limited once, after all voices: 30000 + 30000 + 1000 gives 32767 and -60000 + 1000
  // gives -32768. The one-sample music repeats, hence 10 + 10 + 1000 = 1020.
  EXPECT_EQ(Mixed(mixer, 3), (Samples{32767, -32768, 1020}));
  // A buffer split anywhere gives the same sound as one buffer.
  ChannelMixer split;
  const AudioClipId tune = split.Add({1, 2, 3, 4, 5});
  split.PlayMusic(tune, 1);
  Samples joined = Mixed(split, 3);
  const Samples rest = Mixed(split, 4);
  joined.insert(joined.end(), rest.begin(), rest.end());
  EXPECT_EQ(joined, (Samples{1, 2, 3, 4, 5, 1, 2}));
}

TEST(ChannelMixer, EffectsNeverTakeTheMusicsVoiceAndWaitForNone) {
  ChannelMixer mixer;
  const AudioClipId beep = mixer.Add({10, 10});
  const AudioClipId tune = mixer.Add({1, 1});
  mixer.PlayMusic(tune, 1);
  for (int i = 0; i < ChannelMixer::kVoices + 4; ++i) mixer.PlayOneShot(beep, 1);
  EXPECT_EQ(mixer.playing(), ChannelMixer::kVoices) << "effects beyond the free voices are dropped";
  // Music holds one voice, so kVoices - 1 beeps sound at 10 each on top of its 1.
  EXPECT_EQ(Mixed(mixer, 1), (Samples{1 + 10 * (ChannelMixer::kVoices - 1)}));

  mixer.StopMusic();
  EXPECT_EQ(mixer.playing(), ChannelMixer::kVoices - 1);
  mixer.SetMusicVolume(1);
  // This is the beeps' second and last sample; a volume change must not bring the music back into
  // the sum.
  EXPECT_EQ(Mixed(mixer, 1), (Samples{10 * (ChannelMixer::kVoices - 1)})) << "stopped music stays stopped";
  mixer.StopAll();
  EXPECT_EQ(Mixed(mixer, 2), (Samples{0, 0}));

  mixer.PlayOneShot(0, 1);
  mixer.PlayMusic(99, 1);
  EXPECT_EQ(mixer.playing(), 0) << "unknown clips play nothing";
  EXPECT_EQ(mixer.Add({}), 0) << "an empty clip is refused";
}
