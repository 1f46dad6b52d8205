#pragma once
// The game's one entry to adverts: applies the interstitial policy (removed adverts, start level,
// the capping intervals of the remote configuration) and forwards to the advert manager.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace boltbox {

class MaxManager;

class VelborBridge : public engine::Component {
 public:
  static inline VelborBridge* instance = nullptr;
  // A bridge with its manager on one object kept across scenes.
  static VelborBridge* Create();

  float lastTimeShowAd = 0;     // game time of the last interstitial's close
  float lastTimeShowVideo = 0;  // game time of the last rewarded advert's close
  engine::Ref<MaxManager> maxAds;
  bool IsBannerShowing = false;
  bool canShowBanner = true;
  bool isRemoveAds = false;

  // onClose runs exactly once: after the advert closes, or at once when none is shown.
  void ShowInterstitial(const std::string& placement, std::function<void()> onClose, bool isCheckTime);
  // onCompleted runs only when the player earned the reward.
  void ShowRewarded(const std::string& placement, std::function<void()> onCompleted, std::function<void()> onFailed);
  bool IsRewardReady() const;
  void ShowBanner();
  void HideBanner();
  void OnRemoveAds();
  void RefreshRemoveAds();
  bool HasInternet() const;
  float GetBannerHeightInPixels() const;
  bool IsShowingBanner() const { return IsBannerShowing; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  float GameTime() const;
};

}  // namespace boltbox
