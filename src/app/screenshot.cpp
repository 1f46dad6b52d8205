#include "app/screenshot.h"

#include <ostream>
#include <utility>

#include "app/desktop_app_board.h"
#include "app/game_assets.h"
#include "app/tap_script_player.h"
#include "game/gameplay/board_art.h"
#include "game/gameplay/board_scene.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"

namespace boltbox {

namespace {

constexpr double kFps = 60;

}  // namespace

int RunScreenshot(const ScreenshotOptions& options, std::ostream& err) {
  engine::Engine engine(GameEngineOptions());
  if (options.dataFolder)
    engine.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(engine::ResolveDataFolder(options.dataFolder))));
  const std::optional<LevelDocument> document = LoadPlayableLevel(options.level);
  if (!document) {
    err << options.level << ": no level file or shipped level of that name that validates (the log says why)\n";
    return 2;
  }
  std::optional<TapScriptPlayer> taps;
  if (options.taps) {
    std::optional<TapScript> script = ReadTapScript(*options.taps, *document, err);
    if (!script) return 2;
    taps.emplace(std::move(*script));
  }

  // The frames before the last are not drawn: the backend joins for the frame that is kept. The
  // screen has its final size from the start, so taps land where they will be drawn.
  engine::Screen::Of(engine).setSize(options.size);
  engine::RenderSystem& render = engine::RenderSystem::Of(engine);
  const BoardScene scene = CreateBoardScene(engine);
  LoadBoardLevel(scene, *document, std::filesystem::path(options.level).stem().string());

  const double frame = 1.0 / kFps;
  // At least one frame, so every piece has started.
  do {
    if (taps) taps->SendDueTaps(engine, scene, frame);
    engine.Step(frame);
  } while (engine.time().time + frame <= options.at + 1e-9);

  auto backend = engine::SdlRenderBackend::Offscreen(options.size);
  if (!backend) {
    err << "screenshot: no offscreen renderer could be made\n";
    return 1;
  }
  render.setBackend(std::move(backend));
  render.setClearColor(kBoardBackground);
  render.RequestCapture();
  render.Render();
  const std::optional<engine::RgbaImage> image = render.TakeCapture();
  if (!image || image->empty() || !image->SavePng(options.out)) {
    err << options.out.string() << ": the picture could not be saved\n";
    return 1;
  }
  return 0;
}

}  // namespace boltbox
