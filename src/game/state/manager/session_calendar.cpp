/*
 * Compares dates saved as text in the profile with the local clock to count active days and end a
 * win-streak campaign, and settles what an interrupted game left behind. The steps keep no state
 * here: they read and write the profile through UserData. A saved play day or streak start that
 * cannot be parsed is logged and replaced by today.
 */
#include "game/state/manager/session_calendar.h"

#include <chrono>
#include <string>

#include "game/state/date_text.h"
#include "game/state/helper.h"
#include "game/state/profile_store.h"
#include "game/state/user_data.h"
#include "platform/engine/log.h"

namespace boltbox {

void SessionCalendar::Count_Session_Day() {
  UserData::Session(profile::SaturatingAdd(UserData::Session(), 1));
  CountNewDay();
}

void SessionCalendar::CountNewDay() {
  const std::string today = FormatDayKey(LocalNow());
  const std::string oldDay = UserData::OldDay();
  if (oldDay.empty()) {
    UserData::OldDay(today);
    // The first day of play counts as 0, so the number holds the days that came after it.
    UserData::DayActive(0);
    return;
  }
  if (today == oldDay) return;
  // Only a day after the latest one seen is new: moving the clock back and forth again counts nothing.
  const auto latest = ParseDayKey(oldDay);
  if (!latest) {
    engine::LogError("Last day of play \"" + oldDay + "\" is not a dd-MM-yyyy day; today takes its place");
    UserData::OldDay(today);
    return;
  }
  // With the 7th stored, a clock set to the 5th returns here and the 7th stays, so the next day to
  // count is the 8th.
  if (LocalMidnight(LocalNow()) < *latest) return;
  UserData::OldDay(today);
  UserData::DayActive(profile::SaturatingAdd(UserData::DayActive(), 1));
  UserData::CountSpinDay(0);
}

void SessionCalendar::GameStart() {
  if (const int pending = UserData::PendingWinCoins(); pending > 0) {
    engine::LogInfo("Paying the " + std::to_string(pending) + " coins of a win the game closed on before they were claimed");
    UserData::ClaimWinCoins(pending);
  }
  if (!UserData::quitLose()) return;
  engine::LogDebug("---> quitLose <---");
  // The flag is cleared before the heart is taken, so one quit costs at most one heart; a player
  // with none stays at 0.
  UserData::quitLose(false);
  if (const int hearts = UserData::CountHeart(); hearts > 0) UserData::CountHeart(hearts - 1);
}

void SessionCalendar::ResetData() {
  if (!UserData::resetData()) return;
  UserData::resetData(false);
  UserData::dayStartWinStreak("");
}

void SessionCalendar::CheckFirstDay() {
  if (UserData::firstDayStringData().empty()) UserData::firstDayStringData(FormatDay(LocalNow()));
}

std::optional<engine::LocalDateTime> SessionCalendar::ConvertStartDayWinStreak() const {
  return ParseStamp(UserData::dayStartWinStreak());
}

void SessionCalendar::CheckEndDayWinStreak() {
  const std::string stored = UserData::dayStartWinStreak();
  if (stored.empty()) return;
  const engine::LocalDateTime now = LocalNow();
  const std::string todayMidnight = FormatStamp(LocalMidnight(now));
  const auto start = ConvertStartDayWinStreak();
  if (!start) {
    engine::LogError("Win-streak start \"" + stored + "\" is not a yyyyMMddHHmmss stamp; the campaign restarts today");
    UserData::dayStartWinStreak(todayMidnight);
    return;
  }
  // A future start would give a negative age and hold the campaign open until the clock had passed
  // it by 60 hours.
  if (*start > now) {
    engine::LogWarning("Win-streak start \"" + stored + "\" is in the future; the campaign counts from today");
    UserData::dayStartWinStreak(todayMidnight);
    return;
  }
  // For a start at midnight the campaign ends at noon on the third day: 1 March 00:00 runs until 3
  // March 12:00.
  if (now - *start < std::chrono::hours(60)) return;
  UserData::dayStartWinStreak(todayMidnight);
  UserData::WinStreak(0);
  ResetDataRewardWinStreak();
}

void SessionCalendar::ResetDataRewardWinStreak() {
  UserData::EndCampainWinStreak(false);
  for (const DataRewardStreak& tier : manager().configStreak.rewardStreaks)
    UserData::SetStatusGetWinStreak(tier.levelStreak, false);
}

}  // namespace boltbox
