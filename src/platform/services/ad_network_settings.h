#pragma once
// How the simulated advert network behaves: how long loads take, how often they fill, how long an
// advert plays and how a headless run "watches" it, and what an impression pays.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdViewer {
  Watch,       // the advert plays to its end and closes by itself (headless runs)
  CloseEarly,  // the advert is closed closeAfterSeconds after it shows
  Manual,      // someone closes it: the window's close button, or a test
};

struct AdNetworkSettings {
  double loadLatencySeconds = 0;
  double fillRate = 1;         // chance that a load finds an advert
  double displayFailRate = 0;  // chance that a ready advert fails to show
  int loadErrorCode = 204;     // "no fill"
  int displayErrorCode = -23;
  double interstitialSeconds = 5;  // until the close button appears
  double rewardedSeconds = 15;     // until the reward is granted
  AdViewer viewer = AdViewer::Watch;
  double closeAfterSeconds = 1;
  int rewardNotifications = 1;  // how often the network repeats its reward notification
  double bannerRevenue = 0.0004, interstitialRevenue = 0.006, rewardedRevenue = 0.012;  // US dollars
  std::string networkName = "Local Simulated Network";
  float bannerHeight = 50;  // density-independent pixels
  float screenDensity = 1;
};

// Reads the settings from the default file's text and, when given, an override file's text whose
// entries replace the default ones. Problems are logged; the remaining entries still apply.
AdNetworkSettings ParseAdNetworkSettings(std::string_view defaultText, const std::optional<std::string>& overrideText);

}  // namespace engine
