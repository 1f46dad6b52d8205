#pragma once
// Every notification that crosses the game's subsystems. The values are stable: keep them.
#include <cstdint>

namespace boltbox {

enum class EventID : std::int32_t {
  None = 0,
  PowerUpHole = 1,
  PowerUpHammer = 2,
  PowerUpToolBox = 3,
  AllSlotGenericIsActive = 4,
  SetStatusBtToolBox = 5,
  SetStatusBtHammer = 6,
  LevelLose = 7,
  LevelWin = 8,
  KeepPLay = 9,
  UpDateCoin = 10,
  UpDateHeart = 11,
  DeActiveRbScrew = 12,
  LevelHard = 13,
  StatusGameRun = 14,
  ShowRatting = 15,
  ShowSetting = 16,
  ShowRemoveAds = 17,
  ShowNoAdsReady = 18,
  ShowShop = 19,
  ShowPopupNewFeature = 20,
  BuyPowerUp = 21,
  RemoveAdsComplete = 22,
  SetStatusInfinityHeart = 23,
  CountDownSpinComplete = 24,
  UpdateUiHomeScreen = 25,
  TapHomeSetting = 26,
  AppPause = 27,
  EndTimeHeart = 28,
};

}  // namespace boltbox
