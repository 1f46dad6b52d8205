#pragma once
// Starts the game manager and the outside services once per run, from the first scene: the
// manager with the shipped configuration, the gameplay analytics, the social SDK, the remote
// configuration holder and the advert bridge. They all outlive the scene; a later call (the splash
// scene loaded again) finds them running and adds nothing. It also sets the engine's side-work
// gate, so sounds and pictures made beside the game are begun between frames.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace boltbox {

struct ServiceStartResult {
  std::vector<std::string> errors;  // one line per configuration file that could not be used
  bool ok() const { return errors.empty(); }
};

// With errors nothing is started: the game cannot run without its configuration.
ServiceStartResult StartGameServices(engine::Engine& engine);

}  // namespace boltbox
