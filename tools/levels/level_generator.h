#pragma once
// Builds levels from a seed and a level number: stacked plates one physics layer each (upper plates
// nearer the viewer), their holding screws, colours and box queue matched screw for screw, and the
// obstacles the level number allows. Every higher plate either covers a lower screw clearly (a ring
// point well inside it) or keeps clear of the screw by more than a tap's reach, so the game's own
// tests never sit on an edge. A candidate is kept only when it parses as a shipped level and the
// solver proves it winnable; among the kept candidates the one nearest the target difficulty wins.
#include <cstdint>
#include <optional>
#include <string>

#include "game/gameplay/level_file.h"
#include "level_plan.h"
#include "game/solver/solver.h"

namespace boltbox::levels {

// The board area plates must lie in (board space).
inline constexpr float kBoardMinX = -4.5f, kBoardMaxX = 4.5f, kBoardMinY = -7.0f, kBoardMaxY = 3.5f;
inline constexpr float kLayerDepth = 0.25f;        // z step between plate layers (upper plates at lower z)
inline constexpr float kMinScrewSpacing = 0.85f;   // a tap reaches exactly one screw
inline constexpr float kRingMargin = 0.05f;        // ring points this far from any plate edge
inline constexpr float kTapClearance = 0.5f;       // an uncovering plate's edge from a screw centre

struct GenerateOptions {
  std::uint64_t seed = 1;
  int level = 1;
  FeatureSchedule features;
  int candidates = 4;    // winnable candidates to choose among
  int maxAttempts = 60;  // candidates tried before giving up
  std::size_t stateBudget = 300'000;
};

struct GeneratedLevel {
  LevelDocument document;
  std::string text;  // the file as written
  SolveResult solve;
  double difficulty = 0;
  int attempts = 0;
};

std::optional<GeneratedLevel> GenerateLevel(const GenerateOptions& options);

// One candidate board before any check, for the given attempt (deterministic).
LevelDocument BuildCandidate(const LevelPlan& plan, engine::Random& random);

}  // namespace boltbox::levels
