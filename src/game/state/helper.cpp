#include "game/state/helper.h"

#include "game/state/const_tables.h"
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
    engine::LogDebug("[Analytics] " + openApp + " (no analytics service connected)");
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
    // Game time stands still while the app is away: credit the spin's cool-down with the time
    // away, and a day that began meanwhile gives the day's spins back.
    ContinueTimerSpin();
    CountNewDay();
  }
}

void Helper::OnApplicationQuit() {
  if (instance != this) return;
  SaveTimerSpin();
  UserData::SetLastTimeOpenGame();
}

}  // namespace boltbox
