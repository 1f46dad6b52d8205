/*
 * Turns the state of the running game into happenings in the log. Attach ties the watcher to an
 * engine, Poll then compares what it sees with what it saw last and records the differences, and
 * Detach lets go before the engine is destroyed. Scene loads, board taps and advert reports come
 * through callbacks instead: the advert reports are recorded at once, a scene load waits for a
 * later Poll, and a tap is kept until TakeBoardTap collects it.
 */
#include "app/drive/game_watcher.h"

#include <string>

#include "app/drive/happening_log.h"
#include "game/board/board_trace.h"
#include "game/state/type_power_up.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/service_event_log.h"
#include "platform/store/preference_store.h"
#include "services/max_manager.h"
#include "services/velbor_bridge.h"

namespace boltbox::drive {
namespace {

// Popups made after their scene was built (none today) are found within this many frames.
constexpr int kRescanFrames = 60;

// The position here is the index into Counts::powerUps, so the length must match that array and
// the loops over 3.
constexpr TypePowerUp kPowerUps[] = {TypePowerUp::Hole, TypePowerUp::Hammer, TypePowerUp::ToolBox};

std::string FormatName(engine::AdFormat format) {
  switch (format) {
    case engine::AdFormat::Banner: return "banner";
    case engine::AdFormat::Interstitial: return "interstitial";
    case engine::AdFormat::Rewarded: return "rewarded";
  }
  return "";
}

// As the event log file has them: the advert settings never show.
nlohmann::ordered_json Parameters(const engine::ServiceEventLog& log, const engine::ServiceEvent& event) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const engine::ServiceParameter& p : event.parameters) {
    // Text passes through the log's redaction before it is recorded. Anything else must be a
    // double, as std::get throws for another type.
    if (const auto* text = std::get_if<std::string>(&p.value))
      parameters[p.name] = log.Redacted(*text);
    else
      parameters[p.name] = std::get<double>(p.value);
  }
  return parameters;
}

}  // namespace

// Forgets all that belonged to the previous engine but keeps counts_, so the first poll compares
// the new start with the end of the last one. Clearing countsRead_ forces that read even if the
// new store's write count happens to equal the old one.
void GameWatcher::Attach(engine::Engine& engine) {
  engine_ = &engine;
  popups_.clear();
  rescan_ = true;
  analyticsSeen_ = 0;
  hooked_ = {};
  boardTap_.reset();
  loadedScene_.reset();
  countsRead_ = false;
  sceneListener_ = engine.AddSceneLoadedListener([this, &engine](engine::Scene& scene) {
    rescan_ = true;
    // Only notes the load. If it came in frame 10, Poll records it once the frame count is 11 or
    // more.
    loadedScene_ = {scene.name(), engine.time().frameCount};
  });
  engine.AddSystem<BoardTrace>([this](std::string_view event, const nlohmann::json& fields) {
    if (event == "tap") boardTap_ = fields;
  });
}

// Does nothing when not attached, so a second call does no harm. The scene listener and the advert
// hook both capture this watcher, so they are removed while the engine still exists.
void GameWatcher::Detach() {
  if (!engine_) return;
  engine_->RemoveSceneLoadedListener(sceneListener_);
  if (hooked_) hooked_->onReport = nullptr;
  hooked_ = {};
  popups_.clear();
  engine_ = nullptr;
}

void GameWatcher::Poll() {
  if (!engine_) return;
  // A scene counts as loaded once its first frame has run: its objects have started.
  if (loadedScene_ && engine_->time().frameCount > loadedScene_->second) {
    log_.Record("scene", {loadedScene_->first}, {{"name", loadedScene_->first}});
    loadedScene_.reset();
  }
  // Popups are polled after the scene is recorded, so those found open in a new scene are logged
  // after it.
  HookAdverts();
  PollPopups();
  PollCounts();
  PollAnalytics();
}

// Rebuilds the list but carries the open state over by object, so a popup already reported open is
// not reported again. One not known before starts as closed, and the next comparison reports it if
// it is open.
void GameWatcher::ScanPopups() {
  std::vector<WatchedPopup> scanned;
  for (PopupView& view : FindPopups(*engine_)) {
    bool wasOpen = false;
    for (const WatchedPopup& known : popups_)
      if (known.view.object == view.object) wasOpen = known.open;
    scanned.push_back({std::move(view), wasOpen});
  }
  popups_ = std::move(scanned);
  rescan_ = false;
  framesSinceScan_ = 0;
}

void GameWatcher::PollPopups() {
  ComparePopups();
  // A pending rescan goes ahead at once; otherwise the counter lets every sixtieth poll through.
  if (!rescan_ && ++framesSinceScan_ < kRescanFrames) return;
  // After the popups of an unloaded scene have been seen to close.
  ScanPopups();
  ComparePopups();
}

void GameWatcher::ComparePopups() {
  for (WatchedPopup& popup : popups_) {
    const bool open = popup.view.open();
    // Only a change is recorded, so a popup that stays open gives one line and not one per frame.
    if (open == popup.open) continue;
    popup.open = open;
    nlohmann::ordered_json fields{{"popup", popup.view.className}};
    // The instance name is added only when it tells more than the class, though the happening
    // answers to both.
    if (popup.view.name != popup.view.className) fields["instance"] = popup.view.name;
    log_.Record(open ? "open" : "closed", {popup.view.className, popup.view.name}, std::move(fields));
  }
}

void GameWatcher::PollCounts() {
  // Reading the counts every frame would cost more than the frame: read them when a write came.
  const std::uint64_t writes = engine_->prefs().writeCount();
  if (counts_ && countsRead_ && writes == writesSeen_) return;
  countsRead_ = true;
  writesSeen_ = writes;
  Counts now{.coins = UserData::CountCoin(), .hearts = UserData::CountHeart()};
  for (std::size_t i = 0; i < 3; ++i) now.powerUps[i] = UserData::GetValuePowerUp(PowerUpName(kPowerUps[i]));
  // The very first read has nothing to compare with: it only sets the starting counts.
  if (counts_) {
    const auto changed = [this](std::string_view kind, std::vector<std::string> names, int from, int to,
                                nlohmann::ordered_json fields) {
      if (from == to) return;
      fields["from"] = from;
      fields["to"] = to;
      // The new value becomes a name too: coins going from 100 to 150 can be looked up as "150".
      names.push_back(std::to_string(to));
      log_.Record(kind, std::move(names), std::move(fields));
    };
    changed("coins", {}, counts_->coins, now.coins, nlohmann::ordered_json::object());
    changed("hearts", {}, counts_->hearts, now.hearts, nlohmann::ordered_json::object());
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string name(PowerUpName(kPowerUps[i]));
      changed("power_up", {name}, counts_->powerUps[i], now.powerUps[i], {{"name", name}});
    }
  }
  counts_ = now;
}

void GameWatcher::PollAnalytics() {
  const engine::ServiceEventLog& serviceLog = engine::ServiceEventLog::Of(*engine_);
  const auto& events = serviceLog.events();
  // The index lives on between polls, so each event is handled once, and events of other services
  // are stepped over for good.
  for (; analyticsSeen_ < events.size(); ++analyticsSeen_) {
    const engine::ServiceEvent& event = events[analyticsSeen_];
    if (event.service == "app_store") {
      log_.Record("store", {event.name}, {{"name", event.name}});
      continue;
    }
    if (event.service != "analytics") continue;
    log_.Record("analytics", {event.name}, {{"name", event.name}, {"parameters", Parameters(serviceLog, event)}});
  }
}

void GameWatcher::HookAdverts() {
  MaxManager* manager = VelborBridge::instance ? VelborBridge::instance->maxAds.get() : nullptr;
  // Runs on every poll because the manager may appear late or be replaced; the comparison keeps it
  // from hooking the same one again.
  if (!manager || manager == hooked_.get()) return;
  hooked_ = manager;
  manager->onReport = [this](const AdvertReport& report) {
    const std::string format = FormatName(report.format);
    if (report.what == "asked") {
      log_.Record("advert_asked", {report.placement, format}, {{"format", format}, {"placement", report.placement}});
    } else if (report.what == "rewarded") {
      log_.Record("reward", {report.placement}, {{"placement", report.placement}});
    } else {
      // Whatever is neither asked nor rewarded counts as the answer, and its text is passed on as
      // it stands.
      const std::string answer(report.what);
      log_.Record("advert_answered", {report.placement, answer},
                  {{"format", format}, {"placement", report.placement}, {"answer", answer}});
    }
  };
}

}  // namespace boltbox::drive
