#pragma once
// When each power-up unlocks and what it costs.
#include <string>
#include <vector>

#include "game/state/type_power_up.h"

namespace boltbox {

struct DataPowerUp {
  TypePowerUp typePowerUp = TypePowerUp::Hole;
  int levelUnlock = 0;  // the button works from this level; the free gift is offered at exactly it
  std::string name;
  int price = 0;  // coins
  std::string description;
  std::string icon;  // sprite path
};

struct ConfigPowerUp {
  std::vector<DataPowerUp> powerUps;
};

}  // namespace boltbox
