/*
 * Turns packaged settings and the data folder's overrides into configured service objects on the
 * engine. ConfigureServiceStandIns reads a default asset and its optional override, hands both
 * texts to a parser and passes the result to the service. ApplySwitches works from services.json
 * alone, so its fallbacks are values set in the code. The event log gets its file before the
 * services that may record to it are configured.
 */
#include "platform/services/service_stand_ins.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/device_platform.h"
#include "platform/engine/log.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/app_store_settings.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_event_log.h"
#include "platform/services/social_sdk.h"
#include "platform/services/store_billing.h"

namespace engine {
namespace {

// A file that cannot be opened gives nullopt, so the defaults stand alone. An existing but empty
// file gives an empty text, which still counts as an override.
std::optional<std::string> ReadOverride(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  LogInfo("Service stand-ins: using the override " + file.filename().string());
  return text.str();
}

void ApplySwitches(Engine& engine, const std::optional<std::string>& text) {
  bool reachable = true;
  RuntimePlatform platform = RuntimePlatform::Desktop;
  SocialSdkSettings social;
  if (text) {
    // With exceptions off, broken JSON comes back as a discarded value, which the object test
    // below catches as well.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
      LogError("Service stand-ins: services.json is not a JSON object; ignored");
    } else {
      // The contains test must come first, because reading an absent key from a const document is
      // undefined. A value that is not a boolean leaves the default in place.
      if (doc.contains("reachable") && doc["reachable"].is_boolean()) reachable = doc["reachable"].get<bool>();
      if (doc.contains("socialInitSucceeds") && doc["socialInitSucceeds"].is_boolean())
        social.initSucceeds = doc["socialInitSucceeds"].get<bool>();
      if (doc.contains("socialCallsThrow") && doc["socialCallsThrow"].is_boolean())
        social.callsThrow = doc["socialCallsThrow"].get<bool>();
      if (doc.contains("platform")) {
        const auto named = doc["platform"].is_string() ? RuntimePlatformNamed(doc["platform"].get<std::string>()) : std::nullopt;
        if (named)
          platform = *named;
        else
          LogError("Service stand-ins: services.json \"platform\" must be desktop or android; ignored");
      }
    }
  }
  // Runs without services.json too, so reachability is set on every call: an existing system is
  // updated, otherwise one is added with the value.
  if (auto* reachability = engine.FindSystem<Reachability>())
    reachability->SetReachable(reachable);
  else
    engine.AddSystem<Reachability>(reachable);
  SocialSdk::Of(engine).Configure(social);
  DevicePlatform::Of(engine).setPlatform(platform);
}

}  // namespace

void ConfigureServiceStandIns(Engine& engine, const std::filesystem::path& dataFolder) {
  MainThreadDispatcher::Of(engine);
  ServiceEventLog::Of(engine).SetFile(dataFolder / kServiceEventLogFile);
  RemoteConfigService::Of(engine).Configure(ParseRemoteConfigServiceSettings(
      engine.ReadAsset("services/remote_config.json").value_or("{}"), ReadOverride(dataFolder / "remote_config.json")));
  AdMediationSdk::Of(engine).Configure(ParseAdNetworkSettings(
      engine.ReadAsset("services/ad_network.json").value_or("{}"), ReadOverride(dataFolder / "ad_network.json")));
  // One pair of texts feeds two services, so it is parsed once and split into its review and
  // update parts.
  const AppStoreSettings appStore = ParseAppStoreSettings(engine.ReadAsset("services/app_store.json").value_or("{}"),
                                                         ReadOverride(dataFolder / "app_store.json"));
  AppReviewService::Of(engine).Configure(appStore.review);
  AppUpdateService::Of(engine).Configure(appStore.update);
  StoreBilling& store = StoreBilling::Of(engine);
  store.Configure(ParseStoreBillingSettings(engine.ReadAsset("services/store.json").value_or("{}"),
                                            ReadOverride(dataFolder / "store.json")));
  // Replaces the orders held in memory with those in the file, so it has to run before a purchase
  // is made.
  store.SetFile(dataFolder / kStoreOrdersFile);
  ApplySwitches(engine, ReadOverride(dataFolder / "services.json"));
}

}  // namespace engine
