/*
 * Loads, repairs, queries and stores the sign-in record. GetInstanceFromData takes the stored text
 * through ReadStored, settles the first day and saves the record only if something had to be
 * repaired. The day queries work on firstDay, which is not part of the stored text, so they need a
 * record that came from that loader. SetDayClaimed changes memory alone until SaveData writes the
 * record to the profile.
 */
#include "game/state/daily_reward_data.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/state/data_keynames.h"
#include "game/state/date_text.h"
#include "game/state/record_reader.h"
#include "game/state/user_data.h"
#include "platform/engine/log.h"

namespace boltbox {

void ReadRecord(RecordReader& r, DailyRewardData& v) {
  r.Required("firstDayStr", v.firstDayStr);
  r.Required("listDayClaimed", v.listDayClaimed);
}

namespace {

// The stored text as a record, or why it is not one.
std::optional<DailyRewardData> ReadStored(const std::string& text, std::string& problem) {
  // Tested before parsing, so an oversized text costs no parse.
  if (text.size() > DailyRewardData::kLongestStoredText) {
    problem = "holds " + std::to_string(text.size()) + " characters, far more than a sign-in record";
    return std::nullopt;
  }
  try {
    DailyRewardData record;
    ReadValue(nlohmann::json::parse(text), "dailyData", record);
    // Drops repeats but keeps the order of first claims: [0,1,1,3,0] becomes [0,1,3].
    std::vector<int> unique;
    for (int day : record.listDayClaimed)
      if (std::find(unique.begin(), unique.end(), day) == unique.end()) unique.push_back(day);
    record.listDayClaimed = std::move(unique);
    return record;
  } catch (const nlohmann::json::exception& e) {
    problem = std::string("is not JSON (") + e.what() + ")";
  } catch (const ConfigError& e) {
    problem = std::string("is not a sign-in record (") + e.what() + ")";
  }
  return std::nullopt;
}

// A damaged text quoted in a log line, cut short.
std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 40;
  return "\"" + (text.size() <= kShown ? text : text.substr(0, kShown) + "...") + "\"";
}

}  // namespace

DailyRewardData DailyRewardData::GetInstanceFromData() {
  DailyRewardData record;
  bool repaired = false;
  if (const std::string stored = UserData::DailyData(); !stored.empty()) {
    std::string problem;
    if (std::optional<DailyRewardData> read = ReadStored(stored, problem)) {
      record = std::move(*read);
    } else {
      engine::LogError("Sign-in record \"" + std::string(DataKeynames::dailyData) + "\" " + problem +
                       "; a new record starts, its claims lost");
      repaired = true;
    }
  }
  if (record.firstDayStr.empty()) {
    // An empty profile day is filled with today first, so the record and the profile agree on the
    // first day.
    if (UserData::firstDayStringData().empty()) UserData::firstDayStringData(FormatDay(LocalNow()));
    record.firstDayStr = UserData::firstDayStringData();
  }
  if (std::optional<engine::LocalDateTime> day = ParseDay(record.firstDayStr)) {
    record.firstDay = *day;
  } else {
    // Kept unread, the bad day would make every later load start the calendar on its own day.
    std::optional<engine::LocalDateTime> firstDay = ParseDay(UserData::firstDayStringData());
    if (!firstDay) {
      firstDay = LocalMidnight(LocalNow());
      UserData::firstDayStringData(FormatDay(*firstDay));
    }
    engine::LogError("Sign-in first day " + Quoted(record.firstDayStr) + " is not a " + std::string(dayStringFormat) +
                     " day; the calendar starts on " + FormatDay(*firstDay));
    record.firstDay = *firstDay;
    record.firstDayStr = FormatDay(*firstDay);
    repaired = true;
  }
  // A plain new record is not saved here; only a repair is, so the same fault is not logged again
  // on the next load.
  if (repaired) record.SaveData();
  return record;
}

int DailyRewardData::GetTodayIndex() const {
  // Counting from today's midnight makes the hour irrelevant: with a first day of 01/31/2024,
  // 23:00 on 02/02/2024 gives 2.
  const auto days = std::chrono::duration_cast<std::chrono::days>(LocalMidnight(LocalNow()) - firstDay);
  return SaturateToInt(days.count());
}

bool DailyRewardData::IsDayClaimed(int dayIndex) const {
  return std::find(listDayClaimed.begin(), listDayClaimed.end(), dayIndex) != listDayClaimed.end();
}

void DailyRewardData::SetDayClaimed(int dayIndex) {
  if (!IsDayClaimed(dayIndex)) listDayClaimed.push_back(dayIndex);
}

DailyRewardItemState DailyRewardData::GetDayState(int checkDayIndex) const {
  const int today = GetTodayIndex();
  if (checkDayIndex == today) return DailyRewardItemState::current;
  // A past day is either claimed or open to recovery; today is answered above as current, even
  // when already claimed.
  if (checkDayIndex < today)
    return IsDayClaimed(checkDayIndex) ? DailyRewardItemState::claimed : DailyRewardItemState::recover;
  return DailyRewardItemState::normal;
}

bool DailyRewardData::IsTodayClaimable() const {
  const int today = GetTodayIndex();
  // The index can be negative or run past the calendar, so both ends are tested: 6 is the last day
  // that counts, 7 is not.
  return today >= 0 && today < kDaysShown && !IsDayClaimed(today);
}

std::string DailyRewardData::StoredText() const {
  nlohmann::ordered_json stored;
  stored["firstDayStr"] = firstDayStr;
  stored["listDayClaimed"] = listDayClaimed;
  // An indent of -1 gives one compact line, and the replace handler swaps invalid UTF-8 for a
  // substitute character instead of throwing.
  return stored.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DailyRewardData::SaveData() const { UserData::DailyData(StoredText()); }

}  // namespace boltbox
