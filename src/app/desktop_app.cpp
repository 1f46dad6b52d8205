/*
 * Runs one windowed session from start to exit code. RunDesktop opens the window and its render
 * backend first, builds the engine around them, then picks the starting scene: a single board
 * level, the showcase or the whole game. The main loop then calls back into a lambda that pumps
 * window events, steps the optional autoplayer and counts frames. Once the loop ends, the engine
 * gets its quit notice if the window was not asked to quit, and the last frame may be saved.
 * ParseWindowSize stands apart from that path and reads a size given as text.
 */
#include "app/desktop_app.h"

#include "app/desktop_app_board.h"
#include "app/game_assets.h"
#include "app/scenes/game_scenes.h"
#include "app/showcase_scene.h"
#include "game/audio/sound_controller.h"
#include "game/state/const_tables.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/main_loop.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/render/window_connection.h"
#include "platform/services/ad_banner_strip.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/service_stand_ins.h"
#include "platform/services/system_browser.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"
#include "platform/ui/ui_pointer_bridge.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <string>

namespace boltbox {

namespace {

constexpr int kMaxWindowSide = 16384;

// The whole text must be one whole number from 1 to kMaxWindowSide. from_chars skips no spaces and
// takes no plus sign, so " 540" and "+540" fail, as do "540px" and an empty text; a number too big
// for int comes back as an error.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value <= 0 || value > kMaxWindowSide) return std::nullopt;
  return value;
}

int NoWindow() {
  std::cerr << "boltbox: no window could be opened (the log says why). Without a display, pass "
               "--video-driver offscreen, or run the headless demo with `boltbox demo`.\n";
  return 1;
}

// Draws the final state once more and keeps those pixels: the last frame as the player saw it.
bool SaveScreenshot(engine::Engine& engine, const std::filesystem::path& file) {
  engine::RenderSystem& render = engine::RenderSystem::Of(engine);
  // The order matters: the capture has to be asked for before the frame is drawn and can be
  // fetched only afterwards.
  render.RequestCapture();
  render.Render();
  const std::optional<engine::RgbaImage> image = render.TakeCapture();
  if (!image || image->empty()) {
    engine::LogError("screenshot: the window's renderer gave no pixels");
    return false;
  }
  if (!image->SavePng(file)) return false;
  engine::LogInfo("screenshot: saved " + file.string());
  return true;
}

}  // namespace

// Splits at the first 'x', which must be lower case. "540x960" gives 540 and 960; "540x960x2"
// fails because "960x2" is not a whole number.
std::optional<engine::PixelSize> ParseWindowSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, x));
  const auto height = ParseSide(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return engine::PixelSize{*width, *height};
}

int RunDesktop(const DesktopOptions& options) {
  // Declared before the engine, so they outlive it: the engine's renderer draws into the window.
  const std::unique_ptr<engine::Window> window =
      engine::Window::Create({.size = options.size, .uprightColumn = true, .videoDriver = options.videoDriver});
  if (!window) return NoWindow();
  std::unique_ptr<engine::RenderBackend> backend = window->CreateRenderBackend();
  if (!backend) return NoWindow();

  engine::Engine engine(GameEngineOptions());
  engine.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(options.dataFolder)));
  engine::ConfigureServiceStandIns(engine, options.dataFolder);
  // A player at the window follows links in the system browser; headless runs only record them.
  engine::SystemBrowser::Of(engine).setLaunchesBrowser(true);

  engine::ConnectWindow(*window, engine);
  const engine::Screen& screen = engine::Screen::Of(engine);
  engine::RenderSystem::Of(engine).setBackend(std::move(backend));
  engine::ui::UiPointerBridge::Of(engine);

  const std::shared_ptr<engine::AudioBackend> audio = engine::OpenAudio();
  SoundController::Create(audio);
  engine::AdOverlay::Attach(engine);
  engine::AdBannerStrip::Attach(engine);

  // A level wins over the showcase when both are given. The level is loaded here only to find out
  // whether it can be played: the document is dropped, and the board scene is given the name.
  if (options.level) {
    if (!LoadPlayableLevel(*options.level)) {
      std::cerr << "boltbox: the level \"" << *options.level << "\" cannot be played (the log says why)\n";
      return 2;
    }
    RegisterBoardScene(engine, *options.level);
    engine.LoadScene(kBoardBuildIndex);
  } else if (options.showcase) {
    RegisterShowcaseScene(engine);
    engine.LoadScene(kShowcaseBuildIndex);
  } else {
    RegisterGameScenes(engine);
    engine.LoadScene(ConstScene::splash);
  }

  if (!options.frames)
    engine::LogInfo("window: press Esc or close the window to quit (your progress is saved as you play)");
  // Stays empty unless the whole game runs, so autoplay has no effect with a single level or the
  // showcase. It is declared after the engine it uses and is therefore destroyed before it.
  std::optional<GameAutoplayer> player;
  if (options.autoplay && !options.level && !options.showcase) player.emplace(engine, *options.autoplay);
  long framesRun = 0;
  // Events come first, so a closed window ends the run before the autoplayer acts again. With
  // frames = 3 the callback returns true three times and false on the fourth call, leaving
  // framesRun at 3.
  engine::RunMainLoop(engine, {.targetFps = static_cast<double>(screen.targetFrameRate()), .keepRunning = [&] {
                                 if (!window->PumpEvents()) return false;
                                 if (player) player->Step();
                                 if (options.frames && framesRun >= *options.frames) return false;
                                 ++framesRun;
                                 return true;
                               },
                               .maxFrames = options.frames.value_or(0)});
  const bool playerQuit = window->quitRequested();
  // A run that stops without a quit from the window, for example at its frame limit, still has to
  // tell the engine that it is ending.
  if (!playerQuit) engine.NotifyApplicationQuit();
  engine::LogDebug("window: " + std::to_string(framesRun) + " frames");
  if (playerQuit) engine::LogInfo("window: closed, progress saved");

  if (options.screenshot && !SaveScreenshot(engine, *options.screenshot)) return 1;
  audio->EndWithProcess();
  return 0;
}

}  // namespace boltbox
