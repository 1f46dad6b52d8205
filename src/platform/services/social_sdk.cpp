/*
 * Plays the social SDK's calls against local state. Each call that can fail runs ThrowIfFailing
 * before changing anything, so a throwing call leaves no trace. Init keeps the show/hide callback
 * at once but finishes through the dispatcher.
 */
#include "platform/services/social_sdk.h"

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/services/main_thread_dispatcher.h"

namespace engine {

SocialSdk& SocialSdk::Of(Engine& engine) {
  if (auto* sdk = engine.FindSystem<SocialSdk>()) return *sdk;
  return engine.AddSystem<SocialSdk>(engine);
}

SocialSdk::SocialSdk(Engine& engine)
    : dispatcher_(MainThreadDispatcher::Of(engine)), log_(ServiceEventLog::Of(engine)) {}

void SocialSdk::ThrowIfFailing() const {
  if (settings_.callsThrow) throw std::runtime_error("social SDK call failed");
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideGame) {
  ThrowIfFailing();
  onHideGame_ = std::move(onHideGame);
  // The outcome is read when this runs, so a Configure made in between still counts. The callback
  // also runs after a failed initialisation; its receiver must ask IsInitialized, which is already
  // set.
  dispatcher_.Enqueue([this, done = std::move(onInitComplete)] {
    initialized_ = settings_.initSucceeds;
    if (done) done();
  });
}

void SocialSdk::ActivateApp() {
  ThrowIfFailing();
  activated_ = true;
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
  ThrowIfFailing();
  advertiserTracking_ = enabled;
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum, const TextParameters& parameters) {
  ThrowIfFailing();
  auto params = ToServiceParameters(parameters);
  if (valueToSum) params.push_back({"_valueToSum", static_cast<double>(*valueToSum)});
  log_.Record("social", name, std::move(params));
}

void SocialSdk::SimulateGameShown(bool shown) {
  if (onHideGame_) onHideGame_(shown);
}

}  // namespace engine
