#pragma once
// The ad-mediation SDK stand-in: a simulated network behind the calls and notifications of a
// mediation SDK. Every notification reaches the listeners on the main thread, through the
// dispatcher, after the configured latency. A shown advert is a presentation with a countdown: an
// interstitial may be closed once it ends, a rewarded advert grants its reward when it ends and
// grants nothing when closed earlier. Each display pays the format's simulated revenue.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ad_network_settings.h"
#include "platform/engine/engine_system.h"

namespace engine {

class Engine;
class MainThreadDispatcher;

enum class AdFormat { Banner, Interstitial, Rewarded };
std::string_view ToString(AdFormat format);  // "BANNER", "INTER", "REWARDED"

struct AdInfo {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string placement;
  double revenue = 0;  // US dollars
};

// How the network answers rewarded adverts, whatever the settings say; a scripted run flips it.
enum class RewardedAnswer {
  AsConfigured,  // fill rate, failures and viewer as the settings give them
  Complete,      // always an advert ready, watched to its end: the reward is granted
  ClosedEarly,   // always an advert ready, closed before its end: no reward
  Unavailable,   // never an advert: every load finds none
};

struct AdErrorInfo {
  int code = 0;
  std::string message;
};

struct AdListener {
  std::function<void(const std::string& adUnit, const AdInfo&)> onLoaded, onDisplayed, onClicked, onHidden,
      onRevenuePaid, onRewardReceived;
  std::function<void(const std::string& adUnit, const AdErrorInfo&)> onLoadFailed;
  std::function<void(const std::string& adUnit, const AdErrorInfo&, const AdInfo&)> onDisplayFailed;
};

// What is on screen now.
struct AdPresentation {
  AdFormat format = AdFormat::Interstitial;
  std::string placement;
  double shownAt = 0;  // unscaled seconds
  double seconds = 0;  // countdown length
  bool countdownDone = false;
  std::uint64_t id = 0;
};

class AdMediationSdk final : public EngineSystem {
 public:
  explicit AdMediationSdk(Engine& engine);
  static AdMediationSdk& Of(Engine& engine);

  void Configure(AdNetworkSettings settings) { settings_ = std::move(settings); }
  const AdNetworkSettings& settings() const { return settings_; }
  void SetRewardedAnswer(RewardedAnswer answer) { rewardedAnswer_ = answer; }
  RewardedAnswer rewardedAnswer() const { return rewardedAnswer_; }

  // A key that is not 86 letters, digits, "-" or "_" is refused (and never logged): the SDK then
  // never reports itself initialised.
  void SetSdkKey(const std::string& key);
  void AddInitializedListener(std::function<void()> listener);
  void InitializeSdk();
  bool initialized() const { return initialized_; }

  void SetListener(AdFormat format, AdListener listener) { listeners_[format] = std::move(listener); }

  void CreateBanner(const std::string& adUnit);
  void ShowBanner(const std::string& adUnit);
  void HideBanner(const std::string& adUnit);
  bool bannerVisible() const { return bannerVisible_; }
  float GetAdaptiveBannerHeight(float width = -1) const;
  float GetScreenDensity() const { return settings_.screenDensity; }

  void Load(AdFormat format, const std::string& adUnit);
  bool IsReady(AdFormat format, const std::string& adUnit) const;
  void Show(AdFormat format, const std::string& adUnit, const std::string& placement);

  // The player's actions on the advert on screen.
  const std::optional<AdPresentation>& presentation() const { return presentation_; }
  double SecondsLeft() const;
  bool CanClose() const;  // a rewarded advert may always be closed, forfeiting its reward
  bool Close();
  void Click();

  // Load requests made so far (format and unscaled time), for runs that watch the retry pacing.
  struct LoadRequest {
    AdFormat format;
    double time;
  };
  const std::vector<LoadRequest>& loadRequests() const { return loadRequests_; }

 private:
  struct Unit {
    AdFormat format;
    bool ready = false;
    bool loading = false;
  };

  AdInfo InfoFor(AdFormat format, const std::string& adUnit, const std::string& placement) const;
  void Notify(double delay, std::function<void()> action);
  void CountdownEnded(std::uint64_t id);
  void CloseIf(std::uint64_t id);
  const AdListener& ListenerOf(AdFormat format) const;
  static bool ValidAdUnit(const std::string& adUnit);
  AdViewer ViewerFor(AdFormat format) const;
  bool Fills(AdFormat format, const std::string& adUnit);

  Engine& engine_;
  MainThreadDispatcher& dispatcher_;
  AdNetworkSettings settings_;
  RewardedAnswer rewardedAnswer_ = RewardedAnswer::AsConfigured;
  bool keyAccepted_ = false;
  bool initialized_ = false;
  std::vector<std::function<void()>> initializedListeners_;
  std::map<AdFormat, AdListener> listeners_;
  std::map<std::string, Unit> units_;
  std::optional<std::string> bannerUnit_;
  bool bannerVisible_ = false;
  std::optional<AdPresentation> presentation_;
  std::string presentationUnit_;
  std::uint64_t nextId_ = 1;
  std::vector<LoadRequest> loadRequests_;
};

}  // namespace engine
