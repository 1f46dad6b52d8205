#include "app/scenes/game_scenes.h"

#include <string>

#include "app/scenes/gameplay_scene.h"
#include "app/scenes/home_scene.h"
#include "app/scenes/splash_scene.h"
#include "game/state/const_tables.h"
#include "platform/engine/engine.h"
#include "ui/kit/scene_fade.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox {

void RegisterGameScenes(engine::Engine& engine) {
  // Every scene comes in from night blue.
  engine.RegisterScene(ConstScene::splash, std::string(kSplashSceneName), [&engine](engine::Scene&) {
    BuildSplashScene(engine);
    ui_kit::AddSceneFadeIn(engine);
    // The splash waits for the services anyway: its frames paint what the gameplay scene shows.
    PaintPowerUpNamesWhenIdle(engine);
  });
  engine.RegisterScene(ConstScene::home, std::string(ConstGame::name_scene_home), [&engine](engine::Scene&) {
    BuildHomeScene(engine);
    ui_kit::AddSceneFadeIn(engine);
  });
  engine.RegisterScene(ConstScene::main, std::string(ConstGame::name_scene_gameplay), [&engine](engine::Scene&) {
    BuildGameplayScene(engine);
    ui_kit::AddSceneFadeIn(engine);
  });
}

}  // namespace boltbox
