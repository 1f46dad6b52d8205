/*
 * Runs as a chain in which each step arranges the next: Awake scales the listed elements, Start
 * schedules Loading, and the bar's tween calls EndLoading when it completes. Without a bar the
 * chain stops in Loading with an error and no scene is opened. The screw, the banner bridge and
 * the helper are optional, and a null one is skipped.
 */
#include "ui/splash/splash_controller.h"

#include "game/state/const_tables.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/screen.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/velbor_bridge.h"

namespace boltbox {
namespace {

// Width over height of the 9:16 layout the splash is drawn for.
constexpr float kLayoutRatio = 0.5625f;
constexpr float kWaitBeforeLoading = 0.1f;
constexpr float kFilledAtEnd = 0.95f;

}  // namespace

// A 1080x2400 screen has ratio 0.45, giving 0.45 / 0.5625 = 0.8; from 9:16 upwards the scale stays
// 1, so nothing is enlarged.
float SplashController::ScaleFor(float ratio) { return ratio < kLayoutRatio ? ratio / kLayoutRatio : 1.0f; }

void SplashController::Awake() {
  const engine::Screen& screen = engine::Screen::Of(engine());
  // With no screen size the elements keep their own scale, and the height below is never a zero
  // divisor.
  if (screen.width() <= 0 || screen.height() <= 0) return;
  const float s = ScaleFor(static_cast<float>(screen.width()) / static_cast<float>(screen.height()));
  for (const auto& element : uiScale)
    if (element) element->transform().setLocalScale({s, s, 0});
}

void SplashController::Start() { Invoke("Loading", kWaitBeforeLoading, [this] { Loading(); }); }

void SplashController::Loading() {
  if (!imgSlider) {
    engine::LogError("Splash: no loading bar, the game cannot go on");
    return;
  }
  engine::tween::FillAmount(*imgSlider, kFilledAtEnd, timeLoading)
      .SetEase(engine::tween::Ease::Linear)
      .OnComplete([self = engine::Ref<SplashController>(this)] {
        if (self) self->EndLoading();
      });
  if (screw && posEndScrew)
    engine::tween::AnchoredPositionX(*screw, posEndScrew->anchoredPosition().x, timeLoading + kWaitBeforeLoading)
        .SetEase(engine::tween::Ease::Linear);
}

void SplashController::EndLoading() {
  if (VelborBridge::instance) VelborBridge::instance->ShowBanner();
  Helper* helper = Helper::instance;
  if (helper) {
    helper->SetStatusCheckInternet();
    helper->SetStatusBannerBelow(true);
  }
  // Read once and kept, because both the choice of scene and the clearing of the flag depend on
  // the value from before the clearing.
  const bool firstPlay = UserData::theFirstPlay();
  // The load happens at the end of this frame, after the flag below is cleared.
  engine().LoadScene(firstPlay ? ConstScene::main : ConstScene::home);
  if (firstPlay) UserData::theFirstPlay(false);
}

}  // namespace boltbox
