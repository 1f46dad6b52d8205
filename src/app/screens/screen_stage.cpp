#include "app/screens/screen_stage.h"

#include <string>
#include <system_error>
#include <unistd.h>

#include "app/game_assets.h"
#include "app/startup/headless_game.h"
#include "game/state/const_tables.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/services/ad_banner_strip.h"
#include "platform/services/ad_overlay.h"

namespace boltbox {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kSettleSeconds = 1.0;       // a loaded scene's opening motions are over by then
constexpr double kSplashMaxSeconds = 10.0;  // the splash hands over to home after 3.6 s

std::filesystem::path ThrowawayFolder(engine::PixelSize size) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error) /
                                       ("boltbox-screens-" + std::to_string(getpid()) + "-" +
                                        std::to_string(size.width) + "x" + std::to_string(size.height));
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace

engine::ScreenRect PhoneSafeArea(engine::PixelSize size) {
  // Taller than 9:19: a notch of 36 dp and a home bar of 22 dp, with the width as 400 dp.
  if (size.height * 9 <= size.width * 19) return {0, 0, size.width, size.height};
  const float dp = static_cast<float>(size.width) / 400;
  const int top = static_cast<int>(36 * dp), bottom = static_cast<int>(22 * dp);
  return {0, top, size.width, size.height - top - bottom};
}

ScreenStage::ScreenStage(engine::PixelSize size)
    : size_(size),
      dataFolder_(ThrowawayFolder(size)),
      engine_(std::make_unique<engine::Engine>(GameEngineOptions())) {
  engine::Engine& e = *engine_;
  PrepareHeadlessGame(e, dataFolder_, size);
  engine::Screen::Of(e).setSafeArea(PhoneSafeArea(size));
  // As in the window: the simulated adverts and the banner show over the game.
  engine::AdOverlay::Attach(e);
  engine::AdBannerStrip::Attach(e);
  UserData::theFirstPlay(false);
  ResetPlayer();
}

void ScreenStage::ResetPlayer() {
  UserData::LevelUnlocked(kStageLevel);
  UserData::CountHeart(kStageHearts);
  UserData::CountCoin(kStageCoins);
}

ScreenStage::~ScreenStage() {
  engine_.reset();
  std::error_code error;
  std::filesystem::remove_all(dataFolder_, error);
}

bool ScreenStage::Enter(int scene) {
  engine::Engine& e = *engine_;
  if (!splashShown_) {
    splashShown_ = true;
    e.LoadScene(ConstScene::splash);
    if (scene == ConstScene::splash) return true;
    // Through the splash, which starts the services every later scene relies on.
    for (double waited = 0; e.activeScene().buildIndex() == ConstScene::splash && waited < kSplashMaxSeconds;
         waited += kFrame)
      e.Step(kFrame);
  }
  if (scene == ConstScene::splash) return false;
  ResetPlayer();
  // The game manager's popups outlive scenes: one an earlier screen opened is put away.
  if (Helper::instance)
    for (const auto& popup : Helper::instance->allPopup)
      if (popup) popup->SetActive(false);
  e.LoadScene(scene);
  Run(kSettleSeconds);
  return e.activeScene().buildIndex() == scene;
}

void ScreenStage::Run(double seconds) {
  for (double run = 0; run + kFrame / 2 < seconds; run += kFrame) engine_->Step(kFrame);
}

std::optional<engine::RgbaImage> ScreenStage::Capture() {
  engine::RenderSystem& render = engine::RenderSystem::Of(*engine_);
  auto backend = engine::SdlRenderBackend::Offscreen(size_);
  if (!backend) return std::nullopt;
  render.setBackend(std::move(backend));
  render.RequestCapture();
  render.Render();
  std::optional<engine::RgbaImage> image = render.TakeCapture();
  render.setBackend(nullptr);  // the frames between pictures are not drawn
  if (!image || image->empty()) return std::nullopt;
  return image;
}

}  // namespace boltbox
