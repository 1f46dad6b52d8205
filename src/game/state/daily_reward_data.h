#pragma once
// The seven-day sign-in calendar's record: the player's first day, the day indices claimed (in the
// order claimed), today's index and the state of any day. It is stored as compact JSON under the
// profile key "dailyData": {"firstDayStr":"01/31/2024","listDayClaimed":[0,1,3]}. Day 0 is the
// first day; the calendar never restarts, so from day 7 on every shown day lies in the past.
//
// Each reader loads its own copy; only the sign-in popup changes it, claim by claim, and saves it
// before it grants anything.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/daily_reward_item_state.h"
#include "platform/engine/wall_clock.h"

namespace boltbox {

struct DailyRewardData {
  static constexpr std::string_view dayStringFormat = "MM/dd/yyyy";
  static constexpr int kDaysShown = 7;
  // Far more than the stored form ever takes; longer text is not read at all.
  static constexpr std::size_t kLongestStoredText = 4096;

  std::string firstDayStr;                  // stored
  engine::LocalDateTime firstDay{};         // firstDayStr read; set when loaded
  std::vector<int> listDayClaimed;          // stored; no index twice

  // Loads "dailyData"; a new record when nothing is stored. The first day comes from the profile's
  // "firstDayStringData" (today when that is empty too). Damaged text is repaired and saved at once,
  // each fault logged once: a "dailyData" that is not such a record becomes a new one, and a first
  // day that does not read becomes "firstDayStringData"'s day, or today.
  static DailyRewardData GetInstanceFromData();

  // Whole calendar days from the first day to today; negative while the clock is before the first day.
  int GetTodayIndex() const;
  bool IsDayClaimed(int dayIndex) const;
  void SetDayClaimed(int dayIndex);
  DailyRewardItemState GetDayState(int checkDayIndex) const;
  // Today is one of the seven days and still to be claimed: what the home screen's notice shows.
  bool IsTodayClaimable() const;

  std::string StoredText() const;
  void SaveData() const;
};

}  // namespace boltbox
