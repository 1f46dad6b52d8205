#pragma once
// The app store's in-app update stand-in: the update information (is a newer version there?), a
// flexible update that downloads in the background, and its completion, which installs it. Each
// call answers asynchronously on the main thread; the settings choose the availability and how each
// call ends. An installed update takes effect at the app's next start, so the run carries on. The
// download and the install are recorded in the service event log ("app_store", "update_downloaded",
// "update_installed").
#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/engine_system.h"
#include "platform/services/app_store_operation.h"

namespace engine {

class Engine;
class MainThreadDispatcher;
class ServiceEventLog;

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };
std::string_view ToString(UpdateAvailability availability);
std::optional<UpdateAvailability> UpdateAvailabilityNamed(std::string_view name);

enum class AppUpdateErrorCode {
  NoError,
  ErrorUnknown,
  ErrorApiNotAvailable,
  ErrorInvalidRequest,
  ErrorUpdateUnavailable,
  ErrorUpdateNotAllowed,
  ErrorDownloadNotPresent,
  ErrorUpdateInProgress,
  ErrorInternalError,
  ErrorUserCanceled,
};
std::string_view ToString(AppUpdateErrorCode code);
std::optional<AppUpdateErrorCode> AppUpdateErrorCodeNamed(std::string_view name);

struct AppUpdateInfo {
  UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
  int availableVersionCode = 0;
};

enum class AppUpdateType { Flexible, Immediate };

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Flexible;
  bool allowAssetPackDeletion = false;
  static AppUpdateOptions FlexibleAppUpdateOptions(bool allowAssetPackDeletion) {
    return {AppUpdateType::Flexible, allowAssetPackDeletion};
  }
};

using AppUpdateInfoRequest = AppStoreOperation<AppUpdateInfo, AppUpdateErrorCode>;
using AppUpdateRequest = AppStoreOperation<NoResult, AppUpdateErrorCode>;

struct AppUpdateSettings {
  double latencySeconds = 0;
  AppUpdateErrorCode infoError = AppUpdateErrorCode::NoError;
  UpdateAvailability availability = UpdateAvailability::UpdateNotAvailable;
  int availableVersionCode = 2;
  double downloadSeconds = 0;  // a started update is done this long after it started
  AppUpdateErrorCode startError = AppUpdateErrorCode::NoError;
  AppUpdateErrorCode completeError = AppUpdateErrorCode::NoError;
};

class AppUpdateService final : public EngineSystem {
 public:
  explicit AppUpdateService(Engine& engine);
  static AppUpdateService& Of(Engine& engine);

  void Configure(AppUpdateSettings settings) { settings_ = settings; }
  const AppUpdateSettings& settings() const { return settings_; }

  std::shared_ptr<AppUpdateInfoRequest> GetAppUpdateInfo();
  // Without an available update (by the information given) the request ends in ErrorUpdateUnavailable.
  std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options);
  // Installs a downloaded update; without one it ends in ErrorDownloadNotPresent.
  std::shared_ptr<AppUpdateRequest> CompleteUpdate();

  int infoRequests() const { return infoRequests_; }
  int updatesStarted() const { return updatesStarted_; }
  bool downloaded() const { return downloaded_; }
  bool installed() const { return installed_; }
  std::optional<AppUpdateOptions> lastOptions() const { return lastOptions_; }

 private:
  MainThreadDispatcher& dispatcher_;
  ServiceEventLog& log_;
  AppUpdateSettings settings_;
  int infoRequests_ = 0;
  int updatesStarted_ = 0;
  bool downloaded_ = false;
  bool installed_ = false;
  std::optional<AppUpdateOptions> lastOptions_;
};

}  // namespace engine
