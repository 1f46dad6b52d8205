// Loading the home scene: from the scene load to the end of its first drawn frame, the level
// preview included (the next level's board built, drawn into its picture and put away), on a
// 1080 x 1920 offscreen screen. Again and again in one run (the home art painted once, as on every
// later visit), and the first visit of a run (the wall, the frames and the icons painted too).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/startup/headless_game.h"
#include "game/state/const_tables.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/sdl_render_backend.h"
#include "support/board_harness.h"
#include "support/temp_folder.h"
#include "ui/home/home_screen.h"
#include "ui/home/level_preview.h"
#include "ui/home/menu_home.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr engine::PixelSize kScreen{1080, 1920};

struct HomeGame {
  testsupport::TempFolder folder;
  engine::Engine engine{engine::EngineOptions{.seed = 1, .assetsFolder = testsupport::BoardAssetsFolder()}};

  explicit HomeGame(int level) {
    boltbox::PrepareHeadlessGame(engine, folder.Path());
    engine::Screen::Of(engine).setSize(kScreen);
    engine.LoadScene(boltbox::ConstScene::splash);
    engine.RunSeconds(0.5, 60);  // the services are up
    boltbox::UserData::theFirstPlay(false);
    boltbox::UserData::LevelUnlocked(level);
    engine::RenderSystem::Of(engine).setBackend(engine::SdlRenderBackend::Offscreen(kScreen));
  }

  // Seconds from the load to the end of the first frame.
  double LoadHome() {
    const auto start = Clock::now();
    engine.LoadScene(boltbox::ConstScene::home);
    engine.Step(kFrame);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

bool PreviewBuilt() {
  const boltbox::HomeScreen* home = boltbox::HomeScreen::instance;
  if (!home || !home->menuHome || !home->menuHome->levelPreview) return false;
  const auto* preview = home->menuHome->levelPreview->gameObject().GetComponent<boltbox::LevelPreview>();
  return preview && !preview->levelName().empty() && preview->viewLevel->sprite().has_value();
}

void BM_LoadHomeScene(benchmark::State& state) {
  engine::LogCapture quiet;
  HomeGame game(static_cast<int>(state.range(0)));
  game.LoadHome();
  for (auto _ : state) {
    state.SetIterationTime(game.LoadHome());
    if (!PreviewBuilt()) state.SkipWithError("the preview was not built");
  }
}
BENCHMARK(BM_LoadHomeScene)->Arg(3)->Arg(30)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadHomeSceneFirstVisit(benchmark::State& state) {
  engine::LogCapture quiet;
  for (auto _ : state) {
    HomeGame game(30);
    state.SetIterationTime(game.LoadHome());
    if (!PreviewBuilt()) state.SkipWithError("the preview was not built");
  }
}
BENCHMARK(BM_LoadHomeSceneFirstVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
