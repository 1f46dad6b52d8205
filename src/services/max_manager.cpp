/*
 * Drives banner, interstitial and rewarded adverts through the mediation SDK and turns its
 * notifications into reports, analytics events and callbacks. Start reads the settings and
 * initialises the SDK; once that completes, each format gets its listener and its first load. A
 * show request stores the placement and the caller's action in members, and the later
 * notifications read them back, so these members describe the latest request. Closing or failing
 * to display an interstitial or rewarded advert leads to the next load, while failed loads of
 * these formats are retried after a growing delay.
 */
#include "services/max_manager.h"

#include <algorithm>
#include <cmath>

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/profile_store.h"
#include "game/state/service_data.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/service_event_log.h"
#include "platform/store/preference_store.h"
#include "services/ad_unit_settings.h"
#include "services/attribution_event.h"
#include "services/event_controller.h"
#include "services/facebook_controller.h"
#include "services/firebase_event.h"
#include "services/track_ad_revenue.h"
#include "services/velbor_bridge.h"

namespace boltbox {
namespace {

// Only the numeric code enters the event, so code 204 becomes "error_code_204".
std::string ErrorMessage(const engine::AdErrorInfo& error) { return "error_code_" + std::to_string(error.code); }

// The cast drops the fraction: 12.9 seconds is logged as 12.
int WholeSeconds(float time) { return static_cast<int>(time); }

}  // namespace

engine::AdMediationSdk& MaxManager::Sdk() const { return engine::AdMediationSdk::Of(engine()); }

void MaxManager::Report(engine::AdFormat format, const std::string& placement, std::string_view what) const {
  if (onReport) onReport({format, placement, what});
}

// The exponent stops at 6: one failure waits 2 seconds, three wait 8, and six or more wait 64.
float MaxManager::RetryDelay(int attempts) { return std::pow(2.0f, static_cast<float>(std::min(6, attempts))); }

void MaxManager::Start() {
  engine::PreferenceStore& prefs = engine().prefs();
  // A missing key reads as 0, so the first start stores 1. The count is saved before the settings
  // are checked and therefore grows even in runs without adverts.
  amountOpen = profile::SaturatingAdd(prefs.GetInt(kAmountOpen, 0), 1);
  prefs.SetInt(kAmountOpen, amountOpen);

  const auto settings = LoadAdUnitSettings();
  if (!settings) {
    engine::LogError("Adverts are off for this run: the advert settings are not usable");
    return;
  }
  // An id already set on the component wins; the settings fill only the empty ones.
  if (bannerAdUnitId.empty()) bannerAdUnitId = settings->bannerAdUnitId;
  if (adInterUnitId.empty()) adInterUnitId = settings->adInterUnitId;
  if (adRewardUnitId.empty()) adRewardUnitId = settings->adRewardUnitId;
  // The event log file stands for the vendors' servers; it must not carry the settings themselves.
  auto& eventLog = engine::ServiceEventLog::Of(engine());
  // The unit ids are taken from the members, not from the settings, because a component's own id
  // may be the one in use. They are registered before the SDK starts, ahead of the events that its
  // adverts cause.
  for (const std::string* secret :
       std::initializer_list<const std::string*>{&settings->sdkKey, &bannerAdUnitId, &adInterUnitId, &adRewardUnitId})
    eventLog.AddSecret(*secret);

  engine::AdMediationSdk& sdk = Sdk();
  // The listener and the key are set before InitializeSdk, so a notification raised during that
  // call still finds its receiver.
  sdk.AddInitializedListener([self = engine::Ref<MaxManager>(this)] {
    if (self) self->OnSdkInitialized();
  });
  sdk.SetSdkKey(settings->sdkKey);
  sdk.InitializeSdk();
}

// Each of these sets its format's listener before asking for an advert, so the first load result
// is not missed.
void MaxManager::OnSdkInitialized() {
  InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

// Banner.

void MaxManager::InitializeBannerAds() {
  engine::LogDebug("Load banner");
  const engine::Ref<MaxManager> self(this);
  engine::AdListener listener;
  // A loaded banner shows itself only if the bridge permits it; otherwise it waits for an outside
  // call to ShowBanner.
  listener.onLoaded = [self](const std::string&, const engine::AdInfo&) {
    if (self && VelborBridge::instance && VelborBridge::instance->canShowBanner) self->ShowBanner();
  };
  listener.onLoadFailed = [](const std::string&, const engine::AdErrorInfo& error) {
    engine::LogDebug("Error: " + error.message);
  };
  listener.onRevenuePaid = [self](const std::string&, const engine::AdInfo& info) {
    if (!self) return;
    engine::LogDebug("Banner ad revenue paid");
    TrackAdRevenue(info);
  };
  Sdk().SetListener(engine::AdFormat::Banner, std::move(listener));
  Sdk().CreateBanner(bannerAdUnitId);
}

void MaxManager::ShowBanner() {
  VelborBridge* bridge = VelborBridge::instance;
  // The bridge holds the remove-ads and showing flags, so without it nothing is shown. The showing
  // flag also turns repeated calls, such as one for each later load notification, into no-ops.
  if (!bridge || bridge->isRemoveAds || bridge->IsBannerShowing) return;
  Sdk().ShowBanner(bannerAdUnitId);
  bridge->IsBannerShowing = true;
}

void MaxManager::HideBanner() {
  Sdk().HideBanner(bannerAdUnitId);
  if (VelborBridge::instance) VelborBridge::instance->IsBannerShowing = false;
}

// The SDK's height is scaled by the screen density: a height of 50 at density 3 gives 150.
float MaxManager::GetHeightBanner() const { return Sdk().GetAdaptiveBannerHeight(-1) * Sdk().GetScreenDensity(); }

// Interstitial.

void MaxManager::InitializeInterstitialAds() {
  const engine::Ref<MaxManager> self(this);
  engine::AdListener l;
  l.onLoaded = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnInterstitialLoaded(); };
  l.onLoadFailed = [self](const std::string&, const engine::AdErrorInfo& e) {
    if (self) self->OnInterstitialLoadFailed(e);
  };
  l.onDisplayed = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnInterstitialDisplayed(); };
  l.onClicked = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnInterstitialClicked(); };
  l.onHidden = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnInterstitialHidden(); };
  l.onDisplayFailed = [self](const std::string&, const engine::AdErrorInfo& e, const engine::AdInfo&) {
    if (self) self->OnInterstitialDisplayFailed(e);
  };
  l.onRevenuePaid = [self](const std::string&, const engine::AdInfo& info) {
    if (!self) return;
    engine::LogDebug("Interstitial revenue paid");
    TrackAdRevenue(info);
  };
  Sdk().SetListener(engine::AdFormat::Interstitial, std::move(l));
  LoadInterstitial();
}

void MaxManager::LoadInterstitial() {
  // Retries and reloads also pass through here, so a retry scheduled before adverts were removed
  // ends without a load. With no bridge, the load goes ahead.
  if (VelborBridge::instance && VelborBridge::instance->isRemoveAds) return;
  Sdk().Load(engine::AdFormat::Interstitial, adInterUnitId);
}

// Keeps the caller's continuation until the advert closes or fails to display, when InvokeAction
// runs it. With no advert ready, the continuation runs before this method returns, so the game's
// flow goes on without an advert.
void MaxManager::ShowInterAds(const std::string& placement, std::function<void()> callbackInter) {
  placementInter = placement;
  Report(engine::AdFormat::Interstitial, placement, "asked");
  if (Sdk().IsReady(engine::AdFormat::Interstitial, adInterUnitId)) {
    engine::LogDebug("Show inter");
    Sdk().Show(engine::AdFormat::Interstitial, adInterUnitId, placement);
    callbackVideoInter = std::move(callbackInter);
    engine::LogDebug("[<color=orange>---> timeShowInter</color>] <color=yellow>" +
                    std::to_string(WholeSeconds(engine().time().time)) + "</color>");
    return;
  }
  Report(engine::AdFormat::Interstitial, placement, "not_ready");
  LoadInterstitial();
  if (callbackInter) callbackInter();
}

void MaxManager::OnInterstitialLoaded() {
  engine::LogDebug("Inter Loaded");
  // A success ends the run of failures, so the next failure waits 2 seconds again.
  retryAttemptInter = 0;
  FirebaseEvent::LogEvent("ads_inter_load");
}

void MaxManager::OnInterstitialLoadFailed(const engine::AdErrorInfo& error) {
  retryAttemptInter += 1;
  // The counter is raised first, so the first retry waits 2 seconds, not 1.
  Invoke("LoadInterstitial", RetryDelay(retryAttemptInter), [this] { LoadInterstitial(); });
  FirebaseEvent::LogEvent("ads_inter_fail", "placement", placementInter, "error_message", ErrorMessage(error));
}

void MaxManager::OnInterstitialDisplayed() {
  Report(engine::AdFormat::Interstitial, placementInter, "shown");
  FirebaseEvent::LogEvent("ads_inter_show", "placement", placementInter);
  SendAttributionEvent("af_inters");
  ServiceData::interCount(profile::SaturatingAdd(ServiceData::interCount(), 1));
  const int n = ServiceData::interCount();
  const std::string name = "watch_inter_" + std::to_string(n);
  // Milestones are matched exactly: the 5th interstitial sends "watch_inter_5" to analytics and
  // attribution, the 40th goes to attribution only, and the 6th sends no milestone.
  if (n == 5 || n == 10 || n == 15 || n == 20) {
    FirebaseEvent::LogEvent(name);
    SendAttributionEvent(name);
  } else if (n == 40 || n == 50 || n == 60 || n == 70 || n == 80) {
    SendAttributionEvent(name);
  }
}

void MaxManager::OnInterstitialClicked() { FirebaseEvent::LogEvent("ads_inter_click", "placement", placementInter); }

void MaxManager::OnInterstitialHidden() {
  engine::LogDebug("Ads Hidden");
  Report(engine::AdFormat::Interstitial, placementInter, "closed");
  // The time is taken at closing, not at display, so time spent inside the advert does not count
  // towards an interval measured from it.
  if (VelborBridge::instance) VelborBridge::instance->lastTimeShowAd = engine().time().time;
  StartRoutine(InvokeAction());
  engine::LogDebug("[<color=orange>---> timeCloseInter</color>] <color=yellow>" +
                  std::to_string(WholeSeconds(engine().time().time)) + "</color>");
}

void MaxManager::OnInterstitialDisplayFailed(const engine::AdErrorInfo& error) {
  Report(engine::AdFormat::Interstitial, placementInter, "failed");
  // A display failure completes the request as closing does, so the caller is not left waiting. It
  // leaves lastTimeShowAd alone, since no advert was seen.
  StartRoutine(InvokeAction());
  FirebaseEvent::LogEvent("ads_inter_fail", "placement", placementInter, "error_message", ErrorMessage(error));
}

// Finishes an interstitial request: the caller's action runs first, and the next load follows one
// frame later.
engine::Routine MaxManager::InvokeAction() {
  if (Helper::instance) Helper::instance->checkShowRemoveAds = true;
  if (callbackVideoInter) {
    // Cleared before it runs: a caller that asks for the next interstitial from it keeps its own.
    auto callback = std::move(callbackVideoInter);
    // A moved-from std::function is not guaranteed to be empty, so it is reset explicitly; the
    // test above depends on that.
    callbackVideoInter = nullptr;
    callback();
  }
  co_await engine::NextFrame();
  LoadInterstitial();
}

// Rewarded.

void MaxManager::InitializeRewardedAds() {
  const engine::Ref<MaxManager> self(this);
  engine::AdListener l;
  l.onLoaded = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnRewardedLoaded(); };
  l.onLoadFailed = [self](const std::string&, const engine::AdErrorInfo& e) { if (self) self->OnRewardedLoadFailed(e); };
  l.onDisplayed = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnRewardedDisplayed(); };
  l.onClicked = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnRewardedClicked(); };
  l.onRewardReceived = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnRewardReceived(); };
  l.onHidden = [self](const std::string&, const engine::AdInfo&) { if (self) self->OnRewardedHidden(); };
  l.onDisplayFailed = [self](const std::string&, const engine::AdErrorInfo& e, const engine::AdInfo&) {
    if (self) self->OnRewardedDisplayFailed(e);
  };
  l.onRevenuePaid = [self](const std::string&, const engine::AdInfo& info) { if (self) TrackAdRevenue(info); };
  Sdk().SetListener(engine::AdFormat::Rewarded, std::move(l));
  LoadRewardedAd();
}

// Unlike LoadInterstitial, this ignores isRemoveAds, so rewarded adverts remain available after
// the others are removed.
void MaxManager::LoadRewardedAd() { Sdk().Load(engine::AdFormat::Rewarded, adRewardUnitId); }

bool MaxManager::IsRewardReady() const { return Sdk().IsReady(engine::AdFormat::Rewarded, adRewardUnitId); }

// With an advert ready, both actions replace those of the previous request, and the earn action
// waits for OnRewardReceived. With none ready, neither is stored or run: the player is told
// through ShowNoAdsReady and a new load is requested.
void MaxManager::ShowRewardAds(const std::string& placement, std::function<void()> callbackEarn,
                               std::function<void()> callbackFail) {
  // Readiness is read once, so the debug line and the branch below cannot disagree.
  const bool ready = IsRewardReady();
  engine::LogDebug(std::string("Can Show Reward: ") + (ready ? "True" : "False"));
  FirebaseEvent::LogEvent("reward_attempt");
  reward_type = placement;
  Report(engine::AdFormat::Rewarded, placement, "asked");
  if (ready) {
    engine::LogDebug("Show reward");
    Sdk().Show(engine::AdFormat::Rewarded, adRewardUnitId, placement);
    callbackVideoEarn = std::move(callbackEarn);
    callbackVideoFail = std::move(callbackFail);
    return;
  }
  Report(engine::AdFormat::Rewarded, placement, "not_ready");
  EventDispatcher::Instance()->PostEvent(EventID::ShowNoAdsReady);
  LoadRewardedAd();
}

void MaxManager::OnRewardedLoaded() {
  engine::LogDebug("Rewarded ad loaded");
  retryAttemptReward = 0;
  FirebaseEvent::LogEvent("ads_reward_load");
}

void MaxManager::OnRewardedLoadFailed(const engine::AdErrorInfo& error) {
  retryAttemptReward += 1;
  const float delay = RetryDelay(retryAttemptReward);
  FirebaseEvent::LogEvent("ads_reward_fail", "reward_type", reward_type, "error_message", ErrorMessage(error));
  Invoke("LoadRewardedAd", delay, [this] { LoadRewardedAd(); });
}

void MaxManager::OnRewardedDisplayed() {
  Report(engine::AdFormat::Rewarded, reward_type, "shown");
  const std::string level = std::to_string(UserData::LevelUnlocked());
  // This overload takes both names and then both values, while the FirebaseEvent overloads
  // alternate name and value.
  if (EventController::instance)
    EventController::instance->LogEvent("af_rewarded", "level", "reward_type", level, reward_type);
  else
    engine::LogWarning("Analytics: af_rewarded not sent, the analytics facade is gone");
  SendAttributionEvent("af_rewarded", {{"level", level}, {"reward_type", reward_type}});
  ServiceData::videoCount(profile::SaturatingAdd(ServiceData::videoCount(), 1));
  const int n = ServiceData::videoCount();
  const std::string name = "watch_rw_" + std::to_string(n);
  // The 5th, 10th and 15th views go to analytics, attribution and the social SDK; the 20th, 30th
  // and 40th go to attribution only. Other counts send no milestone.
  if (n == 5 || n == 10 || n == 15) {
    FirebaseEvent::LogEvent(name);
    SendAttributionEvent(name);
    FacebookController::LogEvent(name);
  } else if (n == 20 || n == 30 || n == 40) {
    SendAttributionEvent(name);
  }
}

void MaxManager::OnRewardedClicked() { FirebaseEvent::LogEvent("ads_reward_click", "reward_type", reward_type); }

void MaxManager::OnRewardReceived() {
  engine::LogDebug("Ads Reward Earn");
  FirebaseEvent::LogEvent("ads_reward_complete", "reward_type", reward_type);
  // The slot is empty when the reward was already granted or the caller gave no action. The
  // completion event above is still sent, but no "rewarded" report follows.
  if (!callbackVideoEarn) return;
  // Cleared before it runs, so a repeated notification, or a new request made by the action
  // itself, can never grant this reward twice.
  auto earn = std::move(callbackVideoEarn);
  callbackVideoEarn = nullptr;
  callbackVideoFail = nullptr;
  Report(engine::AdFormat::Rewarded, reward_type, "rewarded");
  earn();
}

// The earn action is left in place here, so a reward notification that arrives after closing is
// still honoured.
void MaxManager::OnRewardedHidden() {
  engine::LogDebug("Ads Reward Hidden");
  Report(engine::AdFormat::Rewarded, reward_type, "closed");
  if (VelborBridge::instance) VelborBridge::instance->lastTimeShowVideo = engine().time().time;
  LoadRewardedAd();
}

void MaxManager::OnRewardedDisplayFailed(const engine::AdErrorInfo& error) {
  Report(engine::AdFormat::Rewarded, reward_type, "failed");
  // Loads at once, without a retry delay: retryAttemptReward counts failed loads, not failed
  // displays.
  LoadRewardedAd();
  FirebaseEvent::LogEvent("ads_reward_fail", "reward_type", reward_type, "error_message", ErrorMessage(error));
}

}  // namespace boltbox
