#include "app/web/web_game.h"

#include "app/scenes/game_scenes.h"
#include "app/web/page.h"
#include "game/audio/sound_controller.h"
#include "game/board/screw.h"
#include "game/gameplay/level_controller.h"
#include "game/state/const_tables.h"
#include "game/state/user_data.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/window_connection.h"
#include "platform/services/ad_banner_strip.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/service_stand_ins.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"
#include "platform/ui/ui_pointer_bridge.h"
#include "ui/gameplay/game_play_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace boltbox {

namespace {

// A frame after the tab slept (hidden, or the debugger) counts as one long frame, not a jump.
constexpr double kLongestFrame = 0.25;

}  // namespace

std::unique_ptr<WebGame> WebGame::Start(const WebGameOptions& options) {
  // The canvas keeps the page's CSS size and holds device pixels: SDL's window is sized in them.
  // The window is resized by the game only (FollowCanvas), never by SDL's own idea of the page.
  const page::CanvasSize canvas = page::Canvas();
  std::unique_ptr<engine::Window> window =
      engine::Window::Create({.size = canvas.pixels, .resizable = false, .highDpi = false});
  if (!window) return nullptr;
  std::unique_ptr<engine::RenderBackend> backend = window->CreateRenderBackend();
  if (!backend) return nullptr;
  return std::unique_ptr<WebGame>(new WebGame(std::move(window), std::move(backend), options, canvas.pixelRatio));
}

WebGame::WebGame(std::unique_ptr<engine::Window> window, std::unique_ptr<engine::RenderBackend> backend,
                 const WebGameOptions& options, float pixelRatio)
    : window_(std::move(window)), pixelRatio_(pixelRatio), engine_({.assetsFolder = options.assetsFolder}) {
  engine_.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(options.dataFolder)));
  savedWrites_ = engine_.prefs().writeCount();
  engine::ConfigureServiceStandIns(engine_, options.dataFolder);
  engine::ConnectWindow(*window_, engine_);
  engine::RenderSystem::Of(engine_).setBackend(std::move(backend));
  engine::ui::UiPointerBridge::Of(engine_);
  SoundController::Create(std::shared_ptr<engine::AudioBackend>(engine::OpenAudio()));
  engine::AdOverlay::Attach(engine_);
  engine::AdBannerStrip::Attach(engine_);
  RegisterGameScenes(engine_);
  engine_.LoadScene(ConstScene::splash);
}

void WebGame::Frame(double nowSeconds) {
  const double step = lastFrame_ ? std::clamp(nowSeconds - *lastFrame_, 0.0, kLongestFrame) : 0.0;
  lastFrame_ = nowSeconds;
  FollowCanvas();
  window_->PumpEvents();
  if (player_) player_->Step();
  engine_.Step(step);
  ++frames_;
  if (engine::Input::Of(engine_).GetMouseButtonDown(0)) ++presses_;
  if (frames_ == 1) page::FirstFrameShown();
  const std::uint64_t writes = engine_.prefs().writeCount();
  if (writes != savedWrites_) {
    savedWrites_ = writes;
    page::SaveDataFolder(static_cast<double>(writes));
  }
}

// The page lays the canvas out over the whole window; a new window size or a turned phone changes
// it with no event SDL passes on, so each frame compares.
void WebGame::FollowCanvas() {
  const page::CanvasSize canvas = page::Canvas();
  pixelRatio_ = canvas.pixelRatio;
  if (canvas.pixels != window_->windowSize()) window_->Resize(canvas.pixels);
}

// Turning it on twice keeps the player that is already running; turning it off destroys it, so the
// next start begins with a new one.
void WebGame::SetAutoplay(bool on) {
  if (on && !player_) player_.emplace(engine_, GameAutoplayerOptions{});
  if (!on) player_.reset();
}

std::string WebGame::StateJson() {
  nlohmann::ordered_json state{{"frames", frames_},
                               {"presses", presses_},
                               {"scene", engine_.activeScene().name()},
                               {"level", UserData::LevelUnlocked()},
                               {"coins", UserData::CountCoin()},
                               {"writes", engine_.prefs().writeCount()}};
  const engine::PixelSize screen = engine::Screen::Of(engine_).size();
  state["screen"] = {{"width", screen.width}, {"height", screen.height}};
  const GamePlayController* controller = GamePlayController::instance;
  LevelController* level = LevelController::instance;
  const bool playing = controller && controller->objLevel && level && level->gameRun;
  state["playing"] = playing;
  nlohmann::ordered_json screws = nlohmann::ordered_json::array();
  if (playing && level->camMain) {
    // The pointer's screen points are device pixels from the bottom-left; the page's are CSS
    // pixels from the top-left. Free: still on the board, and a tap takes it.
    const float scale = pixelRatio_;
    const float height = static_cast<float>(window_->drawableSize().height);
    for (Screw* screw : level->gameObject().GetComponentsInChildren<Screw>(/*includeInactive=*/false)) {
      const engine::Vec3 world = screw->transform().position();
      const engine::Vec3 screen = level->camMain->WorldToScreenPoint({world.x, world.y, 0});
      screws.push_back({{"id", screw->gameObject().name()},
                        {"x", screen.x / scale},
                        {"y", (height - screen.y) / scale},
                        {"free", !screw->disable && screw->isReady && screw->CheckOut()}});
    }
  }
  state["screws"] = std::move(screws);
  return state.dump();
}

}  // namespace boltbox
