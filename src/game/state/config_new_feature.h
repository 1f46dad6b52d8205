#pragma once
// The obstacles and the levels that introduce them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace boltbox {

enum class TypeNewFeature : std::int32_t { specialScrew = 0, ice = 1, rope = 2, door = 3, chain = 4 };

// "Ice", "Chain"...: the obstacle's name in profile keys.
constexpr std::string_view NewFeatureName(TypeNewFeature type) {
  switch (type) {
    case TypeNewFeature::specialScrew: return "SpecialScrew";
    case TypeNewFeature::ice: return "Ice";
    case TypeNewFeature::rope: return "Rope";
    case TypeNewFeature::door: return "Door";
    case TypeNewFeature::chain: return "Chain";
  }
  return "";
}

struct NewFeature {
  TypeNewFeature typeFeature = TypeNewFeature::specialScrew;
  int levelUnlock = 0;  // the new-feature popup shows at levelUnlock + 1
  std::string icon;     // sprite path
};

struct ConfigNewFeature {
  std::vector<NewFeature> newFeatures;
};

}  // namespace boltbox
