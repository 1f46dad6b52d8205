#pragma once
// Watches the running game between frames and records what the player would notice: scenes
// loaded, popups opened and closed, the coin, heart and power-up counts changing, the adverts the
// game asks for and how they are answered, the rewards that reach the game, every analytics event,
// and the board's answer to a tapped screw. It lives for the whole run and is attached to each
// start's engine in turn; the counts carry over, so what a start changes (a heart charged for a
// lost level left unsettled) shows as a change.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/drive/ui_finder.h"
#include "platform/engine/object.h"

namespace engine {
class Engine;
}

namespace boltbox {
class MaxManager;
}

namespace boltbox::drive {

class HappeningLog;

class GameWatcher {
 public:
  explicit GameWatcher(HappeningLog& log) : log_(log) {}

  // Before the first scene of a start loads.
  void Attach(engine::Engine& engine);
  // Before the engine goes.
  void Detach();
  // After each frame (and after anything run outside a frame).
  void Poll();

  // The board's answer to the last screw tapped since the previous call, if any came.
  std::optional<nlohmann::json> TakeBoardTap() { return std::exchange(boardTap_, std::nullopt); }

 private:
  struct WatchedPopup {
    PopupView view;
    bool open = false;
  };
  struct Counts {
    int coins = 0, hearts = 0;
    int powerUps[3] = {};
  };

  void ScanPopups();
  void PollPopups();
  void ComparePopups();
  void PollCounts();
  void PollAnalytics();
  void HookAdverts();

  HappeningLog& log_;
  engine::Engine* engine_ = nullptr;
  std::uint64_t sceneListener_ = 0;
  std::optional<std::pair<std::string, std::int64_t>> loadedScene_;  // its name and the frame it loaded in
  std::vector<WatchedPopup> popups_;
  bool rescan_ = true;
  int framesSinceScan_ = 0;
  std::optional<Counts> counts_;
  bool countsRead_ = false;  // by this start, whose store counts its own writes
  std::uint64_t writesSeen_ = 0;
  std::size_t analyticsSeen_ = 0;
  engine::Ref<MaxManager> hooked_;
  std::optional<nlohmann::json> boardTap_;
};

}  // namespace boltbox::drive
