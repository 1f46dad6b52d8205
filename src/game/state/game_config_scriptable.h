#pragma once
// The game configuration record: the shipped remote-configuration values.
#include "game/state/remote_config_data.h"

namespace boltbox {

struct GameConfigScriptable {
  RemoteConfigData remoteConfig;
};

}  // namespace boltbox
