#include "game/state/helper.h"
#include "platform/render/screen.h"

namespace boltbox {
namespace {

// Width over height in single precision; a screen with no height yet counts as wide.
float AspectRatio(const engine::Screen& screen) {
  if (screen.height() <= 0) return 1.0f;
  return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

}  // namespace

bool Helper::ScaleUI() const { return static_cast<double>(AspectRatio(engine::Screen::Of(engine()))) <= 0.56; }

float Helper::WidthScaleRatio() const {
  const float r = AspectRatio(engine::Screen::Of(engine()));
  return r < 0.5625f ? r / 0.5625f : 1.0f;
}

bool Helper::ChangePosUI() const {
  const engine::Screen& screen = engine::Screen::Of(engine());
  return screen.safeArea().height != screen.height();
}

}  // namespace boltbox
