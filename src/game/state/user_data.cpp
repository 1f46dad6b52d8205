/*
 * Turns the profile's named values into reads and writes of the preference store, choosing for
 * each key its type, default and bounds. Simple pairs pass straight through, while integer changes
 * that belong together go out as one SetInts batch. Values kept per power-up, obstacle or streak
 * tier build their key at run time from a prefix and a suffix. The time-stamp getters may also
 * write: they share a helper that creates or replaces a stamp, and the Reset methods empty the
 * text so that the next such read starts from now.
 */
#include "game/state/user_data.h"

#include "game/state/data_keynames.h"
#include "game/state/date_text.h"
#include "game/state/profile_store.h"
#include "platform/engine/log.h"

namespace boltbox {
namespace {

using K = DataKeynames;
using namespace profile;

// The most hearts a player holds (the manager's MAX_HEART).
constexpr int kMaxHeart = 5;

// Joins the parts without a separator, so "powerUp" and "Hammer" give "powerUpHammer". The result
// is a saved key: changing a prefix or a name would leave the old value unread.
std::string FamilyKey(std::string_view prefix, std::string_view suffix) {
  std::string key(prefix);
  key += suffix;
  return key;
}

// Returns the time stored under key and overwrites it with the current local time in three cases:
// the text is empty, does not parse, or lies ahead of now. Callers therefore get a usable time
// without checking for failure. emptyLog is the debug message for the empty case only.
engine::LocalDateTime GetOrCreateStamp(std::string_view key, std::string_view emptyLog) {
  if (GetString(key).empty()) {
    if (!emptyLog.empty()) engine::LogDebug(emptyLog);
    SetString(key, FormatStamp(LocalNow()));
  }
  // Read again so that a stamp written just above goes through the same parsing as one saved
  // earlier.
  const std::string text = GetString(key);
  if (const auto parsed = ParseStamp(text)) {
    // A stamp ahead of now (the clock was set back) would hold its period open until the clock
    // caught up again; the period counts from now instead.
    const engine::LocalDateTime now = LocalNow();
    // A stamp equal to now is accepted, which keeps one that was created a moment ago in this same
    // call.
    if (*parsed <= now) return *parsed;
    engine::LogWarning("Stored time \"" + text + "\" under " + std::string(key) + " is in the future; counting from now");
    const std::string stamp = FormatStamp(now);
    SetString(key, stamp);
    // Parsing the text just written gives this caller the value that later reads will get; now is
    // only the fallback if that fails.
    return ParseStamp(stamp).value_or(now);
  }
  engine::LogError("Stored time \"" + text + "\" under " + std::string(key) +
                   " is not a yyyyMMddHHmmss stamp; counting from now");
  const engine::LocalDateTime now = LocalNow();
  const std::string stamp = FormatStamp(now);
  SetString(key, stamp);
  return ParseStamp(stamp).value_or(now);
}

}  // namespace

int UserData::CountCoin() { return GetCount(K::countCoin, 0, 0); }
void UserData::CountCoin(int value) { SetInt(K::countCoin, value); }
// With a default of 5 and bounds of 0 and 5, a stored 7 reads as 5 and a stored -1 as 0. The
// setter passes its value on without clamping it.
int UserData::CountHeart() { return GetCount(K::countHeart, kMaxHeart, 0, kMaxHeart); }
void UserData::CountHeart(int value) { SetInt(K::countHeart, value); }
int UserData::LevelUnlocked() { return GetCount(K::levelUnlocked, 1, 1); }
void UserData::LevelUnlocked(int value) { SetInt(K::levelUnlocked, value); }
int UserData::PendingWinCoins() { return GetCount(K::pendingWinCoins, 0, 0); }
void UserData::PendingWinCoins(int coins) { SetInt(K::pendingWinCoins, coins); }
// The pending amount is replaced, not added to, so an earlier win that is still unclaimed has to
// be paid before this call.
void UserData::LevelUnlockedWithPendingWin(int level, int coins) {
  SetInts({{K::levelUnlocked, level}, {K::pendingWinCoins, coins}});
}
// Pays the caller's figure, not the stored pending amount, so the two may differ. With 120 coins
// held and coins = 30, the batch writes a balance of 150 and a pending amount of 0.
void UserData::ClaimWinCoins(int coins) {
  SetInts({{K::countCoin, SaturatingAdd(CountCoin(), coins)}, {K::pendingWinCoins, 0}});
}
// Read with GetInt because -1 has a meaning here; the lower bound of 0 used for the counters would
// hide it.
int UserData::LevelRandom() { return GetInt(K::levelRandom, -1); }
void UserData::LevelRandom(int value) { SetInt(K::levelRandom, value); }
int UserData::Session() { return GetCount(K::session, 0, 0); }
void UserData::Session(int value) { SetInt(K::session, value); }
int UserData::DayActive() { return GetCount(K::dayActive, 0, 0); }
void UserData::DayActive(int value) { SetInt(K::dayActive, value); }
std::string UserData::OldDay() { return GetString(K::oldDay); }
void UserData::OldDay(std::string_view value) { SetString(K::oldDay, value); }
int UserData::CountSpinDay() { return GetCount(K::countSpinDay, 0, 0); }
void UserData::CountSpinDay(int value) { SetInt(K::countSpinDay, value); }
bool UserData::Is_free_spin() { return GetFlag(K::is_free_spin, true); }
void UserData::Is_free_spin(bool value) { SetFlag(K::is_free_spin, value); }
int UserData::SecondsQuitSpin() { return GetInt(K::secondsQuitSpin, 0); }
void UserData::SecondsQuitSpin(int value) { SetInt(K::secondsQuitSpin, value); }
std::string UserData::DateQuitSpin() { return GetString(K::dateQuitSpin); }
void UserData::DateQuitSpin(std::string_view value) { SetString(K::dateQuitSpin, value); }
// An empty name selects coins as the prize. The new totals are worked out from the store before
// anything is written: with 3 hammers and an amount of 2, the batch sets "powerUpHammer" to 5 and
// raises the day's spins by one. Both additions saturate instead of overflowing.
void UserData::SpendSpinWithPrize(std::string_view powerUpName, int amount, bool freeSpin, int coolDownSeconds) {
  const bool coins = powerUpName.empty();
  const std::string prizeKey = coins ? std::string(K::countCoin) : FamilyKey(K::powerUp, powerUpName);
  const int prize = SaturatingAdd(coins ? CountCoin() : GetValuePowerUp(powerUpName), amount);
  const int spins = SaturatingAdd(CountSpinDay(), 1);
  // A spin that was not the free one leaves the free-spin flag, its cool-down and its date as they
  // were.
  if (!freeSpin) {
    SetInts({{K::countSpinDay, spins}, {prizeKey, prize}});
    return;
  }
  // The stamp alone changes nothing while the free spin is still there.
  SetString(K::dateQuitSpin, FormatDateTime(LocalNow()));
  // The 0 stands for false, which relies on flags being stored as integers. The date is text and
  // cannot join this integer batch, so it has its own write beforehand.
  SetInts({{K::countSpinDay, spins}, {prizeKey, prize}, {K::is_free_spin, 0}, {K::secondsQuitSpin, coolDownSeconds}});
}
bool UserData::Is_heart_infinite() { return GetFlag(K::is_heart_infinite, false); }
void UserData::Is_heart_infinite(bool value) { SetFlag(K::is_heart_infinite, value); }
int UserData::intervalInfinityHeart() { return GetCount(K::intervalInfinityHeart, 0, 0); }
void UserData::intervalInfinityHeart(int value) { SetInt(K::intervalInfinityHeart, value); }
// This is the raw text, possibly empty. GetDayStartInfinityHeart gives the parsed time and fills
// in a missing one; the heart and last-opened stamps have the same two ways of reading.
std::string UserData::dayStartTimeInfinity() { return GetString(K::dayStartTimeInfinity); }
void UserData::dayStartTimeInfinity(std::string_view value) { SetString(K::dayStartTimeInfinity, value); }
std::string UserData::dayStartTimeHeart() { return GetString(K::dayStartTimeHeart); }
void UserData::dayStartTimeHeart(std::string_view value) { SetString(K::dayStartTimeHeart, value); }
std::string UserData::latsTimeOpenGame() { return GetString(K::latsTimeOpenGame); }
void UserData::latsTimeOpenGame(std::string_view value) { SetString(K::latsTimeOpenGame, value); }
bool UserData::quitLose() { return GetFlag(K::quitLose, false); }
void UserData::quitLose(bool value) { SetFlag(K::quitLose, value); }
bool UserData::resetData() { return GetFlag(K::resetData, true); }
void UserData::resetData(bool value) { SetFlag(K::resetData, value); }
int UserData::WinStreak() { return GetCount(K::winStreak, 0, 0); }
void UserData::WinStreak(int value) { SetInt(K::winStreak, value); }
std::string UserData::dayStartWinStreak() { return GetString(K::dayStartWinStreak); }
void UserData::dayStartWinStreak(std::string_view value) { SetString(K::dayStartWinStreak, value); }
bool UserData::EndCampainWinStreak() { return GetFlag(K::endCampainWinStreak, false); }
void UserData::EndCampainWinStreak(bool value) { SetFlag(K::endCampainWinStreak, value); }
// With a default of true, a first-time flag counts as set until false is stored, so a new profile
// needs no preparing write.
bool UserData::FirstOpenWinStreak() { return GetFlag(K::firstOpenWinStreak, true); }
void UserData::FirstOpenWinStreak(bool value) { SetFlag(K::firstOpenWinStreak, value); }
bool UserData::statusMusic() { return GetFlag(K::statusMusic, true); }
void UserData::statusMusic(bool value) { SetFlag(K::statusMusic, value); }
bool UserData::statusSound() { return GetFlag(K::statusSound, true); }
void UserData::statusSound(bool value) { SetFlag(K::statusSound, value); }
bool UserData::statusVibrate() { return GetFlag(K::statusVibrate, true); }
void UserData::statusVibrate(bool value) { SetFlag(K::statusVibrate, value); }
bool UserData::theFirstPlay() { return GetFlag(K::theFirstPlay, true); }
void UserData::theFirstPlay(bool value) { SetFlag(K::theFirstPlay, value); }
bool UserData::IsRated() { return GetFlag(K::isRated, false); }
void UserData::IsRated(bool value) { SetFlag(K::isRated, value); }
std::string UserData::DailyData() { return GetString(K::dailyData); }
void UserData::DailyData(std::string_view value) { SetString(K::dailyData, value); }
std::string UserData::firstDayStringData() { return GetString(K::firstDayStringData); }
void UserData::firstDayStringData(std::string_view value) { SetString(K::firstDayStringData, value); }

// The name is not checked: an unknown one simply forms another key, so callers should use the
// spellings PowerUpName returns.
int UserData::GetValuePowerUp(std::string_view name) { return GetCount(FamilyKey(K::powerUp, name), 0, 0); }
void UserData::SetValuePowerUp(std::string_view name, int value) { SetInt(FamilyKey(K::powerUp, name), value); }
bool UserData::GetStatusReceivePowerUpFree(std::string_view name) {
  return GetFlag(FamilyKey(K::receivePowerUpFree, name), false);
}
// This can only set the flag; no counterpart here clears it, and a repeated call just stores true
// again.
void UserData::SetStatusReceivePowerUpFree(std::string_view name) {
  SetFlag(FamilyKey(K::receivePowerUpFree, name), true);
}
bool UserData::GetStatusNewFeatureShown(std::string_view name) {
  return GetFlag(FamilyKey(K::newFeatureShown, name), false);
}
void UserData::SetStatusNewFeatureShown(std::string_view name) { SetFlag(FamilyKey(K::newFeatureShown, name), true); }
bool UserData::GetStatusGetWinStreak(int streak) {
  return GetFlag(FamilyKey(K::statusGetWinStreak, std::to_string(streak)), false);
}
// Unlike the two setters above, this one takes the value, so a claimed tier can be opened again.
void UserData::SetStatusGetWinStreak(int streak, bool status) {
  SetFlag(FamilyKey(K::statusGetWinStreak, std::to_string(streak)), status);
}

// Writes the format that GetOrCreateStamp parses. The text setter for this key accepts anything,
// but text that is no stamp is replaced by now at the next GetLastTimeOpenGame.
void UserData::SetLastTimeOpenGame() { SetString(K::latsTimeOpenGame, FormatStamp(LocalNow())); }
engine::LocalDateTime UserData::GetLastTimeOpenGame() { return GetOrCreateStamp(K::latsTimeOpenGame, ""); }
engine::LocalDateTime UserData::GetDayStartHeart() {
  return GetOrCreateStamp(K::dayStartTimeHeart, "-------> thoi gian bi null");
}
engine::LocalDateTime UserData::GetDayStartInfinityHeart() { return GetOrCreateStamp(K::dayStartTimeInfinity, ""); }
// The new period begins at the next GetLastTimeOpenGame, which writes the current time, and not at
// this reset.
void UserData::ResetLastTimeOpenGame() { SetString(K::latsTimeOpenGame, ""); }
void UserData::ResetDayStartHeart() {
  engine::LogDebug("--> RESET_TIME_HEART <--");
  SetString(K::dayStartTimeHeart, "");
}
// Only the start stamp is emptied; the infinite-heart flag and its interval have their own keys
// and stay as they are.
void UserData::ResetDayStartInfinityHeart() { SetString(K::dayStartTimeInfinity, ""); }

}  // namespace boltbox
