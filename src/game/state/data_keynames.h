#pragma once
// The preference-store keys of the player profile. These strings are the saved format of every
// install: they never change, spelling included ("theFirstPLay", "latsTimeOpenGame").
#include <string_view>

namespace boltbox {

struct DataKeynames {
  static constexpr std::string_view countCoin = "countCoin";
  static constexpr std::string_view countHeart = "countHeart";
  static constexpr std::string_view levelUnlocked = "levelUnlocked";
  // Coins of a win not yet claimed; written with the level the win unlocks, cleared by the claim.
  static constexpr std::string_view pendingWinCoins = "pendingWinCoins";
  static constexpr std::string_view levelRandom = "levelRandom";
  static constexpr std::string_view session = "session";
  static constexpr std::string_view dayActive = "dayActive";
  static constexpr std::string_view oldDay = "oldDay";
  static constexpr std::string_view countSpinDay = "countSpinDay";
  static constexpr std::string_view is_free_spin = "is_free_spin";
  static constexpr std::string_view secondsQuitSpin = "secondsQuitSpin";
  static constexpr std::string_view dateQuitSpin = "dateQuitSpin";
  static constexpr std::string_view is_heart_infinite = "is_heart_infinite";
  static constexpr std::string_view intervalInfinityHeart = "intervalInfinityHeart";
  static constexpr std::string_view dayStartTimeInfinity = "dayStartTimeInfinity";
  static constexpr std::string_view dayStartTimeHeart = "dayStartTimeHeart";
  static constexpr std::string_view latsTimeOpenGame = "latsTimeOpenGame";
  static constexpr std::string_view quitLose = "quitLose";
  static constexpr std::string_view resetData = "resetData";
  static constexpr std::string_view winStreak = "winStreak";
  static constexpr std::string_view dayStartWinStreak = "dayStartWinStreak";
  static constexpr std::string_view endCampainWinStreak = "endCampainWinStreak";
  static constexpr std::string_view firstOpenWinStreak = "firstOpenWinStreak";
  static constexpr std::string_view statusMusic = "statusMusic";
  static constexpr std::string_view statusSound = "statusSound";
  static constexpr std::string_view statusVibrate = "statusVibrate";
  static constexpr std::string_view theFirstPlay = "theFirstPLay";
  static constexpr std::string_view isRated = "isRated";
  static constexpr std::string_view dailyData = "dailyData";
  static constexpr std::string_view firstDayStringData = "firstDayStringData";

  // Key families: the prefix followed, without a separator, by a power-up name or a tier number.
  static constexpr std::string_view powerUp = "powerUp";
  static constexpr std::string_view receivePowerUpFree = "receivePowerUpFree";
  static constexpr std::string_view statusGetWinStreak = "statusGetWinStreak";
  static constexpr std::string_view newFeatureShown = "newFeatureShown";  // + the obstacle's name
};

}  // namespace boltbox
