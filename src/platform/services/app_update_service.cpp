/*
 * Plays an app store's update flow from configured settings: a query, a download and an install,
 * each answered through a shared request object. Every call makes its request, queues a callback
 * on the dispatcher that will finish it, and returns the request still unfinished. The callbacks
 * share two flags: a finished download sets downloaded_, which the install needs and then clears,
 * and installed_ changes what later queries answer.
 */
#include "platform/services/app_update_service.h"

#include <array>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/service_event_log.h"

namespace engine {
namespace {

// The first row doubles as the fallback of NameIn, so Unknown has to stay at the top.
constexpr std::array<std::pair<UpdateAvailability, std::string_view>, 4> kAvailabilities{{
    {UpdateAvailability::Unknown, "Unknown"},
    {UpdateAvailability::UpdateNotAvailable, "UpdateNotAvailable"},
    {UpdateAvailability::UpdateAvailable, "UpdateAvailable"},
    {UpdateAvailability::DeveloperTriggeredUpdateInProgress, "DeveloperTriggeredUpdateInProgress"},
}};

constexpr std::array<std::pair<AppUpdateErrorCode, std::string_view>, 10> kErrors{{
    {AppUpdateErrorCode::NoError, "NoError"},
    {AppUpdateErrorCode::ErrorUnknown, "ErrorUnknown"},
    {AppUpdateErrorCode::ErrorApiNotAvailable, "ErrorApiNotAvailable"},
    {AppUpdateErrorCode::ErrorInvalidRequest, "ErrorInvalidRequest"},
    {AppUpdateErrorCode::ErrorUpdateUnavailable, "ErrorUpdateUnavailable"},
    {AppUpdateErrorCode::ErrorUpdateNotAllowed, "ErrorUpdateNotAllowed"},
    {AppUpdateErrorCode::ErrorDownloadNotPresent, "ErrorDownloadNotPresent"},
    {AppUpdateErrorCode::ErrorUpdateInProgress, "ErrorUpdateInProgress"},
    {AppUpdateErrorCode::ErrorInternalError, "ErrorInternalError"},
    {AppUpdateErrorCode::ErrorUserCanceled, "ErrorUserCanceled"},
}};

template <class Table, class Value>
std::string_view NameIn(const Table& table, Value value) {
  for (const auto& [known, name] : table)
    if (known == value) return name;
  return table.front().second;
}

// The return type comes from the table's pairs, so one template serves both enums. The match is
// exact and case-sensitive: "updateavailable" gives nullopt.
template <class Table>
auto Named(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::first_type> {
  for (const auto& [value, known] : table)
    if (known == name) return value;
  return std::nullopt;
}

}  // namespace

std::string_view ToString(UpdateAvailability availability) { return NameIn(kAvailabilities, availability); }
std::optional<UpdateAvailability> UpdateAvailabilityNamed(std::string_view name) { return Named(kAvailabilities, name); }
std::string_view ToString(AppUpdateErrorCode code) { return NameIn(kErrors, code); }
std::optional<AppUpdateErrorCode> AppUpdateErrorCodeNamed(std::string_view name) { return Named(kErrors, name); }

AppUpdateService::AppUpdateService(Engine& engine)
    : dispatcher_(MainThreadDispatcher::Of(engine)), log_(ServiceEventLog::Of(engine)) {}

AppUpdateService& AppUpdateService::Of(Engine& engine) {
  if (auto* service = engine.FindSystem<AppUpdateService>()) return *service;
  return engine.AddSystem<AppUpdateService>(engine);
}

std::shared_ptr<AppUpdateInfoRequest> AppUpdateService::GetAppUpdateInfo() {
  ++infoRequests_;
  auto request = std::make_shared<AppUpdateInfoRequest>();
  // The delay is fixed now, but the other settings are read when the callback runs, so a Configure
  // call in between still decides the answer.
  dispatcher_.EnqueueAfter(settings_.latencySeconds, [this, request] {
    if (settings_.infoError != AppUpdateErrorCode::NoError) {
      request->Finish(settings_.infoError);
      return;
    }
    // After an install the configured availability no longer counts: even with UpdateAvailable
    // set, the answer is UpdateNotAvailable, still with the configured version code.
    const UpdateAvailability availability = installed_ ? UpdateAvailability::UpdateNotAvailable : settings_.availability;
    request->Finish(AppUpdateErrorCode::NoError, {availability, settings_.availableVersionCode});
  });
  return request;
}

std::shared_ptr<AppUpdateRequest> AppUpdateService::StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) {
  ++updatesStarted_;
  lastOptions_ = options;
  auto request = std::make_shared<AppUpdateRequest>();
  const bool available = info.updateAvailability == UpdateAvailability::UpdateAvailable;
  // With a latency of 0.5 and a download of 3 seconds the answer is due after 3.5 seconds; without
  // an available update it is due after 0.5.
  const double wait = settings_.latencySeconds + (available ? settings_.downloadSeconds : 0);
  dispatcher_.EnqueueAfter(wait, [this, request, available] {
    // This check comes first, so an unavailable update hides any configured startError.
    if (!available) {
      request->Finish(AppUpdateErrorCode::ErrorUpdateUnavailable);
      return;
    }
    if (settings_.startError != AppUpdateErrorCode::NoError) {
      request->Finish(settings_.startError);
      return;
    }
    downloaded_ = true;
    LogInfo("App store (stand-in): the update is downloaded");
    log_.Record("app_store", "update_downloaded", {});
    request->Finish(AppUpdateErrorCode::NoError);
  });
  return request;
}

std::shared_ptr<AppUpdateRequest> AppUpdateService::CompleteUpdate() {
  auto request = std::make_shared<AppUpdateRequest>();
  dispatcher_.EnqueueAfter(settings_.latencySeconds, [this, request] {
    // completeError can only show once something is downloaded, because the missing download is
    // tested before it.
    if (!downloaded_) {
      request->Finish(AppUpdateErrorCode::ErrorDownloadNotPresent);
      return;
    }
    // A configured failure leaves downloaded_ set, so the install can be tried again without a new
    // download.
    if (settings_.completeError != AppUpdateErrorCode::NoError) {
      request->Finish(settings_.completeError);
      return;
    }
    // With the flag cleared, a second CompleteUpdate ends in ErrorDownloadNotPresent until another
    // StartUpdate succeeds.
    downloaded_ = false;
    installed_ = true;
    LogInfo("App store (stand-in): the update is installed; it takes effect at the next start");
    log_.Record("app_store", "update_installed", {});
    request->Finish(AppUpdateErrorCode::NoError);
  });
  return request;
}

}  // namespace engine
