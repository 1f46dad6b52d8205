/*
 * Reads settings from JSON text and plays a remote configuration service from them. Each
 * asynchronous call goes through Later, which queues its completion on the dispatcher with the
 * configured latency. Values pass through three stages: a successful fetch copies them from the
 * settings to fetched_, activation copies those to active_, and GetValue reads only active_. A
 * fetch alone therefore changes nothing a reader of values sees.
 */
#include "platform/services/remote_config_service.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/main_thread_dispatcher.h"

namespace engine {
namespace {

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kDependencyNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

// One word in the settings file sets both the status and the reason, so the file cannot ask for a
// mismatched pair.
struct FetchOutcome {
  std::string_view name;
  LastFetchStatus status;
  FetchFailureReason reason;
};
// The reason matters only for failures; the success and pending rows carry Invalid as a filler.
// "other" is a failure that is neither throttled nor a plain error.
constexpr std::array<FetchOutcome, 5> kFetchOutcomes{{
    {"success", LastFetchStatus::Success, FetchFailureReason::Invalid},
    {"throttled", LastFetchStatus::Failure, FetchFailureReason::Throttled},
    {"error", LastFetchStatus::Failure, FetchFailureReason::Error},
    {"other", LastFetchStatus::Failure, FetchFailureReason::Invalid},
    {"pending", LastFetchStatus::Pending, FetchFailureReason::Invalid},
}};

// Changes the settings in place and leaves absent or bad entries as they were, which is what lets
// an override be applied on top of the defaults. Defaults of a=1, b=2 with an override of b=3, c=4
// give a=1, b=3, c=4.
void Apply(const nlohmann::json& doc, std::string_view source, RemoteConfigServiceSettings& s) {
  const std::string where = "remote configuration stand-in (" + std::string(source) + "): ";
  if (!doc.is_object()) {
    LogError(where + "not a JSON object; ignored");
    return;
  }
  if (const auto it = doc.find("dependency"); it != doc.end()) {
    bool known = false;
    for (const auto& [status, name] : kDependencyNames)
      if (it->is_string() && it->get<std::string>() == name) s.dependency = status, known = true;
    if (!known) LogError(where + "\"dependency\" must name a dependency status; ignored");
  }
  if (const auto it = doc.find("fetch"); it != doc.end()) {
    bool known = false;
    for (const FetchOutcome& o : kFetchOutcomes)
      if (it->is_string() && it->get<std::string>() == o.name)
        s.fetchStatus = o.status, s.failureReason = o.reason, known = true;
    if (!known) LogError(where + "\"fetch\" must be success, throttled, error, other or pending; ignored");
  }
  if (const auto it = doc.find("latencySeconds"); it != doc.end()) {
    if (it->is_number() && it->get<double>() >= 0)
      s.latencySeconds = it->get<double>();
    else
      LogError(where + "\"latencySeconds\" must be a number of seconds, 0 or more; ignored");
  }
  if (const auto it = doc.find("throttleSeconds"); it != doc.end()) {
    // The range is tested on 64 bits before the value is read as an int; the limit, 31536000, fits
    // one. A number written as 60.0 is refused because it is not an integer in JSON terms.
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= 86400 * 365)
      s.throttleSeconds = it->get<int>();
    else
      LogError(where + "\"throttleSeconds\" must be a whole number of seconds up to a year; ignored");
  }
  if (const auto it = doc.find("values"); it != doc.end()) {
    if (!it->is_object()) {
      LogError(where + "\"values\" must be an object of texts; ignored");
      // Leaving here loses nothing only because "values" is read last; an entry handled below this
      // block would be skipped.
      return;
    }
    for (const auto& [key, value] : it->items()) {
      if (value.is_string())
        s.values[key] = value.get<std::string>();
      else
        LogError(where + "value of \"" + key + "\" must be a text; ignored");
    }
  }
}

void ApplyText(std::string_view text, std::string_view source, RemoteConfigServiceSettings& s) {
  // The last argument turns exceptions off, so broken text comes back as a discarded value instead
  // of throwing.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    LogError("remote configuration stand-in (" + std::string(source) + "): not valid JSON; ignored");
    return;
  }
  Apply(doc, source, s);
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
  for (const auto& [s, name] : kDependencyNames)
    if (s == status) return name;
  return "UnavailableOther";
}

RemoteConfigServiceSettings ParseRemoteConfigServiceSettings(std::string_view defaultText,
                                                             const std::optional<std::string>& overrideText) {
  RemoteConfigServiceSettings settings;
  // The defaults must go first, since whatever is applied later wins.
  ApplyText(defaultText, "defaults", settings);
  if (overrideText) ApplyText(*overrideText, "override", settings);
  return settings;
}

RemoteConfigService::RemoteConfigService(Engine& engine)
    : engine_(engine), dispatcher_(MainThreadDispatcher::Of(engine)) {}

RemoteConfigService& RemoteConfigService::Of(Engine& engine) {
  if (auto* service = engine.FindSystem<RemoteConfigService>()) return *service;
  return engine.AddSystem<RemoteConfigService>(engine);
}

void RemoteConfigService::Later(std::function<void()> action) {
  dispatcher_.EnqueueAfter(settings_.latencySeconds, std::move(action));
}

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // The status is read when the callback runs, not when the check is asked for.
  Later([this, done = std::move(done)] { done(settings_.dependency); });
}

void RemoteConfigService::FetchAsync(std::chrono::seconds /*minimumCacheAge*/, std::function<void()> done) {
  // The stand-in never caches, so every fetch asks the "server" again whatever the age allowed.
  info_.lastFetchStatus = LastFetchStatus::Pending;
  // Info() reads Pending until this runs. All results are stored before done is called, so done
  // can read Info() or go straight on to ActivateAsync. With the "pending" outcome done is still
  // called, but the status stays Pending.
  Later([this, done = std::move(done)] {
    ++fetchCount_;
    const LocalDateTime now = engine_.wallClock().Now();
    info_.lastFetchStatus = settings_.fetchStatus;
    info_.lastFetchFailureReason = settings_.failureReason;
    if (settings_.fetchStatus == LastFetchStatus::Success) {
      // The whole map is replaced, so keys gone from the settings also go from the fetched set. A
      // failed fetch keeps the previous values and fetchTime.
      fetched_ = settings_.values;
      info_.fetchTime = now;
    } else if (settings_.fetchStatus == LastFetchStatus::Failure &&
               settings_.failureReason == FetchFailureReason::Throttled) {
      // With 3600 seconds, a fetch throttled at 12:00 gives an end time of 13:00.
      info_.throttledEndTime = now + std::chrono::seconds(settings_.throttleSeconds);
    }
    done();
  });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool changed)> done) {
  Later([this, done = std::move(done)] {
    // The comparison has to come before the copy. Activating twice without a fetch in between, or
    // before any fetch, reports false.
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    done(changed);
  });
}

std::string RemoteConfigService::GetValue(std::string_view key) const {
  // The map's default ordering cannot look up a string_view, hence the temporary string.
  const auto it = active_.find(std::string(key));
  return it == active_.end() ? std::string() : it->second;
}

}  // namespace engine
