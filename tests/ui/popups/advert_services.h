#pragma once
// The services a popup's paid offers talk to, started for a test: a remote configuration that never
// fetches, adverts whose end the test decides (manual viewer), the event facade and the advert bridge.
#include "game/state/remote_config_data.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/remote_config_service.h"
#include "services/event_controller.h"
#include "services/game_service_controller.h"
#include "services/velbor_bridge.h"

namespace boltboxtest {

inline boltbox::VelborBridge* StartAdvertServices(engine::Engine& engine, engine::AdMediationSdk& sdk) {
  engine::RemoteConfigService::Of(engine).Configure({.dependency = engine::DependencyStatus::UnavailableOther});
  sdk.Configure({.viewer = engine::AdViewer::Manual});
  boltbox::GameServiceController::Instance().gameConfig->remoteConfig = boltbox::RemoteConfigData{};
  engine.CreateObject("EventController")->AddComponent<boltbox::EventController>();
  return boltbox::VelborBridge::Create();
}

}  // namespace boltboxtest
