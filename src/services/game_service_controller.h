#pragma once
// Holds the game configuration and starts the remote configuration once per run. Created from the
// "GameService" resource the first time it is asked for, and kept across scenes.
#include <memory>

#include "game/state/game_config_scriptable.h"
#include "platform/engine/component.h"
#include "services/remote_config_controller.h"

namespace boltbox {

class Helper;

class GameServiceController : public engine::Component {
 public:
  static inline GameServiceController* instance = nullptr;
  // The live holder; made from the "GameService" resource when there is none.
  static GameServiceController& Instance();

  std::shared_ptr<GameConfigScriptable> gameConfig = std::make_shared<GameConfigScriptable>();
  std::unique_ptr<RemoteConfigController> configController;

  // Lets the game manager read the record in force (the same record, refreshed in place).
  void ShareWith(Helper& helper) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace boltbox
