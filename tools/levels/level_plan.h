#pragma once
// What a level number asks of the generator: how many plates, colours and obstacles, how far the
// box order strays from the order the board opens up in. Difficulty rises with the level in a
// sawtooth: ten levels climb from an easy start to a hard peak, and each run starts higher.
#include <string_view>

#include "platform/engine/random.h"

namespace boltbox::levels {

// The level at which each obstacle is unlocked (the new-feature configuration's `levelUnlock`);
// an obstacle first appears on the level after.
struct FeatureSchedule {
  int ice = 8;
  int chain = 12;
  int rope = 16;
  int door = 20;
  int specialScrew = 24;
  // Reads the new-feature configuration text ({"newFeatures": [{"typeFeature", "levelUnlock"}...]});
  // features it does not name keep their defaults. False when the text is not such a record.
  bool ReadConfig(std::string_view text);
};

// 0 at the start of a run of ten, 1 at its peak.
double SawPhase(int level);
// Overall intensity in [0, 1]: the run's phase on top of a slowly rising base.
double Intensity(int level);
// The intensity a level is planned with: a level that brings a new obstacle gets an easy board.
double PlannedIntensity(int level, const FeatureSchedule& features);
// The difficulty score (SolveMetrics::Difficulty) the shipped set aims at for a level.
double TargetDifficulty(int level, const FeatureSchedule& features);
// A level whose measured difficulty reaches this is flagged hard: near its run's peak target.
double HardThreshold(int level);

struct LevelPlan {
  int level = 1;
  int plates = 3;
  int boxes = 2;
  int colors = 2;
  double mixing = 0;    // 0: boxes come in the order the board opens; 1: no relation
  double overlap = 0.5; // how eagerly a new plate is laid over screws already placed
  bool concave = false;
  bool tilted = false;  // rotations other than multiples of 90
  int ice = 0, chains = 0, ropes = 0, doors = 0, specialScrews = 0;
  bool tutorial = false;  // level 1: two plates side by side, nothing covered, one colour per plate
};

LevelPlan PlanLevel(int level, const FeatureSchedule& features, engine::Random& random);

}  // namespace boltbox::levels
