#pragma once
// The tutorial page of each obstacle, indexed by the numeric value of its TypeNewFeature.
#include <string>
#include <vector>

#include "game/state/config_new_feature.h"

namespace boltbox {

struct DataTutorialFeature {
  TypeNewFeature typeFeature = TypeNewFeature::specialScrew;
  std::string title;
  std::vector<std::string> spriteTutorial;  // sprite paths, one per picture slot of the page
};

struct ConfigTutorialFeature {
  std::vector<DataTutorialFeature> tutorialFeatures;
};

}  // namespace boltbox
