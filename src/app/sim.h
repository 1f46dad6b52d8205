#pragma once
// The sim verb: loads one level file into the board scene and plays it headless on the virtual
// clock at 60 frames per second, with taps from a script or the built-in player, printing the
// board trace as JSON lines.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace boltbox {

struct SimOptions {
  std::filesystem::path level;
  std::optional<std::filesystem::path> taps;
  bool autoplay = false;
  std::uint64_t seed = 0x5eed;
  double maxSeconds = 600;
  // Real seconds the run may take before it stops undecided, whatever the game clock says: a
  // level that slows the physics to a crawl cannot hold the caller for minutes.
  double maxWallSeconds = 120;
  std::optional<std::filesystem::path> dataFolder;  // none: preferences live in memory
};

inline constexpr int kSimWin = 0;
inline constexpr int kSimLoss = 1;
inline constexpr int kSimBadInput = 2;
inline constexpr int kSimUndecided = 3;

// Returns one of the kSim codes; the trace goes to out, problems with the input to err.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace boltbox
