// Each profile timer against the device clock jumping an hour, a day or a year, either way, while
// the game is away; then ordinary time passes and the timer must still run right.
#include <gtest/gtest.h>

#include "game/state/helper_fixture.h"

namespace boltboxtest {
namespace {

using boltbox::Helper;
using boltbox::UserData;

struct Jump {
  const char* name;
  std::chrono::seconds by;
  int heartsAfter;         // 1 heart, then the jump, then 600 s away
  bool bundleOver;         // 3600 s of infinite hearts, then the jump
  bool spinFree;           // a 3600 s spin cool-down, then the jump
  bool streakOverAtOnce;   // a campaign begun today, then the jump
  int daysCounted;         // a start after the jump, then one after jumping back
};

constexpr std::chrono::seconds kYear = std::chrono::hours(24 * 365);

// A heart takes 300 s. From 1 heart, four more need 1200 s, so even an hour ahead fills all 5. A
// jump back earns nothing, and the 600 s after it bring two hearts, which makes 3.
const Jump kJumps[] = {
    {"HourAhead", 1h, 5, true, true, false, 0},
    {"HourBack", -1h, 3, false, false, false, 0},
    {"DayAhead", 24h, 5, true, true, false, 1},
    {"DayBack", -24h, 3, false, false, false, 0},
    {"YearAhead", kYear, 5, true, true, true, 1},
    {"YearBack", -kYear, 3, false, false, false, 0},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Jump& jump, std::ostream* out) { *out << jump.name; }

class ClockJumpTest : public HelperFixture, public ::testing::WithParamInterface<Jump> {
 protected:
  // Only the wall clock moves between pause and resume, with no engine step, so the timers must
  // work out the time away from the clock.
  void AwayWhileTheClockJumps(std::chrono::seconds by) {
    engine.NotifyApplicationPause(true);
    clock->Advance(by);
    engine.NotifyApplicationPause(false);
  }
};

TEST_P(ClockJumpTest, HeartsRefillAtTheirPaceAfterwards) {
  UserData::CountHeart(1);
  Helper* helper = StartHelper();
  AwayWhileTheClockJumps(GetParam().by);
  AwayWhileTheClockJumps(600s);
  EXPECT_EQ(UserData::CountHeart(), GetParam().heartsAfter);
  if (GetParam().heartsAfter < Helper::MAX_HEART) {
    EXPECT_EQ(helper->timeHeart, 299);
    // The stamp is the time just after the jump back, where the 600 s began. The older stamp would
    // lie in the future and hold up the refill.
    EXPECT_EQ(UserData::dayStartTimeHeart(), boltbox::FormatStamp(clock->Now() - 600s)) << "no stamp left ahead";
  }
}

TEST_P(ClockJumpTest, InfiniteHeartsLastNoLongerThanGranted) {
  UserData::CountHeart(2);
  Helper* helper = StartHelper();
  UserData::Is_heart_infinite(true);
  helper->StartTimerBundle(3600, true);
  AwayWhileTheClockJumps(GetParam().by);
  AwayWhileTheClockJumps(600s);
  EXPECT_EQ(UserData::Is_heart_infinite(), !GetParam().bundleOver);
  if (!GetParam().bundleOver) {
    // 3600 less 600 leaves 3000, and the timer has already ticked once on return. The jump back
    // itself neither costs nor adds time.
    EXPECT_EQ(helper->timeLimitBundle, 2999) << "3600 granted, 600 s spent since the jump";
    AwayWhileTheClockJumps(3000s);
    EXPECT_FALSE(UserData::Is_heart_infinite());
  }
}

TEST_P(ClockJumpTest, TheSpinCoolDownKeepsWhatWasLeft) {
  Helper* helper = StartHelper();
  UserData::Is_free_spin(false);
  helper->StartTimerSpin(3600);
  // The remainder is saved before the clock moves, so that ContinueTimerSpin meets the jump
  // between saving and resuming.
  helper->SaveTimerSpin();
  clock->Advance(GetParam().by);
  helper->ContinueTimerSpin();
  EXPECT_EQ(UserData::Is_free_spin(), GetParam().spinFree);
  if (!GetParam().spinFree) {
    EXPECT_EQ(helper->timeLimitSpin, 3598) << "the saved remainder, less its first tick";
  }
}

TEST_P(ClockJumpTest, TheWinStreakCampaignEndsSixtyHoursAfterItsStart) {
  Helper* helper = StartHelper();
  // With a start at midnight, a jump of one day leaves the campaign less than 48 h old, short of
  // its 60 h. Only the year ahead ends it at once.
  UserData::dayStartWinStreak(boltbox::FormatStamp(boltbox::LocalMidnight(kNow)));
  UserData::WinStreak(7);
  clock->Advance(GetParam().by);
  helper->CheckEndDayWinStreak();
  EXPECT_EQ(UserData::WinStreak(), GetParam().streakOverAtOnce ? 0 : 7);
  const auto start = helper->ConvertStartDayWinStreak();
  ASSERT_TRUE(start);
  EXPECT_LE(*start, clock->Now()) << "no campaign starts in the future";
  if (GetParam().streakOverAtOnce) return;
  // Measured from the start as the helper now reports it, since a jump back may have moved it. The
  // streak survives at 59 h and ends at exactly 60 h.
  clock->Set(*start + 59h);
  helper->CheckEndDayWinStreak();
  EXPECT_EQ(UserData::WinStreak(), 7);
  clock->Set(*start + 60h);
  helper->CheckEndDayWinStreak();
  EXPECT_EQ(UserData::WinStreak(), 0);
}

TEST_P(ClockJumpTest, ADayCountsOnlyWhenItPassesTheLatestDaySeen) {
  Helper* helper = CreateHelper();
  // Any value but zero would do: a newly counted day resets it, so it shows whether a day was
  // counted.
  UserData::CountSpinDay(2);
  clock->Advance(GetParam().by);
  helper->Count_Session_Day();
  clock->Set(kNow);
  helper->Count_Session_Day();
  EXPECT_EQ(UserData::DayActive(), GetParam().daysCounted);
  EXPECT_EQ(UserData::CountSpinDay(), GetParam().daysCounted > 0 ? 0 : 2);
  // Sessions count whatever the date says: the two calls above and one from the set-up.
  EXPECT_EQ(UserData::Session(), 3);
  // After a day or a year ahead the count is already 1, and this day does not pass the latest one
  // seen. In the other rows it goes from 0 to 1 here.
  clock->Set(kNow + 24h);
  helper->Count_Session_Day();
  EXPECT_EQ(UserData::DayActive(), 1) << "the day after the latest day seen, whatever came between";
}

// The prefix is left empty, so the case's name alone tells the runs apart. It must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(, ClockJumpTest, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boltboxtest
