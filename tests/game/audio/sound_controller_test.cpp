/*
 * Exercises the sound controller against a silent audio backend, which records what was played
 * instead of sounding it. The fixture builds an engine with two scenes and a controller fed from a
 * child clip holder, and one engine step starts both. Tests then play sounds, load scenes or flip
 * switches and read back the backend's records, the controller's two sources and the captured log.
 * The last tests turn to the clip holder itself, including clips made on demand with and without
 * side threads.
 */
#include "game/audio/sound_controller.h"

#include "game/audio/const_name_sound.h"
#include "game/state/user_data.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using boltbox::AudioClip;
using boltbox::AudioClipsHolder;
using boltbox::ConstNameSound;
using boltbox::SoundController;
using boltbox::UserData;

// Every tiny clip carries the same four samples, so tests tell clips apart by name, by pointer or
// by the id the backend reports, not by content.
std::shared_ptr<const AudioClip> TinyClip(std::string_view name) {
  return std::make_shared<const AudioClip>(AudioClip{std::string(name), 22050, {0, 900, -900, 0}});
}

class SoundControllerTest : public testing::Test {
 protected:
  // Made before the engine: it outlives the controller's teardown.
  std::shared_ptr<engine::SilentAudioBackend> audio = std::make_shared<engine::SilentAudioBackend>();
  // Declared before the engine, so it already exists while the engine is built and is still there
  // when the engine is torn down; members are destroyed in reverse order.
  engine::LogCapture log;
  engine::Engine engine;

  void SetUp() override {
    // The tests load scenes by these numbers: 1 leads to the home track and 2 to the gameplay
    // track.
    engine.RegisterScene(1, "Home", {});
    engine.RegisterScene(2, "MainScene", {});
  }

  // A controller object with a holder of tiny clips, one per sound name, started by one frame.
  SoundController* MakeController(std::string name = "SoundController") {
    auto* object = engine::GameObject::Create(std::move(name));
    auto* holder = engine::GameObject::Create("clips", &object->transform())->AddComponent<AudioClipsHolder>();
    // The list has to be filled before the step below, because the holder builds its lookup pool
    // when it starts and finds no clip before that.
    for (std::string_view sound : ConstNameSound::all) holder->soundList.push_back(TinyClip(sound));
    auto* controller = object->AddComponent<SoundController>(audio);
    engine.Step(1.0 / 60);
    // If another controller is already in place, the new one removes itself, so the returned
    // pointer is of use only for the first controller.
    return controller;
  }

  // Returns a copy of the effects played so far, in order and without music; a result kept by a
  // test does not grow with later plays.
  std::vector<engine::SilentAudioBackend::Played> Effects() const {
    std::vector<engine::SilentAudioBackend::Played> out;
    for (const auto& p : audio->played())
      if (!p.music) out.push_back(p);
    return out;
  }
  // Counts how often a track was started over the backend's whole life. Stopping music does not
  // lower it, which is how tests notice a needless restart.
  int MusicStarts() const {
    return static_cast<int>(std::count_if(audio->played().begin(), audio->played().end(), [](const auto& p) { return p.music; }));
  }
};

TEST_F(SoundControllerTest, EachSoundPlaysOnceAtTheVolumeItWasGiven) {
  SoundController* sound = MakeController();
  struct Case {
    std::string_view name;
    float volume;  // negative: the call without a volume
    float expected;
  };
  const Case cases[] = {
      {ConstNameSound::screw_out, 0.4f, 0.4f},
      {ConstNameSound::click_button, -1, 0.65f},  // through PlaySoundClick
      {ConstNameSound::chain_break, -1, 1.0f},
      {ConstNameSound::level_win, 0.85f, 0.85f},
      {ConstNameSound::screw_out, 0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    // The name is checked before the volume because the click row also has a negative volume; in
    // the other order it would go through the plain call and never reach PlaySoundClick.
    if (c.name == ConstNameSound::click_button)
      sound->PlaySoundClick();
    else if (c.volume < 0)
      sound->PlaySound(c.name);
    else
      sound->PlaySound(c.name, c.volume);
  }
  const auto effects = Effects();
  // Stops the test on a mismatch, since the loop below uses the same index for the effects and the
  // cases.
  ASSERT_EQ(effects.size(), std::size(cases));
  for (std::size_t i = 0; i < effects.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_FLOAT_EQ(effects[i].volume, cases[i].expected);
  }
  // Rows 0 and 4 both play screw_out, so they must share one clip id, while row 1 has its own.
  EXPECT_EQ(effects[0].clip, effects[4].clip) << "a clip is loaded into the output once";
  EXPECT_NE(effects[0].clip, effects[1].clip);
  EXPECT_EQ(sound->soundGame.clip, ConstNameSound::screw_out);
  EXPECT_FLOAT_EQ(sound->soundGame.volume, 0.4f);
  EXPECT_EQ(audio->music(), 0) << "no music outside the home and gameplay scenes";
}

TEST_F(SoundControllerTest, SoundSwitchMutesEffectsWithoutReplayingThem) {
  // The switch is set before the controller exists, so this covers the setting it starts with;
  // SetSound further down covers changing it while running.
  UserData::statusSound(false);
  SoundController* sound = MakeController();
  sound->PlaySound(ConstNameSound::coin);
  EXPECT_TRUE(Effects().empty());
  EXPECT_EQ(sound->soundGame.clip, ConstNameSound::coin) << "a muted source still takes the clip";
  EXPECT_FALSE(log.Contains("sound not found"));

  sound->SetSound(true);
  EXPECT_TRUE(Effects().empty()) << "turning sound on does not replay";
  sound->PlaySound(ConstNameSound::coin);
  EXPECT_EQ(Effects().size(), 1u);
  sound->SetSound(false);
  sound->PlaySound(ConstNameSound::coin);
  EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(SoundControllerTest, MusicSwitchStopsAndRestartsTheSceneMusic) {
  struct Case {
    bool musicAtStart;
    int startsAfterLoad;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.musicAtStart);
    // A fresh backend for each round makes MusicStarts count from zero again. MakeController hands
    // it to that round's controller.
    audio = std::make_shared<engine::SilentAudioBackend>();
    UserData::statusMusic(c.musicAtStart);
    SoundController* sound = MakeController();
    engine.LoadScene(1);
    // Holds in both rounds: with music off the scene's track is still chosen, so that switching
    // music on has something to start.
    EXPECT_EQ(sound->soundMusic.clip, ConstNameSound::bg_home);
    EXPECT_EQ(MusicStarts(), c.startsAfterLoad);
    EXPECT_EQ(audio->music() != 0, c.musicAtStart);

    sound->SetMusic(false);
    EXPECT_EQ(audio->music(), 0);
    sound->SetMusic(true);
    EXPECT_NE(audio->music(), 0);
    // Switching off and on adds exactly one start: from 1 to 2 when music was on at load, from 0
    // to 1 when it was off.
    EXPECT_EQ(MusicStarts(), c.startsAfterLoad + 1);
    EXPECT_FLOAT_EQ(audio->musicVolume(), sound->soundMusic.volume);
    sound->SetMusic(true);
    EXPECT_EQ(MusicStarts(), c.startsAfterLoad + 1) << "switching on twice does not restart the track";

    // The controller must be gone before the next round, or that round's controller would find an
    // instance in place and remove itself.
    engine.Destroy(&sound->gameObject());
    engine.Step(1.0 / 60);
    ASSERT_EQ(SoundController::instance, nullptr);
  }
}

TEST_F(SoundControllerTest, EachSceneGetsItsMusicAndAReloadKeepsItGoing) {
  SoundController* sound = MakeController();
  engine.LoadScene(1);
  const engine::AudioClipId home = audio->music();
  engine.LoadScene(2);
  const engine::AudioClipId gameplay = audio->music();
  EXPECT_NE(home, 0);
  EXPECT_NE(gameplay, 0);
  EXPECT_NE(home, gameplay);
  EXPECT_EQ(sound->soundMusic.clip, ConstNameSound::bg_gameplay);
  engine.LoadScene(2);
  // Three loads but two starts: one for home, one for gameplay, none for loading gameplay again.
  EXPECT_EQ(MusicStarts(), 2) << "a replayed level does not restart the music";
}

TEST_F(SoundControllerTest, UnknownNameIsLoggedAndPlaysNothing) {
  SoundController* sound = MakeController();
  sound->PlaySound(ConstNameSound::screw_out, 0.4f);
  sound->PlaySound("no_such_sound", 0.9f);
  EXPECT_TRUE(log.Contains("sound not found: no_such_sound"));
  EXPECT_EQ(Effects().size(), 1u);
  // The volume stays at 0.4 rather than 0.9, so a failed lookup leaves the source as the last good
  // sound set it.
  EXPECT_FLOAT_EQ(sound->soundGame.volume, 0.4f);
}

TEST_F(SoundControllerTest, ControllerWithoutClipHolderLogsInsteadOfFailing) {
  // With no holder, every lookup fails: the effect is asked for directly, the track through the
  // scene load, and both must end in a log line.
  auto* sound = engine::GameObject::Create("bare")->AddComponent<SoundController>(audio);
  engine.Step(1.0 / 60);
  sound->PlaySound(ConstNameSound::coin);
  engine.LoadScene(1);
  EXPECT_TRUE(log.Contains("sound not found: coin"));
  EXPECT_TRUE(log.Contains("sound not found: bg_home"));
  EXPECT_TRUE(audio->played().empty());
}

TEST_F(SoundControllerTest, FirstControllerWinsAndSurvivesSceneLoads) {
  SoundController* first = MakeController();
  EXPECT_EQ(SoundController::instance, first);
  engine.LoadScene(1);
  MakeController("SoundController copy");
  EXPECT_EQ(engine.Find("SoundController copy"), nullptr) << "the copy removed itself";
  EXPECT_EQ(SoundController::instance, first);
  engine.LoadScene(2);
  engine.Step(1.0 / 60);
  ASSERT_EQ(SoundController::instance, first);
  EXPECT_NE(engine.Find("SoundController"), nullptr);
  first->PlaySound(ConstNameSound::close_box, 0.725f);
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_FLOAT_EQ(Effects()[0].volume, 0.725f);
  // Scene 1 accounts for the first start and scene 2 for the second; a copy that reacted to either
  // scene would push the count higher.
  EXPECT_EQ(MusicStarts(), 2) << "the copy never touched the music";
}

TEST_F(SoundControllerTest, ButtonGetsOneClickSoundHoweverOftenItIsRegistered) {
  SoundController* sound = MakeController();
  auto* panel = engine::GameObject::Create("panel");
  auto* shown = engine::GameObject::Create("shown", &panel->transform())->AddComponent<engine::ui::Button>();
  auto* hiddenObject = engine::GameObject::Create("hidden", &panel->transform());
  auto* hidden = hiddenObject->AddComponent<engine::ui::Button>();
  // Hidden before it is registered, so the panel's search has to reach inactive buttons as well.
  hiddenObject->SetActive(false);

  sound->AddSoundForButton(shown);
  sound->AddSoundForButton(shown);
  sound->AddSoundForButtons(*panel);
  sound->AddSoundForButtons(*panel);
  // By now this button was registered four times, twice directly and twice through the panel, yet
  // one click may add only one effect.
  shown->Click();
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(sound->soundGame.clip, ConstNameSound::click_button);
  EXPECT_FLOAT_EQ(Effects()[0].volume, 0.65f);
  hiddenObject->SetActive(true);
  hidden->Click();
  EXPECT_EQ(Effects().size(), 2u) << "inactive buttons are registered too, once";

  engine.Destroy(panel);
  engine.Step(1.0 / 60);
  // A button made after registered ones were destroyed must still get its sound, even if it
  // happens to take the memory of one of them. The effect count goes from 2 to 3.
  auto* later = engine::GameObject::Create("later")->AddComponent<engine::ui::Button>();
  sound->AddSoundForButton(later);
  later->Click();
  EXPECT_EQ(Effects().size(), 3u);
}

TEST_F(SoundControllerTest, LevelEndPulsesOnlyWithVibrationOn) {
  SoundController* sound = MakeController();
  struct Case {
    bool vibrate;
    int pulses;
  };
  // The pulse count is a running total, so the middle case expects it to stay at 1 and the last to
  // raise it to 2.
  for (const Case c : {Case{true, 1}, Case{false, 1}, Case{true, 2}}) {
    UserData::statusVibrate(c.vibrate);
    EXPECT_EQ(sound->PlayHapticEndLevel(), c.vibrate);
    EXPECT_EQ(engine::Haptics::Of(engine).mediumPulses(), c.pulses);
  }
  EXPECT_TRUE(log.Contains("haptics: medium pulse"));
}

TEST_F(SoundControllerTest, ClipHolderSkipsEmptyEntriesAndKeepsTheFirstOfARepeatedName) {
  auto* holder = engine::GameObject::Create("clips")->AddComponent<AudioClipsHolder>();
  const auto first = TinyClip("coin");
  holder->soundList = {nullptr, first, TinyClip("coin"), TinyClip("screw_in")};
  EXPECT_EQ(holder->TryGetAudioClip("coin"), nullptr) << "the pool is built when the holder starts";
  engine.Step(1.0 / 60);
  // Comparing pointers shows which of the two coin clips was kept, as their contents are equal.
  EXPECT_EQ(holder->TryGetAudioClip("coin"), first.get());
  EXPECT_NE(holder->TryGetAudioClip("screw_in"), nullptr);
  EXPECT_EQ(holder->TryGetAudioClip("door_close"), nullptr);
  // Four entries leave two clips: the null is skipped and the second coin is dropped with a log
  // line.
  EXPECT_EQ(holder->audioPool.size(), 2u);
  EXPECT_TRUE(log.Contains("sound clip listed twice: coin"));
}

TEST_F(SoundControllerTest, TheGameSetUpPlaysEverySynthesizedSound) {
  SoundController* sound = SoundController::Create(audio);
  engine.Step(1.0 / 60);
  for (std::string_view name : ConstNameSound::all) sound->PlaySound(name, 0.5f);
  EXPECT_FALSE(log.Contains("sound not found"));
  EXPECT_FALSE(log.Contains("refused"));
  EXPECT_EQ(Effects().size(), ConstNameSound::all.size());
}

// With threads the clips are made beside the game; without (the browser build) each is made when
// first collected, on the game's thread. A holder going away with clips never collected makes none
// of them that a side thread has not begun, and does not wait for them.
class SoundClipThreadsTest : public SoundControllerTest, public testing::WithParamInterface<engine::SideThreads> {};

TEST_P(SoundClipThreadsTest, ClipsAreMadeAfterTheFirstFrameOrAtOnceWhenAskedForSooner) {
  const bool deferred = GetParam() == engine::SideThreads::none;
  auto* object = engine::GameObject::Create("SoundController");
  auto* holder = engine::GameObject::Create("clips", &object->transform())->AddComponent<AudioClipsHolder>();
  holder->threads = GetParam();
  // Atomic because the maker below may run on side threads while the test reads the counts.
  std::atomic<int> made = 0;
  std::atomic<int> madeElsewhere = 0;
  const std::thread::id game = std::this_thread::get_id();
  holder->MakeOnDemand({ConstNameSound::coin, ConstNameSound::screw_in, ConstNameSound::click_button,
                        ConstNameSound::level_win},
                       [&](std::string_view name) {
                         ++made;
                         if (std::this_thread::get_id() != game) ++madeElsewhere;
                         // Copies the clip out; the shared pointer from TinyClip lives only until
                         // the end of this statement.
                         return *TinyClip(name);
                       });
  SoundController* sound = object->AddComponent<SoundController>(audio);
  engine.Step(1.0 / 60);
  EXPECT_EQ(made, 0) << "nothing is made before the first frame is shown";
  sound->PlaySound(ConstNameSound::coin);
  EXPECT_EQ(made, 1) << "a clip asked for first is made at once";
  ASSERT_EQ(Effects().size(), 1u);
  engine.Step(1.0 / 60);
  // Checked only without threads, because with them side threads may have begun the other clips by
  // now.
  if (deferred) {
    EXPECT_EQ(made, 1) << "without threads nothing is made until it is collected";
  }
  for (std::string_view name : {ConstNameSound::screw_in, ConstNameSound::click_button, ConstNameSound::coin})
    EXPECT_NE(holder->TryGetAudioClip(name), nullptr) << name;
  EXPECT_EQ(holder->TryGetAudioClip(ConstNameSound::door_close), nullptr) << "not a clip it makes";
  EXPECT_TRUE(holder->pendingClips()) << "the win's clip is not collected yet";
  engine.Destroy(object);
  engine.Step(1.0 / 60);
  if (deferred) {
    // Coin, screw_in and click_button make three. Coin was collected twice but made once, and
    // level_win was never asked for.
    EXPECT_EQ(made, 3) << "without threads a clip is made only when collected";
    EXPECT_EQ(madeElsewhere, 0);
  } else {
    EXPECT_GE(made, 3);
    EXPECT_LE(made, 4) << "each clip is made once at most; the one never collected, only if a side thread had begun it";
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, SoundClipThreadsTest,
                         testing::Values(engine::SideThreads::available, engine::SideThreads::none),
                         [](const testing::TestParamInfo<engine::SideThreads>& info) {
                           // Becomes the suffix of each test's name; GoogleTest needs these to be
                           // unique and free of spaces and punctuation.
                           return info.param == engine::SideThreads::available ? "Beside" : "WhenCollected";
                         });

}  // namespace
