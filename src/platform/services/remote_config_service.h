#pragma once
// The remote-configuration service stand-in. Its "server" is a values file: a default one among the
// packaged assets and an optional override in the data folder. The settings choose how the
// dependency check and the fetch end, so a run can play every outcome. Completions arrive on the
// main thread after the configured latency (0: at the next frame).
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine_system.h"
#include "platform/engine/wall_clock.h"

namespace engine {

class Engine;
class MainThreadDispatcher;

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating,
                              UnavailableOther };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

std::string_view ToString(DependencyStatus status);

struct RemoteConfigServiceSettings {
  DependencyStatus dependency = DependencyStatus::Available;
  LastFetchStatus fetchStatus = LastFetchStatus::Success;
  FetchFailureReason failureReason = FetchFailureReason::Error;  // when fetchStatus is Failure
  double latencySeconds = 0;
  int throttleSeconds = 3600;                  // a throttled fetch may try again this much later
  std::map<std::string, std::string> values{};  // the server's values, as texts
};

// Reads the settings from the default file's text and, when given, an override file's text (its
// entries replace the default ones; its "values" are merged key by key). Problems are logged and the
// remaining entries still apply.
RemoteConfigServiceSettings ParseRemoteConfigServiceSettings(std::string_view defaultText,
                                                             const std::optional<std::string>& overrideText);

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  LocalDateTime throttledEndTime{};
  LocalDateTime fetchTime{};
};

class RemoteConfigService final : public EngineSystem {
 public:
  explicit RemoteConfigService(Engine& engine);
  static RemoteConfigService& Of(Engine& engine);

  void Configure(RemoteConfigServiceSettings settings) { settings_ = std::move(settings); }
  const RemoteConfigServiceSettings& settings() const { return settings_; }

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void FetchAsync(std::chrono::seconds minimumCacheAge, std::function<void()> done);
  const FetchInfo& Info() const { return info_; }
  void ActivateAsync(std::function<void(bool changed)> done);
  // The activated value of a key; a key the server does not define reads as the empty text.
  std::string GetValue(std::string_view key) const;

  int fetchCount() const { return fetchCount_; }

 private:
  void Later(std::function<void()> action);

  Engine& engine_;
  MainThreadDispatcher& dispatcher_;
  RemoteConfigServiceSettings settings_;
  FetchInfo info_;
  std::map<std::string, std::string> fetched_, active_;
  int fetchCount_ = 0;
};

}  // namespace engine
