#pragma once
// The whole game without a window: the splash, home and gameplay scenes on the virtual clock, with
// the built-in player tapping the board and the popups' buttons, until it has won the asked number
// of levels.
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace boltbox {

struct HeadlessPlayOptions {
  std::filesystem::path dataFolder;
  int levels = 1;
  std::uint64_t seed = 1;
  // This level is lost on purpose at its first attempt and carried on with keep play; 0: none.
  int loseLevel = 0;
  // Game seconds a level may take, from one level's start to the next, before the run gives up.
  double maxSecondsPerLevel = 900;
};

// 0 when the levels were won (and the next one has started), 1 otherwise with the reason on err.
// One line per level won goes to out.
int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace boltbox
