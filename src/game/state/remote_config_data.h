#pragma once
// The tuning values the remote-configuration service may overwrite once per run. A record made in
// code holds these defaults; the game configuration file supplies the shipped values.
#include <string>

namespace boltbox {

struct RemoteConfigData {
  int inter_capping = 5;        // seconds between one interstitial's close and the next interstitial
  int rw_Inter_Interval = 5;    // seconds between a rewarded advert's close and the next interstitial
  int inter_start_level = 6;    // interstitials only once LevelUnlocked - 1 reaches this
  int RemoveAd_Frequency = 10;  // the remove-ads offer may follow every this-many interstitials
  float timeShowAdBreak = 1.0f;
  bool checkInternet = true;
  bool inter_replay = true;
  std::string Swap_lv;  // the level order, as JSON text
  bool enable_fx_win = true;
};

}  // namespace boltbox
