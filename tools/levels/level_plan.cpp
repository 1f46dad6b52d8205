/*
 * Maps a level number to the numbers the generator works from. SawPhase and the slow rise over 200
 * levels combine into Intensity, PlannedIntensity lowers it where an obstacle is new, and both the
 * plan and the target difficulty are computed from that. PlanLevel also draws obstacle counts from
 * the caller's random stream, so its order of draws is part of what a seed means.
 */
#include "level_plan.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace boltbox::levels {

bool FeatureSchedule::ReadConfig(std::string_view text) {
  // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("newFeatures") || !root["newFeatures"].is_array()) return false;
  for (const auto& f : root["newFeatures"]) {
    // Entries are applied as they are read, so a false return can leave earlier ones already set.
    if (!f.is_object() || !f.contains("typeFeature") || !f.contains("levelUnlock")) return false;
    if (!f["typeFeature"].is_string() || !f["levelUnlock"].is_number_integer()) return false;
    const std::string type = f["typeFeature"];
    const int level = f["levelUnlock"];
    if (type == "ice") ice = level;
    else if (type == "chain") chain = level;
    else if (type == "rope") rope = level;
    else if (type == "door") door = level;
    else if (type == "specialScrew") specialScrew = level;
  }
  return true;
}

// Level 1 gives 0, level 10 gives 1 and level 11 starts again at 0.
double SawPhase(int level) { return ((std::max(level, 1) - 1) % 10) / 9.0; }

// The saw's weight grows until level 40: level 10 peaks at about 0.34, level 40 at about 0.60 and
// level 200 at 1.
double Intensity(int level) {
  const double base = std::clamp((level - 1) / 199.0, 0.0, 1.0);
  return std::clamp(0.5 * base + 0.5 * SawPhase(level) * (0.5 + 0.5 * std::min(1.0, level / 40.0)), 0.0, 1.0);
}

namespace {

bool IntroducesFeature(int level, const FeatureSchedule& f) {
  for (int unlock : {f.ice, f.chain, f.rope, f.door, f.specialScrew})
    if (level == unlock + 1) return true;
  return false;
}

}  // namespace

double PlannedIntensity(int level, const FeatureSchedule& features) {
  const double intensity = Intensity(level);
  return IntroducesFeature(level, features) ? std::min(intensity, 0.35) : intensity;
}

double TargetDifficulty(int level, const FeatureSchedule& features) { return 8 + 34 * PlannedIntensity(level, features); }

double HardThreshold(int level) {
  // Finds the last level of the run: level 14 has phase 3/9, so 14 - 3 + 9 = 20. The bar is then
  // about 18.4, four below that peak's target.
  const int peak = level - static_cast<int>(std::lround(SawPhase(level) * 9)) + 9;
  return 8 + 34 * Intensity(peak) - 4;
}

namespace {

// How many of an obstacle a level carries: one on its first level (nothing else new there), then
// most levels carry some, a few more as the levels go on.
int ObstacleCount(int level, int unlock, double intensity, engine::Random& random) {
  const int first = unlock + 1;
  if (level < first) return 0;
  if (level == first) return 1;
  if (random.Value() > 0.55f) return 0;
  // With an unlock of 8, level 60 gives 1 + 51 / 45 = 2, or 3 at high intensity. The draw below
  // never exceeds 3.
  const int most = 1 + (level - first) / 45 + (intensity > 0.6 ? 1 : 0);
  return random.Range(1, std::min(most, 3) + 1);
}

}  // namespace

LevelPlan PlanLevel(int level, const FeatureSchedule& features, engine::Random& random) {
  LevelPlan plan;
  plan.level = level;
  if (level <= 1) {
    plan.tutorial = true;
    plan.plates = 2;
    plan.boxes = 2;
    plan.colors = 2;
    return plan;
  }
  const double intensity = PlannedIntensity(level, features);

  const double base = std::clamp((level - 1) / 199.0, 0.0, 1.0);
  plan.plates = std::clamp(static_cast<int>(std::lround(2.5 + 4 * base + 5 * intensity)), 2, 12);
  if (level <= 3) plan.plates = level + 1;
  const int screwsLow = 2 * plan.plates, screwsHigh = 3 * plan.plates;
  // Six plates at intensity 0.4 aim for 12 + 6 * 0.5 = 15 screws, so 5 boxes. The bounds keep two
  // to three screws per plate, which BuildCandidate relies on when sharing them out.
  plan.boxes = std::clamp(static_cast<int>(std::lround((screwsLow + (screwsHigh - screwsLow) * (0.3 + 0.5 * intensity)) / 3.0)),
                          (screwsLow + 2) / 3, screwsHigh / 3);
  plan.colors = std::clamp(2 + static_cast<int>(std::lround(3 * base + 3 * intensity)), 2, 9);
  // A box has a single colour, so more colours than boxes could never all appear.
  plan.colors = std::min(plan.colors, plan.boxes);
  plan.mixing = 0.05 + 0.7 * intensity;
  plan.overlap = 0.35 + 0.6 * intensity;
  plan.concave = level >= 3;
  plan.tilted = level >= 6;
  plan.ice = ObstacleCount(level, features.ice, intensity, random);
  plan.chains = ObstacleCount(level, features.chain, intensity, random);
  plan.ropes = ObstacleCount(level, features.rope, intensity, random);
  plan.doors = ObstacleCount(level, features.door, intensity, random);
  plan.specialScrews = ObstacleCount(level, features.specialScrew, intensity, random);
  // Doubles the count but stops at half the screws: 5 boxes hold 15 screws, so at most 7 are
  // special.
  if (plan.specialScrews > 0) plan.specialScrews = std::min(plan.specialScrews * 2, plan.boxes * 3 / 2);
  return plan;
}

}  // namespace boltbox::levels
