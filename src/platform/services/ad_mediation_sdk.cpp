/*
 * Simulates an ad network: loads, shows, rewards and closes adverts on timers, with outcomes drawn
 * from the settings or forced by the rewarded answer. Load marks a unit ready after a delay, Show
 * uses that up and opens the single presentation, and the countdown, the simulated viewer or a
 * call to Close ends it. Listeners are reached through actions queued on the main-thread
 * dispatcher, never from inside the call that caused them. Timers carry the presentation's id, so
 * one left over from a closed advert cannot touch the next.
 */
#include "platform/services/ad_mediation_sdk.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/main_thread_dispatcher.h"

namespace engine {

std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
  }
  return "INTER";
}

AdMediationSdk::AdMediationSdk(Engine& engine) : engine_(engine), dispatcher_(MainThreadDispatcher::Of(engine)) {}

AdMediationSdk& AdMediationSdk::Of(Engine& engine) {
  if (auto* sdk = engine.FindSystem<AdMediationSdk>()) return *sdk;
  return engine.AddSystem<AdMediationSdk>(engine);
}

void AdMediationSdk::SetSdkKey(const std::string& key) {
  // The characters are taken as unsigned char because std::isalnum is undefined for negative
  // values.
  keyAccepted_ = key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                   return std::isalnum(c) || c == '-' || c == '_';
                 });
  if (!keyAccepted_)
    LogError("Ad mediation: the SDK key is not 86 letters, digits, '-' or '_'; the SDK will not initialise");
}

void AdMediationSdk::AddInitializedListener(std::function<void()> listener) {
  initializedListeners_.push_back(std::move(listener));
}

void AdMediationSdk::InitializeSdk() {
  // Without an accepted key nothing is queued, so the initialized listeners are never called.
  if (!keyAccepted_) return;
  Notify(settings_.loadLatencySeconds, [this] {
    initialized_ = true;
    for (const auto& listener : initializedListeners_) listener();
  });
}

bool AdMediationSdk::ValidAdUnit(const std::string& adUnit) {
  return adUnit.size() == 16 && std::all_of(adUnit.begin(), adUnit.end(), [](unsigned char c) {
           return std::isxdigit(c) != 0;
         });
}

AdViewer AdMediationSdk::ViewerFor(AdFormat format) const {
  // The rewarded answer overrides the simulated viewer for rewarded adverts only; AsConfigured and
  // Unavailable fall back to the settings.
  if (format != AdFormat::Rewarded) return settings_.viewer;
  switch (rewardedAnswer_) {
    case RewardedAnswer::Complete: return AdViewer::Watch;
    case RewardedAnswer::ClosedEarly: return AdViewer::CloseEarly;
    default: return settings_.viewer;
  }
}

// The order matters: a malformed unit fails even under a forced answer, and a forced answer
// returns before a random number is drawn. With a fill rate of 0.8, a draw of 0.79 fills and one
// of 0.8 does not.
bool AdMediationSdk::Fills(AdFormat format, const std::string& adUnit) {
  if (!ValidAdUnit(adUnit)) return false;
  if (format == AdFormat::Rewarded && rewardedAnswer_ == RewardedAnswer::Unavailable) return false;
  if (format == AdFormat::Rewarded && rewardedAnswer_ != RewardedAnswer::AsConfigured) return true;
  return engine_.random().Value() < settings_.fillRate;
}

const AdListener& AdMediationSdk::ListenerOf(AdFormat format) const {
  // An empty listener stands in for a format without one, so callers need to test only the single
  // callback they want.
  static const AdListener none;
  const auto it = listeners_.find(format);
  return it == listeners_.end() ? none : it->second;
}

AdInfo AdMediationSdk::InfoFor(AdFormat format, const std::string& adUnit, const std::string& placement) const {
  const double revenue = format == AdFormat::Banner         ? settings_.bannerRevenue
                         : format == AdFormat::Interstitial ? settings_.interstitialRevenue
                                                            : settings_.rewardedRevenue;
  return AdInfo{settings_.networkName, adUnit, std::string(ToString(format)), placement, revenue};
}

void AdMediationSdk::Notify(double delay, std::function<void()> action) {
  dispatcher_.EnqueueAfter(delay, std::move(action));
}

void AdMediationSdk::CreateBanner(const std::string& adUnit) {
  bannerUnit_ = adUnit;
  Load(AdFormat::Banner, adUnit);
}

void AdMediationSdk::ShowBanner(const std::string& adUnit) {
  // A banner that is already up is left alone, so its revenue is not reported twice; hiding it
  // first allows another report.
  if (bannerUnit_ != adUnit || bannerVisible_) return;
  bannerVisible_ = true;
  if (!IsReady(AdFormat::Banner, adUnit)) return;
  const AdInfo info = InfoFor(AdFormat::Banner, adUnit, "");
  Notify(0, [this, adUnit, info] {
    if (const auto& on = ListenerOf(AdFormat::Banner).onRevenuePaid) on(adUnit, info);
  });
}

void AdMediationSdk::HideBanner(const std::string& adUnit) {
  if (bannerUnit_ == adUnit) bannerVisible_ = false;
}

float AdMediationSdk::GetAdaptiveBannerHeight(float /*width*/) const { return settings_.bannerHeight; }

void AdMediationSdk::Load(AdFormat format, const std::string& adUnit) {
  // Recorded before the early return below, so requests that start no new load are logged too.
  loadRequests_.push_back({format, engine_.time().unscaledTime});
  Unit& unit = units_[adUnit];
  unit.format = format;
  // One load per unit at a time, and none while an advert is waiting to be shown; such a call
  // brings no callback of its own.
  if (unit.ready || unit.loading) return;
  unit.loading = true;
  // The result is settled at request time; changing the rewarded answer or fill rate during the
  // delay does not alter it.
  const bool fills = Fills(format, adUnit);
  Notify(settings_.loadLatencySeconds, [this, format, adUnit, fills] {
    // Looked up again by name, so no reference into the map has to last through the delay. The
    // state is updated before the listener runs, so a listener may call Load again at once.
    Unit& u = units_[adUnit];
    u.loading = false;
    u.ready = fills;
    const AdListener& listener = ListenerOf(format);
    if (fills) {
      if (listener.onLoaded) listener.onLoaded(adUnit, InfoFor(format, adUnit, ""));
    } else if (listener.onLoadFailed) {
      listener.onLoadFailed(adUnit, {settings_.loadErrorCode, "No fill"});
    }
  });
}

bool AdMediationSdk::IsReady(AdFormat format, const std::string& adUnit) const {
  const auto it = units_.find(adUnit);
  // A unit is known only after a Load, and it counts for the format it was last loaded as.
  if (it == units_.end() || it->second.format != format) return false;
  if (format == AdFormat::Rewarded && rewardedAnswer_ == RewardedAnswer::Unavailable) return false;
  // Switched to a sure answer, the network has an advert even while an earlier load is still out.
  if (format == AdFormat::Rewarded && rewardedAnswer_ != RewardedAnswer::AsConfigured) return ValidAdUnit(adUnit);
  return it->second.ready;
}

void AdMediationSdk::Show(AdFormat format, const std::string& adUnit, const std::string& placement) {
  const AdInfo info = InfoFor(format, adUnit, placement);
  const bool ready = IsReady(format, adUnit);
  // Used up even if the display then fails, so under AsConfigured the unit needs another Load
  // before it can be shown again.
  if (ready) units_[adUnit].ready = false;
  const bool sureAnswer = format == AdFormat::Rewarded && rewardedAnswer_ != RewardedAnswer::AsConfigured;
  // Fails when nothing is ready, when another advert is on screen, or by chance. The chance is
  // drawn last and skipped for a forced answer, which therefore fails only for the first two
  // reasons.
  if (!ready || presentation_ || (!sureAnswer && engine_.random().Value() < settings_.displayFailRate)) {
    const AdErrorInfo error{settings_.displayErrorCode, ready ? "Display failed" : "Ad not ready"};
    Notify(0, [this, format, adUnit, error, info] {
      if (const auto& on = ListenerOf(format).onDisplayFailed) on(adUnit, error, info);
    });
    return;
  }
  // The id ties the timers below to this showing; they do nothing if it has closed by the time
  // they fire.
  const std::uint64_t id = nextId_++;
  const double seconds = format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  presentation_ = AdPresentation{format, placement, engine_.time().unscaledTime, seconds, false, id};
  presentationUnit_ = adUnit;
  Notify(0, [this, format, adUnit, info] {
    const AdListener& listener = ListenerOf(format);
    if (listener.onDisplayed) listener.onDisplayed(adUnit, info);
    if (listener.onRevenuePaid) listener.onRevenuePaid(adUnit, info);
  });
  Notify(seconds, [this, id] { CountdownEnded(id); });
  if (ViewerFor(format) == AdViewer::CloseEarly) {
    // Closed early means before the reward: never later than half the countdown.
    const double closeAfter =
        sureAnswer ? std::min(settings_.closeAfterSeconds, seconds / 2) : settings_.closeAfterSeconds;
    Notify(closeAfter, [this, id] { CloseIf(id); });
  }
}

void AdMediationSdk::CountdownEnded(std::uint64_t id) {
  // Closing early resets the presentation, so this returns before the reward is given.
  if (!presentation_ || presentation_->id != id) return;
  presentation_->countdownDone = true;
  const AdFormat format = presentation_->format;
  if (format == AdFormat::Rewarded) {
    const AdInfo info = InfoFor(AdFormat::Rewarded, presentationUnit_, presentation_->placement);
    // Copied because a reward listener may close the advert or show another, which changes these
    // members during the loop.
    const std::string adUnit = presentationUnit_;
    // The count comes from the settings: 0 withholds the reward and 2 delivers it twice.
    for (int i = 0; i < settings_.rewardNotifications; ++i)
      if (const auto& on = ListenerOf(AdFormat::Rewarded).onRewardReceived) on(adUnit, info);
  }
  // Checks the id again, as a listener above may already have closed this advert.
  if (ViewerFor(format) == AdViewer::Watch) CloseIf(id);
}

void AdMediationSdk::CloseIf(std::uint64_t id) {
  if (presentation_ && presentation_->id == id) Close();
}

double AdMediationSdk::SecondsLeft() const {
  if (!presentation_) return 0;
  // Shown at 10 for 30 seconds, an advert has 18 left at time 22; past the end the result stays at
  // 0.
  return std::max(0.0, presentation_->shownAt + presentation_->seconds - engine_.time().unscaledTime);
}

bool AdMediationSdk::CanClose() const {
  // A rewarded advert may be closed at any time, at the cost of the reward if the countdown is
  // still running; an interstitial must finish its countdown first.
  return presentation_ && (presentation_->format == AdFormat::Rewarded || presentation_->countdownDone);
}

bool AdMediationSdk::Close() {
  if (!CanClose()) return false;
  const AdFormat format = presentation_->format;
  // The details are taken before the reset, which discards the placement. The slot is then free at
  // once, while onHidden arrives later through the queue.
  const AdInfo info = InfoFor(format, presentationUnit_, presentation_->placement);
  const std::string adUnit = presentationUnit_;
  presentation_.reset();
  Notify(0, [this, format, adUnit, info] {
    if (const auto& on = ListenerOf(format).onHidden) on(adUnit, info);
  });
  return true;
}

void AdMediationSdk::Click() {
  // A click leaves the advert open; it only queues onClicked.
  if (!presentation_) return;
  const AdFormat format = presentation_->format;
  const AdInfo info = InfoFor(format, presentationUnit_, presentation_->placement);
  const std::string adUnit = presentationUnit_;
  Notify(0, [this, format, adUnit, info] {
    if (const auto& on = ListenerOf(format).onClicked) on(adUnit, info);
  });
}

}  // namespace engine
