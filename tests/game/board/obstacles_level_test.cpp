// The obstacles played through whole levels: real taps, the level's tap loop, boxes and slots.
#include <gtest/gtest.h>

#include "game/audio/audio_clips_holder.h"
#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/chain_expression.h"
#include "game/board/door_screw.h"
#include "game/board/ice_screw.h"
#include "game/board/rope.h"
#include "platform/audio/silent_audio_backend.h"
#include "support/board_harness.h"

namespace boltbox {
namespace {

using testsupport::BoardHarness;
using testsupport::LevelFixture;

// Plays levels loaded from JSON fixtures through BoardHarness, which runs the board and taps
// screws by id. A test lets the level settle, taps, runs on for a set time, and then compares
// trace events, their times and the state of the screws. Taps can be refused, so the tests count
// accepted ones before trusting what follows. Timing is checked either with fine frames or with a
// tolerance of a few normal frames.
constexpr double kFrame = 1.0 / BoardHarness::kFps;
// Seconds a level runs before its first tap.
constexpr double kBoxesInPlace = 0.6;
// One frame lasts 1 ms at this rate, so the tolerance below allows about ten frames.
constexpr double kFineFps = 1000;
constexpr double kFineTolerance = 0.01;

// Counts the accepted taps traced for one screw. A field that is absent falls back to a value that
// does not count.
int Accepted(const BoardHarness& board, std::string_view screw) {
  int count = 0;
  for (const auto& line : board.Events("tap"))
    if (line.fields.value("screw", "") == screw && line.fields.value("accepted", false)) ++count;
  return count;
}

// The parameter is the tapped screw, then its partner.
class ObstacleRopePairTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Whichever end is tapped leaves first; the other follows a third of a flight later and its own
// chain breaks, while the tapped screw's chain holds.
TEST_P(ObstacleRopePairTest, PartnerFollowsTheTappedScrew) {
  const auto [tapped, partner] = GetParam();
  BoardHarness board(LevelFixture("obstacles/rope_chains.json"));
  board.Run(kBoxesInPlace);
  board.Tap(tapped);
  ASSERT_EQ(Accepted(board, tapped), 1);
  // Taken from the trace, so the later times are measured from the tap event itself.
  const double tap = board.TimeOf("tap", tapped);

  // Fine frames, so that the chained waits of both moves keep to the millisecond.
  auto runUntil = [&](double sinceTap) { board.engine().RunSeconds(tap + sinceTap - board.now(), kFineFps); };
  // runUntil takes the time since the tap and runs only what is left, so the next call adds 0.015
  // s, not 0.35 s. The two checks bracket the partner's start at about 0.3417 s.
  runUntil(0.335);
  EXPECT_FALSE(board.screw(partner)->disable) << "the partner has not started yet";
  runUntil(0.35);
  EXPECT_TRUE(board.screw(partner)->disable) << "the partner starts about 0.34 s after the tap";
  runUntil(1.5);

  EXPECT_NEAR(board.TimeOf("arrive", tapped) - tap, 0.75, kFineTolerance);
  // The partner's path takes the same 0.75 s, begun 0.3417 s later: 0.3417 + 0.75 = 1.0917.
  EXPECT_NEAR(board.TimeOf("arrive", partner) - tap, 1.0917, kFineTolerance);
  const auto snaps = board.Events("rope_snap");
  ASSERT_EQ(snaps.size(), 1u);
  // The snap is traced under the tapped screw, while the chain break below is traced under the
  // partner.
  EXPECT_EQ(snaps[0].fields["screw"], tapped);
  EXPECT_NEAR(snaps[0].t - tap, 0.8167, kFineTolerance) << "snaps as the partner's flight ends";

  const auto breaks = board.Events("chain_break");
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(breaks[0].fields["screw"], partner);
  // The fixture names a chained screw after its lock with an m in front, so a locks ma and b locks
  // mb.
  const std::string lockedByTapped = std::string("m") + tapped;
  const std::string lockedByPartner = std::string("m") + partner;
  EXPECT_FALSE(board.screw(lockedByTapped)->isReady);
  EXPECT_TRUE(board.screw(lockedByPartner)->isReady);
}

// Runs the test from both ends, as tap_a and tap_b.
INSTANTIATE_TEST_SUITE_P(EitherEnd, ObstacleRopePairTest, ::testing::Values(std::pair{"a", "b"}, std::pair{"b", "a"}),
                         [](const auto& info) { return std::string("tap_") + info.param.first; });

TEST(ObstacleRopeLevelTest, IcedAndClosedDoorPartnersArePulledOut) {
  BoardHarness board(LevelFixture("obstacles/rope_locked_partners.json"));
  board.Run(kBoxesInPlace);
  // Both partners start locked, so only the rope can bring them out.
  EXPECT_FALSE(board.screw("iced")->isReady);
  EXPECT_FALSE(board.screw("closed")->isReady);
  board.Tap("c");
  // Longer than the 1.09 s or so that a roped partner needs to arrive.
  board.Run(1.5);
  board.Tap("a");
  board.Run(1.5);
  // TimeOf gives -1 for an event that never came, so a positive time means the screw arrived.
  for (const char* id : {"a", "iced", "c", "closed"}) EXPECT_GT(board.TimeOf("arrive", id), 0) << id;
  EXPECT_FALSE(board.screw("closed")->door) << "its door goes as it leaves";
  EXPECT_EQ(board.Events("rope_snap").size(), 2u);
}

TEST(ObstacleRopeLevelTest, PartnerWithoutASlotStaysReadyAndTheRopeSnaps) {
  BoardHarness board(LevelFixture("obstacles/rope_no_slot.json"));
  board.Run(kBoxesInPlace);
  board.Tap("c");  // takes the only holding slot
  const double tap = board.now();
  board.Tap("a");  // into the red box; its blue partner has nowhere to go
  ASSERT_EQ(Accepted(board, "a"), 1);
  // Still before the partner's turn at about 0.34 s, so nothing has been decided about its slot.
  board.Run(0.3);
  EXPECT_TRUE(board.Events("rope_snap").empty());
  board.Run(0.2);
  const auto snaps = board.Events("rope_snap");
  ASSERT_EQ(snaps.size(), 1u);
  // The partner's turn comes at 0.3417 s and the snap 0.1 s later, at 0.4417 s. Normal frames are
  // used here, hence the allowance of two of them.
  EXPECT_NEAR(snaps[0].t - tap, 0.3417 + 0.1, 2 * kFrame);

  Screw* b = board.screw("b");
  EXPECT_FALSE(b->disable);
  EXPECT_TRUE(b->isReady);
  EXPECT_FALSE(b->ropeConnect);
  // Still a child of the board, so it was never handed to a slot.
  EXPECT_EQ(b->transform().parent()->gameObject().name(), "Board");
}

TEST(ObstacleRopeLevelTest, CoveredPartnerSpringsTheTappedScrewBackUntilItIsFree) {
  BoardHarness board(LevelFixture("obstacles/rope_spring.json"));
  board.Run(kBoxesInPlace);
  Screw* a = board.screw("a");
  const engine::Vec3 home = a->transform().position();

  // The second round shows that a spring-back leaves the pair fit to be tapped again.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    board.Tap("a");
    // The tap counts as accepted even though the screw comes back.
    EXPECT_EQ(Accepted(board, "a"), attempt);
    board.Run(1);
    EXPECT_EQ(board.Events("rope_spring_back").size(), static_cast<std::size_t>(attempt));
    // An exact comparison: the screw must return to its very position, with no drift over the
    // rounds.
    EXPECT_EQ(a->transform().position(), home);
    EXPECT_TRUE(a->HasRope());
    EXPECT_FALSE(a->disable);
  }
  EXPECT_TRUE(board.Events("rope_snap").empty());
  EXPECT_EQ(board.TimeOf("arrive", "a"), -1);

  // Unscrewing the lid lets it fall; then the pair leaves together into the two red slots the
  // spring-backs gave back.
  board.Tap("h1");
  board.Tap("h2");
  // The lid must be clear of the partner before the next tap, or the screw would spring back
  // again.
  board.Run(2);
  board.Tap("a");
  board.Run(1.5);
  EXPECT_GT(board.TimeOf("arrive", "a"), 0);
  EXPECT_GT(board.TimeOf("arrive", "b"), 0);
  EXPECT_EQ(board.Events("rope_snap").size(), 1u);
}

TEST(ObstacleIceDoorLevelTest, AcceptedTapsFlipUncoveredDoorsAndBreakUncoveredIce) {
  BoardHarness board(LevelFixture("obstacles/ice_doors.json"));
  board.Run(kBoxesInPlace);
  Screw* open = board.screw("open");
  Screw* closed = board.screw("closed");
  Screw* iced = board.screw("iced");
  Screw* coveredIce = board.screw("coveredIce");
  EXPECT_TRUE(open->isReady);
  EXPECT_FALSE(closed->isReady);

  // One accepted tap reaches the whole board: both doors flip and the uncovered ice loses a layer.
  board.Tap("p1");
  EXPECT_EQ(open->door->statusStart, StatusDoor::close);
  EXPECT_EQ(closed->door->statusStart, StatusDoor::open);
  EXPECT_FALSE(open->isReady);
  EXPECT_TRUE(closed->isReady);
  EXPECT_EQ(iced->ice->countBreak, 1);
  EXPECT_EQ(coveredIce->ice->countBreak, 0);
  EXPECT_EQ(board.Events("door_toggle").size(), 2u);

  // A closed door refuses the tap: nothing flips, no ice breaks.
  board.Tap("open");
  EXPECT_EQ(Accepted(board, "open"), 0);
  EXPECT_EQ(board.Events("door_toggle").size(), 2u);
  EXPECT_EQ(iced->ice->countBreak, 1);

  // Flips both doors back, which makes four toggles and lets the screw named open be tapped.
  board.Tap("p2");
  EXPECT_TRUE(open->isReady);
  EXPECT_EQ(iced->ice->countBreak, 2);

  // The tapped door screw's own door stays as it is; it goes with the screw.
  board.Tap("open");
  ASSERT_EQ(Accepted(board, "open"), 1);
  const auto toggles = board.Events("door_toggle");
  // Two toggles from p1, two from p2 and one from this tap, since the tapped screw's door is left
  // out.
  ASSERT_EQ(toggles.size(), 5u);
  EXPECT_EQ(toggles.back().fields, (nlohmann::json{{"screw", "closed"}, {"open", true}}));
  // The door is gone only after a frame has run.
  board.Frames(1);
  EXPECT_FALSE(open->door);
  // Three accepted taps, p1, p2 and open, took the three layers; the refused one took none.
  EXPECT_EQ(iced->ice->countBreak, 3);
  EXPECT_TRUE(iced->isReady);
  EXPECT_EQ(coveredIce->ice->countBreak, 0) << "a covered screw keeps its ice";
  EXPECT_FALSE(coveredIce->isReady);
  EXPECT_EQ(board.Events("ice_break").size(), 3u);
}

// However many doors flip on one tap, the door sound plays once, at 0.65.
TEST(ObstacleIceDoorLevelTest, OneDoorSoundPerAcceptedTap) {
  // Keeps a list of what was played, which the test reads back.
  const auto audio = std::make_shared<engine::SilentAudioBackend>();
  BoardHarness board(LevelFixture("obstacles/ice_doors.json"));
  auto* soundObject = engine::GameObject::Create("SoundController");
  auto* holder = engine::GameObject::Create("clips", &soundObject->transform())->AddComponent<AudioClipsHolder>();
  // A short clip goes in under each listed name, so the controller can find the door sound by
  // name.
  for (std::string_view name : ConstNameSound::all)
    holder->soundList.push_back(std::make_shared<const AudioClip>(AudioClip{std::string(name), 22050, {0, 900, 0}}));
  SoundController* sound = soundObject->AddComponent<SoundController>(audio);
  board.Run(kBoxesInPlace);
  // The backend records clip ids, not names, so the door sound is played once to learn its id.
  // That play is the first 0.65 in the list compared below.
  sound->PlaySound(ConstNameSound::door_open, 0.65f);
  ASSERT_FALSE(audio->played().empty());
  const engine::AudioClipId doorClip = audio->played().back().clip;
  const auto doorSounds = [&] {
    std::vector<float> volumes;
    for (const auto& played : audio->played())
      if (played.clip == doorClip) volumes.push_back(played.volume);
    return volumes;
  };

  board.Tap("p1");
  ASSERT_EQ(board.Events("door_toggle").size(), 2u);
  // Two doors flipped, yet only one play was added.
  EXPECT_EQ(doorSounds(), (std::vector<float>{0.65f, 0.65f})) << "the one played above, then one for the tap";

  board.Tap("open");  // refused: its door is closed now
  EXPECT_EQ(doorSounds().size(), 2u);
}

TEST(ObstacleLevelTest, LevelWithEveryObstacleIsWon) {
  BoardHarness board(LevelFixture("obstacles/all_obstacles.json"));
  board.Run(kBoxesInPlace);
  EXPECT_FALSE(board.screw("locked")->isReady);
  EXPECT_FALSE(board.screw("iced")->isReady);
  // The order matters: the iced screw comes fourth because the three accepted taps before it take
  // its three layers.
  for (const char* id : {"free", "lead", "locked", "iced", "door"}) {
    board.Tap(id);
    EXPECT_EQ(Accepted(board, id), 1) << id;
    // Lets flights end, a roped partner's included, before the next tap.
    board.Run(2);
  }
  EXPECT_EQ(board.Events("win").size(), 1u);
  EXPECT_TRUE(board.Events("lose").empty());
  EXPECT_EQ(board.Events("chain_break").size(), 1u);
  EXPECT_EQ(board.Events("rope_snap").size(), 1u);
  EXPECT_EQ(board.Events("ice_break").size(), 3u);
}

}  // namespace
}  // namespace boltbox
