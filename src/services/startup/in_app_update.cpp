/*
 * Runs the update check as a chain of routines. OnEnable uses up the request flag and starts
 * CheckForUpdate, which passes a found update to StartFlexibleUpdate, which in turn ends by
 * awaiting CompleteFlexibleUpdate. Each routine starts one request on the shared appUpdateManager
 * and looks at it once per frame until it is done, so the game keeps running meanwhile. Errors go
 * to the log as warnings, not back to a caller.
 */
#include "services/startup/in_app_update.h"

#include <string>

#include "game/state/helper.h"
#include "game/state/persistent_instance.h"
#include "platform/engine/log.h"

namespace boltbox {

void InAppUpdate::Awake() { ClaimPersistentInstance(instance, *this); }

void InAppUpdate::OnDestroy() {
  // A duplicate leaves the pointer alone when it is destroyed; clearing it there would unregister
  // the kept copy.
  if (instance == this) instance = nullptr;
}

void InAppUpdate::OnEnable() {
  // The instance test comes first so that a duplicate cannot use up the flag before the kept copy
  // sees it.
  if (instance != this || !Helper::instance || !Helper::instance->checkAppUpdate) return;
  Helper::instance->checkAppUpdate = false;
  engine::LogInfo("--> Start Check Update <--");
  appUpdateManager = &engine::AppUpdateService::Of(engine());
  StartRoutine(CheckForUpdate());
}

engine::Routine InAppUpdate::CheckForUpdate() {
  const auto request = appUpdateManager->GetAppUpdateInfo();
  while (!request->IsDone()) co_await engine::NextFrame();
  if (!request->IsSuccessful()) {
    engine::LogWarning("--> appUpdateInfo error = " + std::string(engine::ToString(request->error())));
    co_return;
  }
  const engine::AppUpdateInfo info = request->result();
  engine::LogInfo("--> appUpdateInfoResult = " + std::string(engine::ToString(info.updateAvailability)));
  if (info.updateAvailability != engine::UpdateAvailability::UpdateAvailable) co_return;
  co_await StartFlexibleUpdate(info);
}

engine::Routine InAppUpdate::StartFlexibleUpdate(engine::AppUpdateInfo info) {
  const auto options = engine::AppUpdateOptions::FlexibleAppUpdateOptions(/*allowAssetPackDeletion=*/false);
  const auto request = appUpdateManager->StartUpdate(info, options);
  while (!request->IsDone()) co_await engine::NextFrame();
  if (!request->IsSuccessful())
    engine::LogWarning("--> the update did not download: " + std::string(engine::ToString(request->error())));
  co_await CompleteFlexibleUpdate();
}

engine::Routine InAppUpdate::CompleteFlexibleUpdate() {
  const auto request = appUpdateManager->CompleteUpdate();
  while (!request->IsDone()) co_await engine::NextFrame();
  if (!request->IsSuccessful())
    engine::LogWarning("--> the update was not installed: " + std::string(engine::ToString(request->error())));
}

}  // namespace boltbox
