#pragma once
// The obstacles and the levels that introduce them.
#include <cstdint>
#include <string>
#include <vector>

namespace boltbox {

enum class TypeNewFeature : std::int32_t { specialScrew = 0, ice = 1, rope = 2, door = 3, chain = 4 };

struct NewFeature {
  TypeNewFeature typeFeature = TypeNewFeature::specialScrew;
  int levelUnlock = 0;  // the new-feature popup shows at levelUnlock + 1
  std::string icon;     // sprite path
};

struct ConfigNewFeature {
  std::vector<NewFeature> newFeatures;
};

}  // namespace boltbox
