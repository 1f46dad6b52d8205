#pragma once
// The game manager: created in the first scene and kept for the whole run. It keeps the hearts,
// infinite-hearts and lucky-spin countdowns going (also across pauses and restarts, from the
// stamps in the profile), counts starts and active days, ends win-streak campaigns, chooses level
// assets, loads scenes, opens the popups every scene shares and watches connectivity. Each of these
// jobs is done by a part it owns (game/state/manager/); the manager keeps the state they share and
// the surface every scene calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/config_new_feature.h"
#include "game/state/config_streak.h"
#include "game/state/config_tutorial_feature.h"
#include "game/state/countdown_callback.h"
#include "game/state/event_id.h"
#include "game/state/manager/connectivity_watch.h"
#include "game/state/manager/heart_timers.h"
#include "game/state/manager/scene_loading.h"
#include "game/state/manager/session_calendar.h"
#include "game/state/manager/shared_popups.h"
#include "game/state/manager/spin_cooldown.h"
#include "game/state/remote_config_data.h"
#include "game/state/status_show_shop.h"
#include "game/state/type_open_home_screen.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/wall_clock.h"

namespace boltbox {

class Helper : public engine::Component {
 public:
  static inline Helper* instance = nullptr;

  static constexpr int MAX_HEART = 5;

  // Settings the scene gives.
  int TIME_HEART = 300;  // seconds to regenerate one heart
  int MAX_LEVEL = 200;   // levels taken from the ordered list; later levels are chosen at random
  ConfigStreak configStreak;
  ConfigNewFeature configNewFeature;
  ConfigTutorialFeature tutorialFeature;
  // The tuning values in force. The service that refreshes them shares its record here; until it
  // does, the record's own defaults apply.
  std::shared_ptr<const RemoteConfigData> remoteConfig = std::make_shared<RemoteConfigData>();
  // Where analytics events go; until the analytics service connects, they are only logged.
  std::function<void(const std::string& eventName)> analyticsLogEvent;
  engine::Ref<engine::GameObject> bannerBelow;
  std::vector<engine::Ref<engine::GameObject>> allPopup;  // manager popups that block screw taps
  engine::Ref<engine::GameObject> popupRemoveAds, popupSetting, popupRatting, popupNoInternet, popupShop,
      popupNoAdsReady;

  // Countdowns.
  int timeHeart = 0;        // seconds left in the heart period; 0 or less: none counting
  int timeLimitBundle = 0;  // seconds of infinite hearts left
  int timeLimitSpin = 0;    // seconds of lucky-spin cool-down left
  engine::RoutineHandle ieTimerHeart, ieTimerBundle, ieTimerSpin;
  CountdownCallback updateTextTimeHeart, updateTextInfinityHeart, updateTextTimeSpin;

  // Carried from scene to scene, in memory only.
  bool checkShowRemoveAds = false;
  bool showLevelHardAfterCloseRemoveAds = false;
  bool checkAppUpdate = true;
  TypeOpenHomeScreen typeOpenHome = TypeOpenHomeScreen::none;
  int cacheWinStreak = 0;

  // Connectivity watch.
  bool checkInternet = false;
  float waitTimeCheckInternet = 1;
  float timer = 0;
  bool showPopupNoInternet = true;  // true while the no-internet notice is not shown

  // Hearts.
  void ContinueTimerHeart() { hearts_.ContinueTimerHeart(); }
  void UpdateHeart() { hearts_.UpdateHeart(); }
  void CompleteTimeHeart() { hearts_.CompleteTimeHeart(); }
  // Infinite hearts; the caller has already stored Is_heart_infinite = true.
  void StartTimerBundle(int _timeLimit, bool incremental) { hearts_.StartTimerBundle(_timeLimit, incremental); }
  void ContinueTimerBundle() { hearts_.ContinueTimerBundle(); }
  void CompleteTimerBundle() { hearts_.CompleteTimerBundle(); }
  // Lucky-spin cool-down.
  void StartTimerSpin(int _timeLimit) { spin_.StartTimerSpin(_timeLimit); }
  void ContinueTimerSpin() { spin_.ContinueTimerSpin(); }
  void SaveTimerSpin() { spin_.SaveTimerSpin(); }
  void CompleteTimerSpin() { spin_.CompleteTimerSpin(); }

  // Start-up checks and the win-streak campaign.
  void Count_Session_Day() { calendar_.Count_Session_Day(); }
  void CountNewDay() { calendar_.CountNewDay(); }
  void GameStart() { calendar_.GameStart(); }
  void ResetData() { calendar_.ResetData(); }
  void CheckFirstDay() { calendar_.CheckFirstDay(); }
  void CheckEndDayWinStreak() { calendar_.CheckEndDayWinStreak(); }
  std::optional<engine::LocalDateTime> ConvertStartDayWinStreak() const { return calendar_.ConvertStartDayWinStreak(); }
  void ResetDataRewardWinStreak() { calendar_.ResetDataRewardWinStreak(); }

  // Levels and scenes.
  std::string GetLevelOrder() const { return scenes_.GetLevelOrder(); }
  int SelectRandomLevel() { return scenes_.SelectRandomLevel(); }
  void LoadScence(int indexScence) { scenes_.LoadScence(indexScence); }
  static std::string GetNameScene() { return SceneLoading::GetNameScene(); }

  // Shared popups and the banner area.
  // Registers the six handlers once on the current scene's bus (again on each new scene's bus).
  void RegisterListener() { popups_.RegisterListener(); }
  void ShowShop(StatusShowShop statusShop) { popups_.ShowShop(statusShop); }
  void ShowRatting() { popups_.ShowRatting(); }
  void ShowSetting() { popups_.ShowSetting(); }
  void ShowRemoveAds() { popups_.ShowRemoveAds(); }
  void ShowNoAdsReady() { popups_.ShowNoAdsReady(); }
  void OnTapRemoveAds() { popups_.ShowRemoveAds(); }
  void SetStatusBannerBelow(bool status) { popups_.SetStatusBannerBelow(status); }
  bool ShowRemoveAdsAfterInter() { return popups_.ShowRemoveAdsAfterInter(); }
  bool CheckClickScrew() const { return popups_.CheckClickScrew(); }

  void SetStatusCheckInternet() { connectivity_.SetStatusCheckInternet(); }
  void CheckInternet() { connectivity_.CheckInternet(); }

  // Screen-shape tests for layouts: a screen narrower than 0.56 (width / height), the scale that
  // fits a 9:16 layout into it, and whether a notch or cut-out shortens the safe area.
  bool ScaleUI() const;
  float WidthScaleRatio() const;
  bool ChangePosUI() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  std::uint64_t sceneLoadedListener_ = 0;
  HeartTimers hearts_{*this};
  SpinCooldown spin_{*this};
  SessionCalendar calendar_{*this};
  SceneLoading scenes_{*this};
  SharedPopups popups_{*this};
  ConnectivityWatch connectivity_{*this};
};

}  // namespace boltbox
