#include "game/state/helper.h"

#include <chrono>

#include "game/state/const_tables.h"
#include "game/state/date_text.h"
#include "game/state/event_dispatcher.h"
#include "game/state/persistent_instance.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/screen.h"

namespace boltbox {

void Helper::Awake() {
  if (!ClaimPersistentInstance(instance, *this)) return;
  // Each home and gameplay scene brings a fresh bus; the shared popups must answer on it.
  sceneLoadedListener_ = engine().AddSceneLoadedListener([self = engine::Ref<Helper>(this)](engine::Scene& scene) {
    Helper* helper = self.get();
    if (helper && (scene.name() == ConstGame::name_scene_home || scene.name() == ConstGame::name_scene_gameplay))
      helper->RegisterListener();
  });
  Count_Session_Day();
  ContinueTimerHeart();
}

void Helper::Start() {
  if (instance != this) return;
  engine::Screen::Of(engine()).setTargetFrameRate(60);
  const std::string openApp = "open_app";
  if (analyticsLogEvent)
    analyticsLogEvent(openApp);
  else
    engine::LogInfo("[Analytics] " + openApp + " (no analytics service connected)");
  GameStart();
  ResetData();
  CheckFirstDay();
  ContinueTimerBundle();
  ContinueTimerSpin();
}

void Helper::Update() {
  if (instance == this) CheckInternet();
}

void Helper::OnDestroy() {
  if (sceneLoadedListener_) engine().RemoveSceneLoadedListener(sceneLoadedListener_);
  if (instance == this) instance = nullptr;
}

void Helper::OnApplicationPause(bool paused) {
  if (instance != this) return;
  if (paused) {
    UserData::SetLastTimeOpenGame();
    SaveTimerSpin();
  } else {
    ContinueTimerHeart();
    ContinueTimerBundle();
  }
}

void Helper::OnApplicationQuit() {
  if (instance != this) return;
  SaveTimerSpin();
  UserData::SetLastTimeOpenGame();
}

void Helper::Post(EventID eventId, const std::any& payload) {
  EventDispatcher::Instance()->PostEvent(eventId, payload);
}

void Helper::Count_Session_Day() {
  UserData::Session(UserData::Session() + 1);
  const std::string today = FormatDayKey(LocalNow());
  const std::string oldDay = UserData::OldDay();
  if (oldDay.empty()) {
    UserData::OldDay(today);
    UserData::DayActive(0);
    return;
  }
  if (today == oldDay) return;
  UserData::OldDay(today);
  UserData::DayActive(UserData::DayActive() + 1);
  UserData::CountSpinDay(0);
}

void Helper::GameStart() {
  if (!UserData::quitLose()) return;
  engine::LogInfo("---> quitLose <---");
  UserData::quitLose(false);
  if (const int hearts = UserData::CountHeart(); hearts > 0) UserData::CountHeart(hearts - 1);
}

void Helper::ResetData() {
  if (!UserData::resetData()) return;
  UserData::resetData(false);
  UserData::dayStartWinStreak("");
}

void Helper::CheckFirstDay() {
  if (UserData::firstDayStringData().empty()) UserData::firstDayStringData(FormatDay(LocalNow()));
}

std::optional<engine::LocalDateTime> Helper::ConvertStartDayWinStreak() const {
  return ParseStamp(UserData::dayStartWinStreak());
}

void Helper::CheckEndDayWinStreak() {
  const std::string stored = UserData::dayStartWinStreak();
  if (stored.empty()) return;
  const engine::LocalDateTime now = LocalNow();
  const std::string todayMidnight = FormatStamp(LocalMidnight(now));
  const auto start = ConvertStartDayWinStreak();
  if (!start) {
    engine::LogError("Win-streak start \"" + stored + "\" is not a yyyyMMddHHmmss stamp; the campaign restarts today");
    UserData::dayStartWinStreak(todayMidnight);
    return;
  }
  if (now - *start < std::chrono::hours(60)) return;
  UserData::dayStartWinStreak(todayMidnight);
  UserData::WinStreak(0);
  ResetDataRewardWinStreak();
}

void Helper::ResetDataRewardWinStreak() {
  UserData::EndCampainWinStreak(false);
  for (const DataRewardStreak& tier : configStreak.rewardStreaks)
    UserData::SetStatusGetWinStreak(tier.levelStreak, false);
}

}  // namespace boltbox
