#include "app/screenshot.h"

#include <ostream>
#include <utility>

#include "app/desktop_app_board.h"
#include "app/sim_tap_script.h"
#include "game/board/screw.h"
#include "game/gameplay/board_art.h"
#include "game/gameplay/board_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text_file.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"

namespace boltbox {

namespace {

constexpr double kFps = 60;

Screw* FindScrew(engine::Engine& engine, const std::string& id) {
  for (auto* root : engine.activeScene().GetRootGameObjects())
    for (auto* screw : root->GetComponentsInChildren<Screw>(true))
      if (screw->gameObject().name() == id) return screw;
  return nullptr;
}

}  // namespace

int RunScreenshot(const ScreenshotOptions& options, std::ostream& err) {
  TapScript script;
  if (options.taps) {
    const auto text = engine::ReadTextFile(*options.taps);
    if (!text) {
      err << options.taps->string() << ": cannot read the tap script\n";
      return 2;
    }
    script = ParseTapScript(*text, options.taps->string());
    if (!script.ok()) {
      err << script.error << "\n";
      return 2;
    }
  }

  engine::Engine engine({.assetsFolder = BOLTBOX_ASSETS_DIR});
  if (options.dataFolder)
    engine.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(engine::ResolveDataFolder(options.dataFolder))));
  const std::optional<LevelDocument> document = LoadPlayableLevel(options.level);
  if (!document) {
    err << options.level << ": no level file or shipped level of that name that validates (the log says why)\n";
    return 2;
  }

  // The frames before the last are not drawn: the backend joins for the frame that is kept. The
  // screen has its final size from the start, so taps land where they will be drawn.
  engine::Screen::Of(engine).setSize(options.size);
  engine::RenderSystem& render = engine::RenderSystem::Of(engine);
  const BoardScene scene = CreateBoardScene(engine);
  LoadBoardLevel(scene, *document, std::filesystem::path(options.level).stem().string());
  engine::Input& input = engine::Input::Of(engine);

  const double frame = 1.0 / kFps;
  std::size_t nextTap = 0;
  // At least one frame, so every piece has started.
  do {
    const double frameTime = engine.time().time + frame;
    for (; nextTap < script.taps.size() && script.taps[nextTap].seconds <= frameTime + 1e-9; ++nextTap) {
      const ScriptedTap& tap = script.taps[nextTap];
      engine::Vec2 world = tap.at.value_or(engine::Vec2{});
      if (!tap.at) {
        const Screw* screw = FindScrew(engine, tap.screw);
        if (!screw) {
          err << options.taps->string() << ":" << tap.line << ": the level has no screw \"" << tap.screw << "\"\n";
          return 2;
        }
        world = screw->transform().position().xy();
      }
      const engine::Vec3 screen = scene.camera->WorldToScreenPoint({world.x, world.y, 0});
      input.scripted().Tap({screen.x, screen.y}, engine.time().unscaledTime);
    }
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
