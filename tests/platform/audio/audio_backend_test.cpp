/*
 * Both tests ask OpenAudio for a driver that does not exist, so a fallback is taken whatever sound
 * hardware the machine has: the silent backend with dummyFallback off, SDL's dummy driver with it
 * on. The log is captured before opening, since that is when the fallback is reported.
 */
#include "platform/audio/sdl_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// 2205 samples at 22050 Hz last 0.1 s; a step of 0.1 radians a sample makes a tone of about 351
// Hz.
std::vector<std::uint8_t> Beep() {
  std::vector<std::int16_t> samples(2205);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.1));
  return EncodeWav(samples, 22050);
}

}  // namespace

TEST(AudioBackends, WithoutADeviceTheSilentBackendTakesOverAndSaysSo) {
  LogCapture log;
  auto audio = OpenAudio({.driver = "no-such-driver", .dummyFallback = false});
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->audible());
  EXPECT_TRUE(log.Contains("audio: no device, sounds are silent"));
  const AudioClipId clip = audio->LoadWav(Beep());
  EXPECT_NE(clip, 0);
  audio->PlayOneShot(clip, 0.5f);
  audio->PlayMusic(clip, 0.25f);
  // Casting to a reference throws if another backend came back, which fails the test.
  auto& silent = dynamic_cast<SilentAudioBackend&>(*audio);
  // Music is recorded as well as the effect, in call order, so entry 0 is the effect.
  ASSERT_EQ(silent.played().size(), 2u);
  EXPECT_FLOAT_EQ(silent.played()[0].volume, 0.5f);
  EXPECT_EQ(silent.music(), clip);
  EXPECT_EQ(audio->LoadWav(std::vector<std::uint8_t>{1, 2, 3}), 0) << "bad clips fail here as on a device";
}

TEST(AudioBackends, DummyDriverPlaysClipsFromMemory) {
  LogCapture log;
  auto audio = OpenAudio({.driver = "no-such-driver", .dummyFallback = true});
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->audible());
  EXPECT_TRUE(log.Contains("audio: no device, mixing into the dummy driver"));
  const AudioClipId clip = audio->LoadWav(Beep());
  ASSERT_NE(clip, 0);
  audio->PlayOneShot(clip, 1);
  audio->PlayMusic(clip, 0.5f);
  audio->SetMusicVolume(0.1f);
  audio->StopMusic();
  audio->StopAll();
  EXPECT_EQ(audio->LoadWav(std::vector<std::uint8_t>{1, 2, 3}), 0);
  const std::vector<std::int16_t> tone(4410, 4000);
  EXPECT_NE(audio->LoadWav(EncodeWav(tone, 44100)), 0) << "a clip at another rate is converted";
}
