/*
 * Carries remote tuning values from the configuration service into the shared RemoteConfigData
 * record. The constructor starts a dependency check; a good result leads to a fetch, then to
 * activation, then to a refresh queued for the main thread. The callbacks that use the controller
 * hold a weak reference to alive_ and do nothing once it is gone. Every value travels as text:
 * after a success it is read from the service and stored in the preferences, after a failure it is
 * read back from there. Numbers must then pass a parse and a range check before they reach the
 * record.
 */
#include "services/remote_config_controller.h"

#include <chrono>
#include <optional>

#include "game/state/date_text.h"
#include "game/state/service_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/printable.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/push_messaging.h"
#include "platform/store/preference_store.h"
#include "services/firebase_event.h"
#include "services/number_text.h"

namespace boltbox {
namespace {

engine::Engine& Current() { return engine::Engine::current(); }

// A delivered text as it goes into the log: whole, but with any byte that is not printable escaped.
std::string Shown(const std::string& text) { return engine::Printable(text, text.size()); }

struct Range {
  double low;
  double high;
};

// The values that make sense for each number; anything else keeps the field as it was.
std::optional<Range> RangeOf(std::string_view key) {
  using C = RemoteConfigController;
  // Both ends are included: 0 and 86400 are accepted, while -1 or 86401 leaves the field as it
  // was.
  if (key == C::KEYNAME_CONFIG_INTER_CAPPING || key == C::KEYNAME_CONFIG_RW_INTER_INTERVAL) return Range{0, 86400};
  if (key == C::KEYNAME_CONFIG_INTER_START_LEVEL) return Range{0, 1000000};
  // The low end is 1 here, so a delivered 0 is refused.
  if (key == C::KEYNAME_CONFIG_REMOVEAD_FREQUENCY) return Range{1, 1000};
  // Compared with the delivered milliseconds, before TryParseFloatData divides by 1000, so the
  // largest value that can reach the field is 3600.
  if (key == C::KEYNAME_CONFIG_TIME_SHOW_ADBREAK) return Range{0, 3600000};
  return std::nullopt;  // the flags: any whole number, true exactly when it is 1
}

// Whether a parsed remote number may be applied; warns when it may not.
bool Usable(std::string_view key, const std::string& text, std::optional<double> value, const std::string& keeping) {
  const std::string quoted = "\"" + engine::Printable(text) + "\"";
  // An empty text is a key the server does not define: keeping the field is expected, not a fault.
  if (!value) {
    if (text.empty()) return false;
    engine::LogWarning("Remote value " + quoted + " for " + std::string(key) + " is not a number; keeping " + keeping);
    return false;
  }
  const std::optional<Range> range = RangeOf(key);
  // Written as "not inside" rather than "below or above" so that a NaN, for which both comparisons
  // are false, is refused too. Keys without a range skip this test.
  if (range && !(*value >= range->low && *value <= range->high)) {
    engine::LogWarning("Remote value " + quoted + " for " + std::string(key) + " is outside " + NumberText(range->low) +
                       " to " + NumberText(range->high) + "; keeping " + keeping);
    return false;
  }
  return true;
}

}  // namespace

RemoteConfigController::RemoteConfigController(RemoteConfigData& configData, std::function<void()> callback)
    : remoteConfigData(configData), initCallback(std::move(callback)), service_(engine::RemoteConfigService::Of(Current())) {
  // alive_ is set by its member initializer before this body runs, so the weak pointer is valid
  // even if the service answers during the call.
  service_.CheckAndFixDependenciesAsync([alive = std::weak_ptr<bool>(alive_), this](engine::DependencyStatus status) {
    if (!alive.expired()) OnDependencies(status);
  });
}

// This is the only strong reference; the lambdas hold weak ones. Dropping it makes expired() true
// for every callback still waiting.
RemoteConfigController::~RemoteConfigController() { alive_.reset(); }

void RemoteConfigController::OnMainThread(std::function<void()> action) {
  // The test for a living controller is made when the action runs, not when it is queued. That is
  // why actions passed in here may capture a plain this.
  engine::MainThreadDispatcher::Of(Current()).Enqueue(
      [alive = std::weak_ptr<bool>(alive_), action = std::move(action)] {
        if (!alive.expired()) action();
      });
}

void RemoteConfigController::OnDependencies(engine::DependencyStatus status) {
  if (status != engine::DependencyStatus::Available) {
    engine::LogError("Could not resolve all remote configuration dependencies: " + std::string(engine::ToString(status)));
  } else {
    FetchDataAsync();
    OnMainThread([] {
      // The event goes out only while the flag is unset, and setting the flag right after it keeps
      // a later pass from sending it again.
      if (ServiceData::playedGame()) return;
      FirebaseEvent::LogEvent("campaign_first_open");
      ServiceData::playedGame(true);
    });
  }
  // Runs after a failed check as well, and does not wait for the refresh. It tells the owner that
  // the check has ended, not that values have arrived; onRefreshed is the signal for that.
  if (initCallback) initCallback();
}

void RemoteConfigController::FetchDataAsync() {
  engine::LogDebug("Fetching data...");
  service_.FetchAsync(std::chrono::seconds(0), [alive = std::weak_ptr<bool>(alive_), this] {
    if (!alive.expired()) FetchComplete();
  });
}

void RemoteConfigController::FetchComplete() {
  const engine::FetchInfo& info = service_.Info();
  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Pending:
      engine::LogDebug("Latest Fetch call still pending.");
      break;
    case engine::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled) {
        engine::LogInfo("Fetch throttled until " + FormatDateTime(info.throttledEndTime));
        // Passing false makes the refresh read the texts stored by an earlier successful run
        // instead of asking the service.
        UpdateData(false);
        engine::LogDebug("Faild.");
        FirebaseEvent::LogEvent("remote_config_load_failed", "load_config_failed_message", "Throttled");
      } else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error) {
        engine::LogInfo("Fetch failed for unknown reason");
        UpdateData(false);
        engine::LogDebug("Faild.");
        FirebaseEvent::LogEvent("remote_config_load_failed", "load_config_failed_message", "Error");
      }
      break;
    case engine::LastFetchStatus::Success:
      // Fetched values take effect only once activated, so the refresh waits for OnActivated. The
      // bool is ignored: the values are read whatever activation reports.
      service_.ActivateAsync([alive = std::weak_ptr<bool>(alive_), this](bool) {
        if (!alive.expired()) OnActivated();
      });
      break;
  }
  // No case above returns, so the push subscriptions are made whatever the fetch status was.
  SubscribePush();
}

void RemoteConfigController::OnActivated() {
  engine::LogDebug("Remote data loaded and ready (last fetch time " + FormatDateTime(service_.Info().fetchTime) + ").");
  engine::LogDebug("Completed.");
  UpdateData(true);
  // UpdateData only queues the refresh, so this event means that the values were delivered; the
  // record may not hold them yet.
  FirebaseEvent::LogEvent("remote_config_load_success");
}

void RemoteConfigController::SubscribePush() {
  engine::PushMessaging& push = engine::PushMessaging::Of(Current());
  push.SubscribeTokenReceived([](const std::string&) { engine::LogDebug("Received Registration Token"); });
  push.SubscribeMessageReceived(
      [](const std::string& from) { engine::LogDebug("Received a new message from: " + from); });
}

void RemoteConfigController::UpdateData(bool isSuccess) {
  OnMainThread([this, isSuccess] { Refresh(isSuccess); });
}

void RemoteConfigController::Refresh(bool isSuccess) {
  engine::LogDebug("UpdateDataConfig");
  RemoteConfigData& d = remoteConfigData;
  // The setter refers to the record's own field, not to the parameter, so it stays valid after
  // flag returns. Only 1 gives true; 0, 2 and -1 all give false.
  const auto flag = [](bool& field) { return [&field](int value) { field = value == 1; }; };
  // The current value doubles as the fallback. With a failed fetch and nothing stored, a field of
  // 30 becomes the text "30", parses back to 30 and is written unchanged.
  TryParseIntData(isSuccess, KEYNAME_CONFIG_INTER_CAPPING, d.inter_capping, [&d](int v) { d.inter_capping = v; });
  TryParseIntData(isSuccess, KEYNAME_CONFIG_INTER_START_LEVEL, d.inter_start_level,
                  [&d](int v) { d.inter_start_level = v; });
  TryParseIntData(isSuccess, KEYNAME_CONFIG_REMOVEAD_FREQUENCY, d.RemoveAd_Frequency,
                  [&d](int v) { d.RemoveAd_Frequency = v; });
  TryParseStringData(isSuccess, KEYNAME_CONFIG_SWAP_LV, d.Swap_lv, [&d](const std::string& v) { d.Swap_lv = v; });
  // The three flags fall back to a fixed 1, not to their current value, so a failed fetch with
  // nothing stored switches them on.
  TryParseIntData(isSuccess, KEYNAME_CONFIG_CHECK_INTERNET, 1, flag(d.checkInternet));
  TryParseIntData(isSuccess, KEYNAME_CONFIG_INTER_REPLAY, 1, flag(d.inter_replay));
  TryParseIntData(isSuccess, KEYNAME_CONFIG_ENABLE_FX, 1, flag(d.enable_fx_win));
  TryParseIntData(isSuccess, KEYNAME_CONFIG_RW_INTER_INTERVAL, d.rw_Inter_Interval,
                  [&d](int v) { d.rw_Inter_Interval = v; });
  // The delivered text is in milliseconds; the fallback is the current value in the same unit, so
  // a failed fetch with nothing stored keeps the value instead of dividing it again.
  TryParseFloatData(isSuccess, KEYNAME_CONFIG_TIME_SHOW_ADBREAK, d.timeShowAdBreak * 1000.0f,
                    [&d](float v) { d.timeShowAdBreak = v; });
  if (onRefreshed) onRefreshed();
}

std::string RemoteConfigController::GetConfigValue(bool isSuccess, std::string_view key, const std::string& defaultValue) {
  std::string text;
  if (isSuccess) {
    text = service_.GetValue(key);
    // The key is only a view, so the queued action takes its own copy. The text is stored before
    // it is checked; a number read back in a later run goes through the same parse and range check
    // again.
    OnMainThread([key = std::string(key), text] { Current().prefs().SetString(key, text); });
  } else {
    engine::PreferenceStore& prefs = Current().prefs();
    text = prefs.HasKey(key) ? prefs.GetString(key) : defaultValue;
  }
  engine::LogDebug("GetConfigValue: " + std::string(key) + " value: " + Shown(text));
  return text;
}

void RemoteConfigController::TryParseIntData(bool isSuccess, std::string_view keyConfig, int defaultData,
                                             const std::function<void(int)>& onComplete) {
  const std::string text = GetConfigValue(isSuccess, keyConfig, std::to_string(defaultData));
  const std::optional<int> value = ParseInt32(text);
  // Usable returns false for an empty optional, so the dereference needs no test of its own. When
  // it refuses, onComplete is not called and the field stays untouched.
  if (Usable(keyConfig, text, value, std::to_string(defaultData))) onComplete(*value);
  engine::LogDebug("TryParseIntData: " + std::string(keyConfig) + " value: " + Shown(text));
}

void RemoteConfigController::TryParseStringData(bool isSuccess, std::string_view keyConfig,
                                                const std::string& defaultData,
                                                const std::function<void(const std::string&)>& onComplete) {
  const std::string text = GetConfigValue(isSuccess, keyConfig, defaultData);
  // Text has no parse or range step: whatever GetConfigValue returned is handed on, an empty text
  // included.
  onComplete(text);
  engine::LogDebug("TryParseStringData: " + std::string(keyConfig) + " value: " + Shown(text));
}

void RemoteConfigController::TryParseFloatData(bool isSuccess, std::string_view keyConfig, float defaultData,
                                               const std::function<void(float)>& onComplete) {
  const std::string text = GetConfigValue(isSuccess, keyConfig, NumberText(defaultData));
  const std::optional<float> value = ParseFloat(text);
  // The check sees the undivided number: "2500" lies within 0 to 3600000 and reaches the callback
  // as 2.5.
  if (Usable(keyConfig, text, value, NumberText(defaultData))) onComplete(*value / 1000.0f);
}

}  // namespace boltbox
