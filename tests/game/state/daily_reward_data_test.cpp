// The sign-in calendar's record on the settable wall clock: the day index on local midnights, the
// day states, the stored form, and what a damaged stored text turns into.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game/state/daily_reward_data.h"
#include "game/state/date_text.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace boltboxtest {
namespace {

using boltbox::DailyRewardData;
using boltbox::UserData;
using State = boltbox::DailyRewardItemState;
using namespace std::chrono_literals;

// The last day of January, so the next day's index has to cross a month's end. At 09:30 midnight
// is 14 h 30 min away, and the cases at 14 h 29 min and 14 h 31 min fall on either side of it.
const engine::LocalDateTime kFirstDay = engine::MakeLocalDateTime(2024, 1, 31, 9, 30, 0);

struct DailyRewardDataTest : ::testing::Test {
  engine::Engine engine;
  // Does not own the clock; the engine does. It lets a test move the time after the handover.
  engine::ManualWallClock* clock = nullptr;

  DailyRewardDataTest() {
    auto manual = std::make_unique<engine::ManualWallClock>(kFirstDay);
    // Taken before the move, because the unique_ptr is null afterwards.
    clock = manual.get();
    engine.setWallClock(std::move(manual));
  }

  static std::vector<State> States(const DailyRewardData& record) {
    std::vector<State> states;
    for (int day = 0; day < DailyRewardData::kDaysShown; ++day) states.push_back(record.GetDayState(day));
    return states;
  }
};

TEST_F(DailyRewardDataTest, TheCalendarsDaysFromAFreshInstallOn) {
  constexpr State N = State::normal, C = State::current, K = State::claimed, R = State::recover;
  struct Case {
    const char* name;
    std::chrono::minutes sinceFirstDay;  // from 09:30 on the first day
    std::vector<int> claimed;
    int todayIndex;
    std::vector<State> states;  // today reads current, claimed or not
    bool claimableToday;
  };
  // Take the row at 72 h: 31 January plus three days is 3 February, index 3. Days 0 and 1 are
  // claimed, day 2 has passed unclaimed and reads recover, day 3 is current and the later days are
  // normal. In the last row day 3 was claimed but lies ahead of index 2, so it reads normal: the
  // claim does not show until its day has passed.
  const Case cases[] = {
      {"fresh install", 0min, {}, 0, {C, N, N, N, N, N, N}, true},
      {"late on the first day, claimed", 14h + 29min, {0}, 0, {C, N, N, N, N, N, N}, false},
      {"just after the first midnight", 14h + 31min, {0}, 1, {K, C, N, N, N, N, N}, true},
      {"three days later, days 0 and 1 claimed", 72h, {0, 1}, 3, {K, K, R, C, N, N, N}, true},
      {"claiming day 2 twice", 72h, {0, 2, 2}, 3, {K, R, K, C, N, N, N}, true},
      {"ten days later", 240h, {0, 3, 6}, 10, {K, R, R, K, R, R, K}, false},
      {"the clock set a day before the first day", -24h, {}, -1, {N, N, N, N, N, N, N}, false},
      {"the clock set back after day 3 was claimed", 48h, {0, 3}, 2, {K, R, C, N, N, N, N}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // UserData keeps its values from one pass to the next. Clearing both texts makes each row
    // start as a fresh install; otherwise the first day written by an earlier pass would be picked
    // up.
    UserData::DailyData("");
    UserData::firstDayStringData("");
    clock->Set(kFirstDay);
    DailyRewardData record = DailyRewardData::GetInstanceFromData();
    EXPECT_EQ(record.firstDayStr, "01/31/2024");
    // With no first day stored, loading takes today's date and writes it to the profile at once,
    // while the record itself waits for SaveData.
    EXPECT_EQ(UserData::firstDayStringData(), "01/31/2024");
    EXPECT_EQ(UserData::DailyData(), "") << "loading saves nothing";
    // The clock still stands on the first day here, so SetDayClaimed also takes days that lie
    // ahead, such as day 6.
    for (int day : c.claimed) record.SetDayClaimed(day);
    clock->Set(kFirstDay + c.sinceFirstDay);
    EXPECT_EQ(record.GetTodayIndex(), c.todayIndex);
    EXPECT_EQ(States(record), c.states);
    EXPECT_FALSE(record.IsDayClaimed(10));
    // In the row ten days later, today's index is 10 and day 10 is unclaimed, yet nothing can be
    // claimed. Being unclaimed is not enough: the index must also be one of the seven days shown.
    EXPECT_EQ(record.IsTodayClaimable(), c.claimableToday);
    // Day 2 reads claimed only in the row that claims it twice, and there the list must hold it
    // once.
    EXPECT_EQ(std::count(record.listDayClaimed.begin(), record.listDayClaimed.end(), 2), c.states[2] == K ? 1 : 0);
  }
}

TEST_F(DailyRewardDataTest, ClaimsAreStoredOnceEachInClaimOrderAsCompactJson) {
  UserData::firstDayStringData("01/31/2024");
  DailyRewardData record = DailyRewardData::GetInstanceFromData();
  // The second 3 is dropped and the order of claiming is kept, not sorted, which gives 0, 3, 1
  // below.
  for (int day : {0, 3, 1, 3}) record.SetDayClaimed(day);
  record.SaveData();
  EXPECT_EQ(UserData::DailyData(), R"({"firstDayStr":"01/31/2024","listDayClaimed":[0,3,1]})");

  // The stored record wins over the profile's first day from then on.
  UserData::firstDayStringData("05/10/2024");
  const DailyRewardData loaded = DailyRewardData::GetInstanceFromData();
  EXPECT_EQ(loaded.firstDayStr, "01/31/2024");
  EXPECT_EQ(loaded.listDayClaimed, (std::vector<int>{0, 3, 1}));
  // The clock still stands on 31 January, so the index is 0. Counted from the profile's 10 May it
  // would be -100.
  EXPECT_EQ(loaded.GetTodayIndex(), 0);
}

TEST_F(DailyRewardDataTest, ADamagedRecordStartsANewOneWithOneErrorAndTouchesNothingElse) {
  const std::string megabyte(1 << 20, '{');
  // A record is read whole or not at all. In the second row one text element among the numbers
  // also discards the valid claim on day 0, and a member too few or too many is refused just like
  // text that is not JSON.
  const std::string cases[] = {
      "not json at all",
      R"({"firstDayStr":"01/31/2024","listDayClaimed":[0,"1"]})",
      R"({"firstDayStr":20240131,"listDayClaimed":[]})",
      R"({"firstDayStr":"01/31/2024"})",
      R"({"firstDayStr":"01/31/2024","listDayClaimed":[0],"extra":1})",
      R"([0,1,2])",
      megabyte,
  };
  for (const std::string& stored : cases) {
    SCOPED_TRACE(stored.substr(0, 60));
    UserData::DailyData(stored);
    UserData::firstDayStringData("01/29/2024");
    UserData::CountCoin(420);
    UserData::SetValuePowerUp("Hammer", 3);
    UserData::LevelUnlocked(17);
    // Created anew in each pass, so the count of lines starts from zero for every row.
    engine::LogCapture log;
    const DailyRewardData record = DailyRewardData::GetInstanceFromData();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("\"dailyData\""), std::string::npos) << log.Lines()[0];
    // Keeps the message from quoting the stored text in full, which in the megabyte row would be
    // over a million characters.
    EXPECT_LT(log.Lines()[0].size(), 400u);
    EXPECT_TRUE(record.listDayClaimed.empty());
    // 29 to 31 January is two days. Three of the damaged texts hold a readable first day of 31
    // January, which would give 0, so the day comes from the profile and not from the refused
    // record.
    EXPECT_EQ(record.GetTodayIndex(), 2) << "the calendar keeps the player's first day";
    // Repaired in place, so the next load finds a good record and says nothing.
    EXPECT_EQ(UserData::DailyData(), R"({"firstDayStr":"01/29/2024","listDayClaimed":[]})");
    DailyRewardData::GetInstanceFromData();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(UserData::firstDayStringData(), "01/29/2024");
    EXPECT_EQ(UserData::CountCoin(), 420);
    EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 3);
    EXPECT_EQ(UserData::LevelUnlocked(), 17);
  }
}

// Left unread, a bad first day would start the calendar again on every load's own day, and each
// day's claim would land on day 0. It is repaired once and the calendar moves on from there.
TEST_F(DailyRewardDataTest, AFirstDayThatDoesNotReadIsRepairedOnceAndTheCalendarStopsMoving) {
  struct Case {
    const char* name;
    const char* profileFirstDay;
    const char* firstDayAfter;  // the repaired day
    int indexNextDay;
  };
  // The clock moves to 1 February later on, which is day 3 counted from 29 January and day 1 from
  // 31 January. In the second row the profile's text has 31 in the month's place and does not read
  // either, so today takes over.
  const Case cases[] = {
      {"the profile's first day stands in", "01/29/2024", "01/29/2024", 3},
      {"no good first day anywhere: today", "31/01/2024", "01/31/2024", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock->Set(kFirstDay);
    UserData::firstDayStringData(c.profileFirstDay);
    // The record is well formed and only its date is impossible. Unlike a damaged record it
    // therefore keeps its claims, and day 0 stays in the list.
    UserData::DailyData(R"({"firstDayStr":"13/45/2024","listDayClaimed":[0]})");
    engine::LogCapture log;
    const DailyRewardData record = DailyRewardData::GetInstanceFromData();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("13/45/2024"), std::string::npos);
    EXPECT_EQ(record.firstDayStr, c.firstDayAfter);
    EXPECT_EQ(record.listDayClaimed, std::vector<int>{0});
    // The repair goes to both places, the profile and the stored record, so that later loads agree
    // on the first day.
    EXPECT_EQ(UserData::firstDayStringData(), c.firstDayAfter);
    EXPECT_EQ(UserData::DailyData(), std::string(R"({"firstDayStr":")") + c.firstDayAfter + R"(","listDayClaimed":[0]})");

    clock->Set(kFirstDay + 24h);
    // Loads again on the next day. Had the repaired day not been stored, the second row would take
    // 1 February as its first day and give index 0.
    const DailyRewardData nextDay = DailyRewardData::GetInstanceFromData();
    EXPECT_EQ(nextDay.GetTodayIndex(), c.indexNextDay);
    EXPECT_EQ(nextDay.GetDayState(0), State::claimed);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

}  // namespace
}  // namespace boltboxtest
