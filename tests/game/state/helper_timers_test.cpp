/*
 * Checks the manager's countdowns and day-based records by seeding the saved values, then
 * creating, pausing or resuming the manager and comparing stored values, time left and posted
 * events. Two clocks move independently: Step and RunSeconds drive the countdown ticks, while
 * `clock` supplies the wall time behind stamps and time away. A test that needs both to pass moves
 * both. A countdown ticks once as it starts, so a fresh 300 s heart period reads 299. Seeding has
 * to come before creation, since the manager reads the saved values as it comes up.
 */
#include <algorithm>

#include "game/state/type_update_ui_home_screen.h"
#include "helper_fixture.h"
#include "platform/engine/log.h"

using namespace boltbox;
using namespace boltboxtest;
using E = EventID;

namespace {

// Being a component lets it own a subscription, so destroying its object shows what happens to a
// subscriber that has gone.
struct TickLog : engine::Component {
  std::vector<int> seen;
};

}  // namespace

TEST_F(HelperFixture, HeartsAreCreditedFromTheStampsAtStart) {
  struct Case {
    const char* name;
    int hearts;
    std::string periodStart, lastQuit;
    int heartsAfter;
    int timeHeartAfterFirstTick;  // the routine's first tick runs at once
    std::string periodStartAfter, lastQuitAfter;
    std::vector<E> posted;
  };
  // A credit for time away posts one UpDateHeart however many hearts it adds. A completed period
  // posts UpDateHeart and then EndTimeHeart, even when the hearts are still below five, as in the
  // crash case that goes from 3 to 4.
  const std::vector<E> none, credited{E::UpDateHeart}, completed{E::UpDateHeart, E::EndTimeHeart},
      creditedAndCompleted{E::UpDateHeart, E::UpDateHeart, E::EndTimeHeart};
  const Case cases[] = {
      // 100 s into the period at quitting, back 400 s later: q = 400, n = 1, the period completes at once.
      {"3 hearts, 400 s away", 3, StampAt(-500s), StampAt(-400s), 5, 0, "", "", creditedAndCompleted},
      // d = -500, n = 2: d - d * n = 500, capped at 300.
      {"1 heart, 700 s away", 1, StampAt(-800s), StampAt(-700s), 3, 299, StampAt(-800s), "", credited},
      // q = 0 credits nothing; the overrun period then completes: at most one heart.
      {"crash without a quit time", 3, StampAt(-1000s), "", 4, 299, StampAt(0s), "", completed},
      {"period running", 4, StampAt(-100s), StampAt(-50s), 4, 199, StampAt(-100s), StampAt(-50s), none},
      // A period start ahead of now is rewritten to now.
      {"clock moved back", 4, StampAt(3600s), StampAt(-50s), 4, 299, StampAt(0s), StampAt(-50s), none},
      {"full hearts: stamps cleared", 5, StampAt(-100s), StampAt(-50s), 5, 0, "", "", none},
      {"unparsable stamp: new period", 2, "yesterday", "", 2, 299, StampAt(0s), "", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous manager has to be gone before the next is created, because a second one would
    // remove itself as a copy. The events are cleared after the frame so that the old manager's
    // posts don't count for the case.
    if (Helper::instance) engine.Destroy(&Helper::instance->gameObject());
    engine.Step(0.01);
    events.clear();
    UserData::CountHeart(c.hearts);
    UserData::dayStartTimeHeart(c.periodStart);
    UserData::latsTimeOpenGame(c.lastQuit);

    // No frame is run after creation, so the credit, the stamps and the first tick all belong to
    // the creation steps. For the running period this gives 300 - 100 = 200 s left, and 199 after
    // that tick.
    Helper* helper = CreateHelper();
    EXPECT_EQ(UserData::CountHeart(), c.heartsAfter);
    EXPECT_EQ(helper->timeHeart, c.timeHeartAfterFirstTick);
    EXPECT_EQ(UserData::dayStartTimeHeart(), c.periodStartAfter);
    EXPECT_EQ(UserData::latsTimeOpenGame(), c.lastQuitAfter);
    EXPECT_EQ(events, c.posted);
  }
}

// A fresh profile has five hearts, so the first UpdateHeart starts no routine and writes no stamp.
// With four hearts the same call starts a period and stamps its beginning.
TEST_F(HelperFixture, FullHeartsLeaveUpdateHeartIdle) {
  Helper* helper = CreateHelper();
  helper->UpdateHeart();
  EXPECT_FALSE(helper->ieTimerHeart);
  EXPECT_EQ(UserData::dayStartTimeHeart(), "");
  UserData::CountHeart(4);
  helper->UpdateHeart();
  EXPECT_EQ(helper->timeHeart, 299);
  EXPECT_EQ(UserData::dayStartTimeHeart(), StampAt(0s));
}

TEST_F(HelperFixture, ResumingAfterTheClockWasMovedBackRestartsTheFullPeriod) {
  UserData::CountHeart(3);
  Helper* helper = StartHelper();
  // Both clocks move by 100 s, so the countdown (299 - 100 = 199) and the wall time agree before
  // the pause.
  clock->Advance(100s);
  engine.RunSeconds(100, 10);
  EXPECT_EQ(helper->timeHeart, 199);
  engine.NotifyApplicationPause(true);
  EXPECT_EQ(UserData::latsTimeOpenGame(), StampAt(100s));
  // Now lies 3500 s before the stored period start. Counting from that stamp would give a negative
  // elapsed time; instead the period begins again at 300 and ticks to 299, with no heart credited.
  clock->Set(kNow + 100s - 1h);
  engine.NotifyApplicationPause(false);
  EXPECT_EQ(helper->timeHeart, 299);
  EXPECT_EQ(UserData::CountHeart(), 3);
}

TEST_F(HelperFixture, HeartsTickOnRealTimeAndSpinOnGameTime) {
  UserData::CountHeart(4);
  Helper* helper = StartHelper();
  // Set before the countdown starts: the spin cool-down belongs to a spin that has been used.
  UserData::Is_free_spin(false);
  helper->StartTimerSpin(60);
  auto* heartTicks = engine.CreateObject("bar")->AddComponent<TickLog>();
  auto* spinTicks = engine.CreateObject("home")->AddComponent<TickLog>();
  // Subscribing happens after the first tick of both countdowns, so the first values seen are 298
  // and 58, not 299 and 59. The handle is kept to unsubscribe this one explicitly; the spin
  // subscription ends with its owner.
  const auto heartHandle =
      helper->updateTextTimeHeart.Subscribe(*heartTicks, [heartTicks](int s) { heartTicks->seen.push_back(s); });
  helper->updateTextTimeSpin.Subscribe(*spinTicks, [spinTicks](int s) { spinTicks->seen.push_back(s); });

  // A zero time scale stops game time while real time runs on, which separates the two countdowns.
  engine.time().timeScale = 0;
  engine.RunSeconds(3, 10);
  EXPECT_EQ(heartTicks->seen, (std::vector<int>{298, 297, 296}));
  EXPECT_TRUE(spinTicks->seen.empty()) << "the spin cool-down stands still while the game is paused";

  engine.time().timeScale = 1;
  engine.RunSeconds(2, 10);
  EXPECT_EQ(spinTicks->seen, (std::vector<int>{58, 57}));
  helper->updateTextTimeHeart.Unsubscribe(heartHandle);
  engine.Destroy(&spinTicks->gameObject());
  engine.RunSeconds(1, 10);
  // Three ticks while paused and two after it; the tick after unsubscribing is not among them.
  EXPECT_EQ(heartTicks->seen.size(), 5u) << "unsubscribed";
  EXPECT_EQ(helper->timeLimitSpin, 56) << "a destroyed subscriber is skipped, the countdown goes on";

  events.clear();
  payloads.clear();
  // The countdowns stand at 293 and 56 here, so 295 s finishes both, the spin first; this fixes
  // the order of the four events. The wall clock is not moved in this test, so the running
  // countdowns rely on engine time alone.
  engine.RunSeconds(295, 10);
  EXPECT_EQ(UserData::CountHeart(), 5);
  EXPECT_EQ(UserData::dayStartTimeHeart(), "");
  EXPECT_EQ(events, (std::vector<E>{E::CountDownSpinComplete, E::UpdateUiHomeScreen, E::UpDateHeart, E::EndTimeHeart}));
  EXPECT_TRUE(UserData::Is_free_spin());
  // The recorder appends events and payloads together, so index 1 is the payload of the
  // UpdateUiHomeScreen post.
  EXPECT_EQ(std::any_cast<TypeUpdateUiHomeScreen>(payloads[1]), TypeUpdateUiHomeScreen::noti);
}

TEST_F(HelperFixture, BundleExtensionAddsToTheTimeLeftAndSurvivesAPause) {
  UserData::CountHeart(2);
  UserData::Is_heart_infinite(true);
  // An hour that began 1800 s ago leaves 1800 s, the value the test puts into the running
  // countdown below.
  UserData::intervalInfinityHeart(3600);
  UserData::dayStartTimeInfinity(StampAt(-1800s));
  Helper* helper = CreateHelper();
  EXPECT_FALSE(helper->ieTimerHeart) << "no heart period while hearts are infinite";
  helper->timeLimitBundle = 1800;

  events.clear();
  helper->StartTimerBundle(600, false);
  EXPECT_EQ(helper->timeLimitBundle, 1800);
  EXPECT_EQ(UserData::intervalInfinityHeart(), 3600);
  EXPECT_TRUE(events.empty()) << "a shorter non-incremental period changes nothing";

  // Adds to what is left: 1800 + 3600 = 5400. Since the start stamp stays 1800 s in the past, the
  // stored length has to be 7200; storing 5400 would lose those 1800 s at the next resume.
  helper->StartTimerBundle(3600, true);
  EXPECT_EQ(helper->timeLimitBundle, 5399) << "5400 left; the first tick runs at once";
  EXPECT_EQ(UserData::dayStartTimeInfinity(), StampAt(-1800s)) << "an extension keeps the first start";
  EXPECT_EQ(UserData::intervalInfinityHeart(), 7200) << "the stored length covers the 1800 s already spent";
  EXPECT_EQ(events, (std::vector<E>{E::SetStatusInfinityHeart}));

  engine.NotifyApplicationPause(true);
  // Moving the wall clock alone makes the resume work from the stamps: 7200 - 1800 - 600 = 4800,
  // then the first tick.
  clock->Advance(600s);
  engine.NotifyApplicationPause(false);
  EXPECT_EQ(helper->timeLimitBundle, 4799) << "5400 minus the 600 s away";
}

TEST_F(HelperFixture, InfiniteHeartsThatRanOutWhileAwayEndAtStart) {
  UserData::Is_heart_infinite(true);
  UserData::intervalInfinityHeart(3600);
  // The hour ended 400 s ago. The heart period that follows starts from now, so those 400 s earn
  // nothing towards a heart.
  UserData::dayStartTimeInfinity(StampAt(-4000s));
  UserData::CountHeart(3);
  StartHelper();
  EXPECT_FALSE(UserData::Is_heart_infinite());
  EXPECT_EQ(UserData::dayStartTimeInfinity(), "");
  EXPECT_EQ(UserData::dayStartTimeHeart(), StampAt(0s)) << "a heart period starts from now";
  EXPECT_EQ(events, (std::vector<E>{E::SetStatusInfinityHeart}));
}

TEST_F(HelperFixture, SpinCoolDownIsRestoredFromTheSavedRemainder) {
  struct Case {
    const char* name;
    bool freeSpin;
    int saved;
    // Uses FormatDateTime's text, not the digit stamp that the heart tests get from StampAt.
    std::string savedAt;
    int leftAfterFirstTick;
    bool endedAtStart;
  };
  const Case cases[] = {
      {"free spin available: nothing to restore", true, 500, "", 0, false},
      {"300 s away from 1000 s", false, 1000, FormatDateTime(kNow - 300s), 699, false},
      {"saved 0 (a crash skipped the save)", false, 0, "", 0, true},
      {"away longer than the remainder", false, 100, FormatDateTime(kNow - 300s), -200, true},
      {"clock moved back: no time counts", false, 1000, FormatDateTime(kNow + 600s), 999, false},
      {"a saved time that does not parse keeps the remainder", false, 1000, "10/05/2024 11:55:00", 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (Helper::instance) engine.Destroy(&Helper::instance->gameObject());
    engine.Step(0.01);
    events.clear();
    UserData::Is_free_spin(c.freeSpin);
    UserData::SecondsQuitSpin(c.saved);
    UserData::DateQuitSpin(c.savedAt);
    engine::LogCapture log;

    Helper* helper = StartHelper();
    // Time away is subtracted before the first tick: 1000 - 300 - 1 = 699. A remainder that has
    // run out is not clamped and does not tick, hence 100 - 300 = -200.
    EXPECT_EQ(helper->timeLimitSpin, c.leftAfterFirstTick);
    EXPECT_EQ(UserData::Is_free_spin(), c.freeSpin || c.endedAtStart);
    const std::vector<E> completion{E::CountDownSpinComplete, E::UpdateUiHomeScreen};
    EXPECT_EQ(events, c.endedAtStart ? completion : std::vector<E>{});
    // The case with a free spin restores nothing, so consuming the saved time is checked for the
    // others.
    if (!c.freeSpin) {
      EXPECT_EQ(UserData::DateQuitSpin(), "") << "the saved time is consumed";
    }
    EXPECT_EQ(log.Contains("is not a yyyy-MM-dd HH:mm:ss time"), c.savedAt == "10/05/2024 11:55:00");
  }
}

TEST_F(HelperFixture, PauseAndQuitSaveTheSpinCoolDown) {
  Helper* helper = StartHelper();
  UserData::Is_free_spin(false);  // the free spin was just taken
  helper->StartTimerSpin(3600);
  engine.RunSeconds(10, 10);
  clock->Advance(10s);
  engine.NotifyApplicationQuit();
  // Compared with the live field: what is saved is the time left at that moment, 3599 - 10 = 3589.
  EXPECT_EQ(UserData::SecondsQuitSpin(), helper->timeLimitSpin);
  EXPECT_EQ(UserData::DateQuitSpin(), "2024-05-10 12:00:10");
  EXPECT_EQ(UserData::latsTimeOpenGame(), StampAt(10s));

  // With a free spin available nothing is cooling down, so saving writes 0 and an empty time over
  // the values from the quit. A later start then finds no old remainder to restore.
  UserData::Is_free_spin(true);
  engine.NotifyApplicationPause(true);
  EXPECT_EQ(UserData::SecondsQuitSpin(), 0);
  EXPECT_EQ(UserData::DateQuitSpin(), "");
}

TEST_F(HelperFixture, TimeAwayCountsForTheSpinCoolDownAndADayAwayGivesTheSpinsBack) {
  Helper* helper = StartHelper();
  UserData::Is_free_spin(false);
  UserData::CountSpinDay(3);
  helper->StartTimerSpin(3600);  // 3599 after its first tick
  engine.NotifyApplicationPause(true);
  // The engine does not run during these 30 minutes, so the drop from 3599 comes from comparing
  // wall times.
  clock->Advance(30min);
  engine.NotifyApplicationPause(false);
  EXPECT_EQ(helper->timeLimitSpin, 3599 - 1800 - 1) << "the time away, then the restarted routine's first tick";
  EXPECT_FALSE(UserData::Is_free_spin());
  EXPECT_EQ(UserData::CountSpinDay(), 3) << "the same day";

  events.clear();
  engine.NotifyApplicationPause(true);
  // A day exceeds the 1798 s left and also changes the date, so one resume both ends the cool-down
  // and resets the daily spins. The completion is counted in the list instead of comparing the
  // whole list, which leaves room for other events.
  clock->Advance(24h);
  engine.NotifyApplicationPause(false);
  EXPECT_TRUE(UserData::Is_free_spin());
  EXPECT_EQ(std::count(events.begin(), events.end(), E::CountDownSpinComplete), 1);
  EXPECT_EQ(UserData::CountSpinDay(), 0) << "a new day";
  EXPECT_EQ(UserData::DayActive(), 1);
}

TEST_F(HelperFixture, WinStreakCampaignEndsAfter60Hours) {
  struct Case {
    const char* name;
    std::string start;
    bool restarted;
    bool countsReset;
  };
  // The limit is inclusive: exactly 60 hours is over. The new campaign starts at midnight of the
  // current day, not at the current time of 12:00.
  const Case cases[] = {
      {"59 hours old: still running", StampAt(-59h), false, false},
      {"60 hours old: over", StampAt(-60h), true, true},
      {"a stamp that does not parse restarts the campaign only", "2024-05-08", true, false},
  };
  Helper* helper = StartHelper();
  ASSERT_FALSE(helper->configStreak.rewardStreaks.empty());
  const int tier = helper->configStreak.rewardStreaks.back().levelStreak;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The values are set to differ from a fresh campaign's, so both a reset and its absence show.
    // The unparsable stamp gets a new start date while the streak, the end flag and the claimed
    // tier stay.
    UserData::dayStartWinStreak(c.start);
    UserData::WinStreak(7);
    UserData::EndCampainWinStreak(true);
    UserData::SetStatusGetWinStreak(tier, true);
    helper->CheckEndDayWinStreak();
    EXPECT_EQ(UserData::dayStartWinStreak(), c.restarted ? "20240510000000" : c.start);
    EXPECT_EQ(UserData::WinStreak(), c.countsReset ? 0 : 7);
    EXPECT_EQ(UserData::EndCampainWinStreak(), !c.countsReset);
    EXPECT_EQ(UserData::GetStatusGetWinStreak(tier), !c.countsReset);
  }
  UserData::dayStartWinStreak("");
  helper->CheckEndDayWinStreak();
  EXPECT_EQ(UserData::dayStartWinStreak(), "") << "no campaign, nothing to end";
}

TEST_F(HelperFixture, StartsAreCountedAndANewDayResetsTheDailySpins) {
  Helper* helper = CreateHelper();
  EXPECT_EQ(UserData::Session(), 1);
  // The last-seen day is stored day first with dashes, unlike the first day, which is stored month
  // first with slashes.
  EXPECT_EQ(UserData::OldDay(), "10-05-2024");
  EXPECT_EQ(UserData::DayActive(), 0);

  UserData::CountSpinDay(2);
  // From noon this reaches 23:00, so the session count rises while the day stays. The further hour
  // lands exactly on midnight and counts as a new day, although just 12 hours have passed since
  // the start.
  clock->Advance(11h);
  helper->Count_Session_Day();
  EXPECT_EQ(UserData::Session(), 2);
  EXPECT_EQ(UserData::DayActive(), 0) << "same day";
  EXPECT_EQ(UserData::CountSpinDay(), 2);

  clock->Advance(1h);
  helper->Count_Session_Day();
  EXPECT_EQ(UserData::OldDay(), "11-05-2024");
  EXPECT_EQ(UserData::DayActive(), 1);
  EXPECT_EQ(UserData::CountSpinDay(), 0);
}

TEST_F(HelperFixture, StartUpChecksRunOncePerInstall) {
  // An hour-old campaign is far from its 60-hour end, so its disappearance at start comes from the
  // one-time clean-up and not from expiry.
  UserData::dayStartWinStreak(StampAt(-1h));
  StartHelper();
  EXPECT_FALSE(UserData::resetData());
  EXPECT_EQ(UserData::dayStartWinStreak(), "") << "the one-time clean-up";
  EXPECT_EQ(UserData::firstDayStringData(), "05/10/2024");

  Helper* helper = Helper::instance;
  UserData::dayStartWinStreak(StampAt(-1h));
  clock->Advance(48h);
  // Called again two days later, both checks leave their data alone: the clean-up flag is already
  // false and the first day is already stored.
  helper->ResetData();
  helper->CheckFirstDay();
  EXPECT_EQ(UserData::dayStartWinStreak(), StampAt(-1h));
  EXPECT_EQ(UserData::firstDayStringData(), "05/10/2024");
}

TEST_F(HelperFixture, AnUnsettledLossCostsAHeartAtStartEvenWithInfiniteHearts) {
  struct Case {
    int hearts;
    int heartsAfter;
  };
  // The second case has no heart to take, and the count stays at 0 instead of going negative.
  for (const Case c : {Case{3, 2}, Case{0, 0}}) {
    if (Helper::instance) engine.Destroy(&Helper::instance->gameObject());
    engine.Step(0.01);
    engine::LogCapture log;
    UserData::Is_heart_infinite(true);
    UserData::intervalInfinityHeart(3600);
    UserData::dayStartTimeInfinity(StampAt(0s));
    UserData::quitLose(true);
    UserData::CountHeart(c.hearts);
    Helper* helper = StartHelper();
    EXPECT_EQ(UserData::CountHeart(), c.heartsAfter);
    EXPECT_FALSE(UserData::quitLose());
    EXPECT_TRUE(log.Contains("---> quitLose <---"));
    EXPECT_TRUE(UserData::Is_heart_infinite());
    // The count is below five in both cases, which would otherwise start a period; the infinite
    // hearts hold it back.
    EXPECT_FALSE(helper->ieTimerHeart) << "no regeneration period is started";
  }
}
