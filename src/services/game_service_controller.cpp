/*
 * Keeps one game configuration, creating its holder on demand, and lets the remote configuration
 * and the game manager work on that same record.
 */
#include "services/game_service_controller.h"

#include "game/state/config_loader.h"
#include "game/state/helper.h"
#include "game/state/persistent_instance.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace boltbox {

GameServiceController& GameServiceController::Instance() {
  if (instance) return *instance;
  // The "GameService" resource: the holder with the shipped configuration record.
  engine::GameObject* object = engine::Engine::current().CreateObject("GameService");
  auto* holder = object->AddComponent<GameServiceController>();
  auto loaded = LoadConfigRecord<GameConfigScriptable>("game_config");
  // The values are copied into the existing object, so pointers already sharing gameConfig see
  // them.
  if (loaded.record)
    *holder->gameConfig = *loaded.record;
  else
    engine::LogError(loaded.error + "; the built-in tuning values apply");
  return *holder;
}

void GameServiceController::Awake() {
  if (!ClaimPersistentInstance(instance, *this)) return;
}

void GameServiceController::Start() {
  // A duplicate must not start a second remote configuration.
  if (instance != this) return;
  configController = std::make_unique<RemoteConfigController>(gameConfig->remoteConfig, nullptr);
  configController->onRefreshed = [this] {
    if (Helper::instance) ShareWith(*Helper::instance);
  };
  if (Helper::instance) ShareWith(*Helper::instance);
}

void GameServiceController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameServiceController::ShareWith(Helper& helper) const {
  // This shared_ptr points at the remoteConfig member but shares ownership of the whole
  // GameConfigScriptable, so the helper's pointer stays valid even after the holder is gone.
  helper.remoteConfig = std::shared_ptr<const RemoteConfigData>(gameConfig, &gameConfig->remoteConfig);
}

}  // namespace boltbox
