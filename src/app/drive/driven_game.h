#pragma once
// The game as the driver runs it: the whole game as `play --headless` builds it (every scene,
// the service stand-ins on the data folder, a phone-sized screen, silent sound) plus the advert
// overlay and banner a player sees, one frame at a time on the run's clock. It can be closed and
// started again on the same data folder, as a player or the system would do it:
//
// - Restart: the app is closed the way a phone closes it (its pause and quit handlers run) and
//   its engine goes; a new one starts.
// - Kill: the process is gone with no handler run. In process, the engine is torn down with its
//   preference store and event log unplugged first, so whatever its components do while they are
//   destroyed reaches neither; what the game had written before is on disk already (every write
//   is committed before it returns, nothing is held back in memory), exactly as after a real kill.
//
// The switches of the outside services the script set (advert and store answers, the network)
// hold across starts.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/render_backend.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/store_billing.h"

namespace engine {
class Engine;
}

namespace boltbox {
struct AudioClip;
}

namespace boltbox::drive {

class DriveClock;
class GameWatcher;
class HappeningLog;

struct DriveSetup {
  std::filesystem::path dataFolder;
  std::uint64_t seed = 1;  // the n-th start seeds its random source with seed + n - 1
  engine::PixelSize screen{1080, 1920};
};

class DrivenGame {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  // Starts the game (the splash scene is built; its first frame has not run).
  DrivenGame(DriveSetup setup, DriveClock& clock, GameWatcher& watcher, HappeningLog& log);
  // The run is over: the game is closed as on quit.
  ~DrivenGame();
  DrivenGame(const DrivenGame&) = delete;
  DrivenGame& operator=(const DrivenGame&) = delete;

  engine::Engine& engine() { return *engine_; }
  const DriveSetup& setup() const { return setup_; }

  void Frame();
  // The wall clock moves on by `away` while the app is not running.
  void Restart(std::chrono::seconds away);
  void Kill(std::chrono::seconds away);
  // The player leaves the app, the wall clock moves (time away, or the device's clock set), the
  // player comes back: the pause and resume handlers run around the jump.
  void MoveClock(std::chrono::seconds by);

  void SetRewardedAnswer(engine::RewardedAnswer answer);
  void SetReachable(bool reachable);
  void SetPurchaseAnswer(engine::PurchaseAnswer answer);
  // The store delivers its latest order once more; false without one.
  bool DeliverOrderAgain();

 private:
  void Start(std::string_view after);
  void CloseAsOnQuit();
  void ApplySwitches();

  DriveSetup setup_;
  DriveClock& clock_;
  GameWatcher& watcher_;
  HappeningLog& log_;
  std::unique_ptr<engine::Engine> engine_;
  int starts_ = 0;
  // The sounds, synthesized once for every start: the stand-in for the app's packaged clips.
  std::vector<std::shared_ptr<const AudioClip>> clips_;
  engine::RewardedAnswer rewardedAnswer_ = engine::RewardedAnswer::AsConfigured;
  std::optional<bool> reachable_;
  std::optional<engine::PurchaseAnswer> purchaseAnswer_;
};

}  // namespace boltbox::drive
