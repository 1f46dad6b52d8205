#pragma once
// Owns the advert SDK: initialisation, loading with capped exponential retry, showing, the SDK's
// notifications, the callers' completion actions, the lifetime counters and the advert events.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/services/ad_mediation_sdk.h"

namespace boltbox {

// One step of an advert's life as the game lives it: asked for (placement), then answered:
// "not_ready" (none loaded; nothing shows), "shown", "failed" (it could not show), "rewarded" (the
// reward reached the game) and "closed".
struct AdvertReport {
  engine::AdFormat format;
  std::string placement;
  std::string_view what;  // "asked", "not_ready", "shown", "failed", "rewarded", "closed"
};

class MaxManager : public engine::Component {
 public:
  static constexpr std::string_view kAmountOpen = "Amount_Open";

  std::string bannerAdUnitId, adInterUnitId, adRewardUnitId;
  std::function<void()> callbackVideoEarn;
  std::function<void()> callbackVideoFail;  // kept with a rewarded request; never run
  std::function<void()> callbackVideoInter;
  std::string placementInter;
  std::string reward_type;
  int retryAttemptInter = 0;
  int retryAttemptReward = 0;
  int amountOpen = 0;
  // Told every step of every advert the game asks for; for runs that watch the flow (the driver).
  std::function<void(const AdvertReport&)> onReport;

  void ShowInterAds(const std::string& placement, std::function<void()> callbackInter);
  void ShowRewardAds(const std::string& placement, std::function<void()> callbackEarn,
                     std::function<void()> callbackFail);
  bool IsRewardReady() const;
  void ShowBanner();
  void HideBanner();
  float GetHeightBanner() const;

  void LoadInterstitial();
  void LoadRewardedAd();

  // Seconds to wait before the next load after this many consecutive failures: 2, 4, ... 64, 64.
  static float RetryDelay(int attempts);

 protected:
  void Start() override;

 private:
  engine::AdMediationSdk& Sdk() const;
  void Report(engine::AdFormat format, const std::string& placement, std::string_view what) const;
  void OnSdkInitialized();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();

  void OnInterstitialLoaded();
  void OnInterstitialLoadFailed(const engine::AdErrorInfo& error);
  void OnInterstitialDisplayed();
  void OnInterstitialClicked();
  void OnInterstitialHidden();
  void OnInterstitialDisplayFailed(const engine::AdErrorInfo& error);
  engine::Routine InvokeAction();

  void OnRewardedLoaded();
  void OnRewardedLoadFailed(const engine::AdErrorInfo& error);
  void OnRewardedDisplayed();
  void OnRewardedClicked();
  void OnRewardReceived();
  void OnRewardedHidden();
  void OnRewardedDisplayFailed(const engine::AdErrorInfo& error);
};

}  // namespace boltbox
