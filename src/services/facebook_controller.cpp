/*
 * Runs the social SDK's start-up from one persistent component and forwards app events to it.
 * Start claims the instance slot, then activates an SDK that is already initialised, or
 * initialises it and leaves activation to InitCallback. The event overloads are static and share
 * one helper that finds the SDK through the current engine, so logging does not need a live
 * component.
 */
#include "services/facebook_controller.h"

#include <exception>

#include "game/state/persistent_instance.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/social_sdk.h"

namespace boltbox {
namespace {

void LogAppEvent(std::string_view eventName, const engine::TextParameters& parameters) {
  try {
    engine::SocialSdk::Of(engine::Engine::current()).LogAppEvent(eventName, std::nullopt, parameters);
  } catch (const std::exception&) {
    // The social SDK may fail at any time; its events are not worth disturbing the game for.
  }
}

}  // namespace

void FacebookController::Start() {
  // A component that loses the claim stops here, before it can initialise the SDK a second time.
  if (!ClaimPersistentInstance(instance, *this)) return;
  engine::SocialSdk& sdk = engine::SocialSdk::Of(engine());
  try {
    if (sdk.IsInitialized()) {
      sdk.ActivateApp();
    } else {
      // The SDK keeps these callbacks after Start returns, so they test a Ref instead of holding a
      // bare this.
      const engine::Ref<FacebookController> self(this);
      sdk.Init([self] { if (self) self->InitCallback(); },
               [self](bool shown) { if (self) self->OnHideUnity(shown); });
    }
    sdk.SetAdvertiserTrackingEnabled(true);
  } catch (const std::exception&) {
    // A social SDK that cannot start leaves the game as it is.
  }
}

void FacebookController::OnDestroy() {
  // A duplicate being destroyed must not clear the slot of the live component.
  if (instance == this) instance = nullptr;
}

void FacebookController::InitCallback() {
  engine::SocialSdk& sdk = engine::SocialSdk::Of(engine());
  if (!sdk.IsInitialized()) {
    engine::LogInfo("Failed to Initialize the Facebook SDK");
    return;
  }
  try {
    sdk.ActivateApp();
  } catch (const std::exception&) {
    // As at start: the SDK's failure stays inside it.
  }
}

// Scale 0 halts scaled game time while the game is hidden; showing it again sets 1.
void FacebookController::OnHideUnity(bool isGameShown) { engine().time().timeScale = isGameShown ? 1.0f : 0.0f; }

void FacebookController::LogEvent(std::string_view eventName) { LogAppEvent(eventName, {}); }

void FacebookController::LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue) {
  LogAppEvent(eventName, {{std::string(paramName), std::string(paramValue)}});
}

void FacebookController::LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue,
                                  std::string_view paramName2, std::string_view paramValue2) {
  LogAppEvent(eventName, {{std::string(paramName), std::string(paramValue)},
                          {std::string(paramName2), std::string(paramValue2)}});
}

}  // namespace boltbox
