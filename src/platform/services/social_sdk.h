#pragma once
// The social SDK stand-in: initialisation with its init-complete and show/hide-game notifications
// (delivered on the main thread), app activation, and app events recorded in the event log.
// Settings let a run play an initialisation that fails or an SDK whose every call throws.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/services/attribution_service.h"

namespace engine {

class MainThreadDispatcher;

struct SocialSdkSettings {
  bool initSucceeds = true;
  bool callsThrow = false;  // every call raises std::runtime_error
};

class SocialSdk final : public EngineSystem {
 public:
  explicit SocialSdk(Engine& engine);
  static SocialSdk& Of(Engine& engine);

  void Configure(SocialSdkSettings settings) { settings_ = settings; }

  bool IsInitialized() const { return initialized_; }
  // onInitComplete runs on a later frame; onHideGame(shown) whenever the SDK covers or uncovers the game.
  void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideGame);
  void ActivateApp();
  void SetAdvertiserTrackingEnabled(bool enabled);
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum, const TextParameters& parameters);

  bool activated() const { return activated_; }
  bool advertiserTracking() const { return advertiserTracking_; }
  // Plays the SDK covering (false) or uncovering (true) the game.
  void SimulateGameShown(bool shown);

 private:
  void ThrowIfFailing() const;

  MainThreadDispatcher& dispatcher_;
  ServiceEventLog& log_;
  SocialSdkSettings settings_;
  bool initialized_ = false;
  bool activated_ = false;
  bool advertiserTracking_ = false;
  std::function<void(bool)> onHideGame_;
};

}  // namespace engine
