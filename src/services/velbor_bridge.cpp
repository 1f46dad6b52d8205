/*
 * Stands between the game and MaxManager. Interstitials pass through the policy checks first;
 * rewarded adverts are forwarded without them. The checks rest on a cached copy of the stored
 * no-adverts flag, the remote configuration and the two last-shown times. The calls tolerate a
 * missing manager.
 */
#include "services/velbor_bridge.h"

#include "game/state/helper.h"
#include "game/state/service_data.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/reachability.h"
#include "services/game_service_controller.h"
#include "services/max_manager.h"

namespace boltbox {

VelborBridge* VelborBridge::Create() {
  engine::GameObject* object = engine::Engine::current().CreateObject("VelborBridge");
  auto* manager = object->AddComponent<MaxManager>();
  auto* bridge = object->AddComponent<VelborBridge>();
  // The link is set after the component has been added, so Awake must not count on maxAds.
  bridge->maxAds = manager;
  engine::Engine::current().DontDestroyOnLoad(object);
  return bridge;
}

void VelborBridge::Awake() {
  if (!instance) instance = this;
  isRemoveAds = ServiceData::noAds();
}

// Counting from the start makes the first timed interstitial wait too: started at 2 s with a
// capping of 60, it is allowed from 62 s.
void VelborBridge::Start() { lastTimeShowAd = GameTime(); }

void VelborBridge::OnDestroy() {
  if (instance == this) instance = nullptr;
}

float VelborBridge::GameTime() const { return static_cast<float>(engine().time().time); }

void VelborBridge::ShowInterstitial(const std::string& placement, std::function<void()> onClose, bool isCheckTime) {
  const float now = GameTime();
  engine::LogDebug("Time.time = " + std::to_string(static_cast<int>(now)));
  // Removed adverts win over everything else, even when isCheckTime is false; that argument only
  // skips the level and interval tests.
  if (isRemoveAds) {
    if (onClose) onClose();
    return;
  }
  if (isCheckTime) {
    const RemoteConfigData& config = GameServiceController::Instance().gameConfig->remoteConfig;
    // The level counted is the one before the newest unlocked: with inter_start_level 3, adverts
    // begin once level 4 is unlocked. All three conditions must hold, and a value exactly at its
    // limit passes.
    const bool allowed = UserData::LevelUnlocked() - 1 >= config.inter_start_level &&
                         now - lastTimeShowAd >= static_cast<float>(config.inter_capping) &&
                         now - lastTimeShowVideo >= static_cast<float>(config.rw_Inter_Interval);
    if (!allowed) {
      if (onClose) onClose();
      return;
    }
  }
  if (!maxAds) {
    engine::LogError("No advert manager: interstitial " + placement + " skipped");
    if (onClose) onClose();
    return;
  }
  maxAds->ShowInterAds(placement, std::move(onClose));
}

void VelborBridge::ShowRewarded(const std::string& placement, std::function<void()> onCompleted,
                                std::function<void()> onFailed) {
  if (!maxAds) {
    engine::LogError("No advert manager: rewarded " + placement + " skipped");
    return;
  }
  maxAds->ShowRewardAds(placement, std::move(onCompleted), std::move(onFailed));
}

bool VelborBridge::IsRewardReady() const { return maxAds && maxAds->IsRewardReady(); }

void VelborBridge::ShowBanner() {
  if (isRemoveAds) return;
  // Recorded before the manager is asked, so the wish is kept even without one.
  canShowBanner = true;
  if (maxAds) maxAds->ShowBanner();
}

void VelborBridge::HideBanner() {
  canShowBanner = false;
  if (maxAds) maxAds->HideBanner();
}

void VelborBridge::OnRemoveAds() {
  if (Helper::instance) Helper::instance->SetStatusBannerBelow(false);
  ServiceData::noAds(true);
  // The cached flag must change along with the stored one, or ShowBanner would bring the banner
  // back.
  isRemoveAds = true;
  HideBanner();
}

void VelborBridge::RefreshRemoveAds() { isRemoveAds = ServiceData::noAds(); }

bool VelborBridge::HasInternet() const {
  const auto* reachability = engine().FindSystem<engine::Reachability>();
  // Without a reachability system the game counts as online.
  return !reachability || reachability->IsReachable();
}

float VelborBridge::GetBannerHeightInPixels() const { return maxAds ? maxAds->GetHeightBanner() : 0; }

}  // namespace boltbox
