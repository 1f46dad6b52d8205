#pragma once
// The player's profile: one static accessor pair per preference-store key. Nothing is cached; a
// getter reads the store and a setter writes it before returning. A missing key reads as its default.
// Progress reads within its range (coins, power-ups and counters >= 0, 0 <= hearts <= 5, level >= 1):
// a stored value outside is logged and read at the nearest bound.
#include <string>
#include <string_view>

#include "platform/engine/wall_clock.h"

namespace boltbox {

class UserData {
 public:
  static int CountCoin();
  static void CountCoin(int value);
  static int CountHeart();  // 5 on a fresh install
  static void CountHeart(int value);
  static int LevelUnlocked();  // 1 on a fresh install
  static void LevelUnlocked(int value);
  // The win's reward survives a kill: the unlocked level and the unclaimed coins are one store
  // write, the claim pays and clears them in another, and the next start pays what is left.
  static int PendingWinCoins();
  static void PendingWinCoins(int coins);
  static void LevelUnlockedWithPendingWin(int level, int coins);
  static void ClaimWinCoins(int coins);  // pays coins (saturating) and clears the pending win
  static int LevelRandom();  // -1: no random level chosen
  static void LevelRandom(int value);
  static int Session();
  static void Session(int value);
  static int DayActive();
  static void DayActive(int value);
  static std::string OldDay();
  static void OldDay(std::string_view value);
  static int CountSpinDay();
  static void CountSpinDay(int value);
  static bool Is_free_spin();  // true on a fresh install
  static void Is_free_spin(bool value);
  static int SecondsQuitSpin();
  static void SecondsQuitSpin(int value);
  static std::string DateQuitSpin();
  static void DateQuitSpin(std::string_view value);
  // A lucky spin's end in one store write, so that a kill never keeps the prize without the spin
  // or the spin without its prize: the day's spins + 1 and the prize (coins, or the power-up named);
  // after the free spin also the free spin gone and its cool-down saved from now, as a pause saves it.
  static void SpendSpinWithPrize(std::string_view powerUpName, int amount, bool freeSpin, int coolDownSeconds);
  static bool Is_heart_infinite();
  static void Is_heart_infinite(bool value);
  static int intervalInfinityHeart();
  static void intervalInfinityHeart(int value);
  static std::string dayStartTimeInfinity();
  static void dayStartTimeInfinity(std::string_view value);
  static std::string dayStartTimeHeart();
  static void dayStartTimeHeart(std::string_view value);
  static std::string latsTimeOpenGame();
  static void latsTimeOpenGame(std::string_view value);
  static bool quitLose();
  static void quitLose(bool value);
  static bool resetData();  // true on a fresh install
  static void resetData(bool value);
  static int WinStreak();
  static void WinStreak(int value);
  static std::string dayStartWinStreak();
  static void dayStartWinStreak(std::string_view value);
  static bool EndCampainWinStreak();
  static void EndCampainWinStreak(bool value);
  static bool FirstOpenWinStreak();  // true on a fresh install
  static void FirstOpenWinStreak(bool value);
  static bool statusMusic();  // true on a fresh install
  static void statusMusic(bool value);
  static bool statusSound();  // true on a fresh install
  static void statusSound(bool value);
  static bool statusVibrate();  // true on a fresh install
  static void statusVibrate(bool value);
  static bool theFirstPlay();  // true on a fresh install
  static void theFirstPlay(bool value);
  static bool IsRated();
  static void IsRated(bool value);
  static std::string DailyData();
  static void DailyData(std::string_view value);
  static std::string firstDayStringData();
  static void firstDayStringData(std::string_view value);

  // Key families: "powerUp" + power-up name ("Hole", "Hammer", "ToolBox"), "receivePowerUpFree" +
  // power-up name, "statusGetWinStreak" + the tier's levelStreak in decimal.
  static int GetValuePowerUp(std::string_view name);
  static void SetValuePowerUp(std::string_view name, int value);
  static bool GetStatusReceivePowerUpFree(std::string_view name);
  static void SetStatusReceivePowerUpFree(std::string_view name);
  static bool GetStatusGetWinStreak(int streak);
  static void SetStatusGetWinStreak(int streak, bool status);
  // "newFeatureShown" + the obstacle's name ("Ice", "Chain"...): its introduction has been shown.
  static bool GetStatusNewFeatureShown(std::string_view name);
  static void SetStatusNewFeatureShown(std::string_view name);

  // Time stamps. The getters create the stamp from now when it is empty, and also when it holds
  // text that is not a stamp (logged as an error), so a damaged value starts a fresh period.
  static void SetLastTimeOpenGame();
  static engine::LocalDateTime GetLastTimeOpenGame();
  static engine::LocalDateTime GetDayStartHeart();
  static engine::LocalDateTime GetDayStartInfinityHeart();
  static void ResetLastTimeOpenGame();
  static void ResetDayStartHeart();
  static void ResetDayStartInfinityHeart();
};

}  // namespace boltbox
