#pragma once
// Plays a tap script into the board scene through the scripted pointer, so scripted taps take the
// same path as a player's: screen point, input, the level controller's tap loop.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/sim_tap_script.h"

namespace engine {
class Engine;
}

namespace boltbox {

struct BoardScene;
struct LevelDocument;

// Reads and checks a tap script against the level (every named screw must exist); on a problem the
// message goes to err, naming the file and line, and nothing is returned.
std::optional<TapScript> ReadTapScript(const std::filesystem::path& file, const LevelDocument& level,
                                       std::ostream& err);

class TapScriptPlayer {
 public:
  explicit TapScriptPlayer(TapScript script) : script_(std::move(script)) {}

  // Sends the taps due by the end of the frame about to run (frameSeconds long).
  void SendDueTaps(engine::Engine& engine, const BoardScene& scene, double frameSeconds);

 private:
  TapScript script_;
  std::size_t next_ = 0;
};

}  // namespace boltbox
