#pragma once
// Loads the designers' configuration records from assets/config. A file that is missing, is not
// JSON, or does not match its record is reported with the file and the problem; nothing falls back
// to a default.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/config_daily_sign_in.h"
#include "game/state/config_new_feature.h"
#include "game/state/config_power_up.h"
#include "game/state/config_shop.h"
#include "game/state/config_spin.h"
#include "game/state/config_streak.h"
#include "game/state/config_tutorial_feature.h"
#include "game/state/game_config_scriptable.h"

namespace boltbox {

template <class T>
struct ConfigResult {
  std::optional<T> record;
  std::string error;  // "config/<name>.json: <problem>" when record is empty
};

// Reads "config/<fileName>.json" through the engine's assets. Instantiated for the eight records.
template <class T>
ConfigResult<T> LoadConfigRecord(std::string_view fileName);

struct GameConfigs {
  ConfigPowerUp powerUp;
  ConfigNewFeature newFeature;
  ConfigTutorialFeature tutorialFeature;
  ConfigStreak streak;
  ConfigSpin spin;
  ConfigShop shop;
  ConfigDailySignIn dailySignIn;
  GameConfigScriptable gameConfig;
};

struct GameConfigsResult {
  GameConfigs configs;
  std::vector<std::string> errors;  // one line per file that failed; each is also logged
  bool ok() const { return errors.empty(); }
};

// Loads every shipped record; the game must not start when errors is not empty.
GameConfigsResult LoadGameConfigs();

}  // namespace boltbox
