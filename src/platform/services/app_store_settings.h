#pragma once
// How the app-store stand-ins answer in a run: the packaged file (assets/services/app_store.json)
// and an optional override in the data folder, whose entries replace the packaged ones. A bad
// entry is logged, naming it, and skipped; the rest still apply.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/app_review_service.h"
#include "platform/services/app_update_service.h"

namespace engine {

struct AppStoreSettings {
  AppReviewSettings review;
  AppUpdateSettings update;
};

AppStoreSettings ParseAppStoreSettings(std::string_view defaultText, const std::optional<std::string>& overrideText);

}  // namespace engine
