/*
 * Runs one game instance at a time over a shared data folder, and lets its caller step it, close
 * it, kill it or move its clock. Each start builds a fresh engine, wires it to the run's clock,
 * store, clips and switches, then loads the splash scene under the watcher. The clock, watcher and
 * log are borrowed and stay the same across starts.
 */
#include "app/drive/driven_game.h"

#include <string>

#include "app/drive/drive_clock.h"
#include "app/drive/game_watcher.h"
#include "app/drive/happening_log.h"
#include "app/game_assets.h"
#include "app/startup/headless_game.h"
#include "game/audio/sound_synth.h"
#include "game/state/const_tables.h"
#include "game/state/date_text.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_banner_strip.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/reachability.h"
#include "platform/services/service_event_log.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"

namespace boltbox::drive {

DrivenGame::DrivenGame(DriveSetup setup, DriveClock& clock, GameWatcher& watcher, HappeningLog& log)
    : setup_(std::move(setup)), clock_(clock), watcher_(watcher), log_(log), clips_(SynthesizeSoundList()) {
  Start("launch");
}

// Closing runs the game's handlers and polls the watcher, so the clock, watcher and log must still
// exist here.
DrivenGame::~DrivenGame() { CloseAsOnQuit(); }

void DrivenGame::Start(std::string_view after) {
  ++starts_;
  // starts_ is already raised: with seed 7, the third start seeds with 7 + 3 - 1 = 9.
  engine_ = std::make_unique<engine::Engine>(GameEngineOptions(setup_.seed + static_cast<std::uint64_t>(starts_ - 1)));
  engine_->setWallClock(clock_.WallClockFor());
  engine_->setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(setup_.dataFolder)));
  PrepareHeadlessGame(*engine_, setup_.dataFolder, setup_.screen, clips_);
  // The switches are set on services reached through the engine, so a new engine needs them again.
  ApplySwitches();
  engine::AdOverlay::Attach(*engine_);
  engine::AdBannerStrip::Attach(*engine_);
  log_.Record("start", {std::string(after)},
              {{"after", after}, {"start", starts_}, {"now", FormatDateTime(clock_.Now())}});
  watcher_.Attach(*engine_);
  engine_->LoadScene(ConstScene::splash);
  watcher_.Poll();
}

void DrivenGame::ApplySwitches() {
  engine::AdMediationSdk::Of(*engine_).SetRewardedAnswer(rewardedAnswer_);
  engine::StoreBilling::Of(*engine_).SetAnswer(purchaseAnswer_);
  if (!reachable_) return;
  if (auto* reachability = engine_->FindSystem<engine::Reachability>()) reachability->SetReachable(*reachable_);
}

void DrivenGame::Frame() {
  clock_.CountFrame();
  engine_->Step(kFrameSeconds);
  watcher_.Poll();
}

void DrivenGame::CloseAsOnQuit() {
  engine_->NotifyApplicationPause(true);
  engine_->NotifyApplicationQuit();
  // Records what the two handlers changed; the watcher then lets go before the engine it points to
  // is destroyed.
  watcher_.Poll();
  watcher_.Detach();
  engine_.reset();
}

void DrivenGame::Restart(std::chrono::seconds away) {
  CloseAsOnQuit();
  clock_.Shift(away);
  Start("restart");
}

void DrivenGame::Kill(std::chrono::seconds away) {
  watcher_.Detach();
  engine_->setPrefs(engine::PreferenceStore::InMemory());
  engine::ServiceEventLog::Of(*engine_).SetFile({});
  engine::StoreBilling::Of(*engine_).SetFile({});
  engine_.reset();
  clock_.Shift(away);
  Start("kill");
}

void DrivenGame::MoveClock(std::chrono::seconds by) {
  engine_->NotifyApplicationPause(true);
  // Shifted between the handlers, so pause runs at the old time and resume at the new one.
  clock_.Shift(by);
  log_.Record("clock", {}, {{"by", by.count()}, {"now", FormatDateTime(clock_.Now())}});
  engine_->NotifyApplicationPause(false);
  watcher_.Poll();
}

void DrivenGame::SetRewardedAnswer(engine::RewardedAnswer answer) {
  rewardedAnswer_ = answer;
  ApplySwitches();
}

void DrivenGame::SetPurchaseAnswer(engine::PurchaseAnswer answer) {
  purchaseAnswer_ = answer;
  ApplySwitches();
}

bool DrivenGame::DeliverOrderAgain() { return engine::StoreBilling::Of(*engine_).DeliverAgain(); }

void DrivenGame::SetReachable(bool reachable) {
  reachable_ = reachable;
  ApplySwitches();
}

}  // namespace boltbox::drive
