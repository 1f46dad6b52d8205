#include "game/gameplay/board_framing.h"

#include <algorithm>

#include "game/gameplay/camera_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace boltbox {

namespace {

// The bars never take more than this share of the screen's height, whatever they claim.
constexpr float kMaxBarsShare = 0.8f;

}  // namespace

BoardFraming::Frame BoardFraming::Fit(float leastSize, engine::PixelSize screen, engine::ScreenRect safeArea,
                                      float canvasScale) const {
  const float height = float(std::max(screen.height, 1));
  const float topPixels = float(screen.height - (safeArea.y + safeArea.height)) + topBarHeight * canvasScale;
  const float bottomPixels = float(safeArea.y) + bottomBarHeight * canvasScale;
  const float barsShare = std::min((topPixels + bottomPixels) / height, kMaxBarsShare);
  const float size = std::max(leastSize, (kContentTop - kContentBottom) / (2 * (1 - barsShare)));
  // The room between the bars is centred on the board: world y per pixel is 2 size / height.
  const float centre = (kContentTop + kContentBottom) / 2;
  return {size, centre - (bottomPixels - topPixels) * size / height};
}

void BoardFraming::Awake() {
  // Read before the camera controller's start fits the size to a narrow screen.
  if (auto* camera = gameObject().GetComponent<engine::Camera>()) authoredSize_ = camera->orthographicSize();
}

void BoardFraming::Start() { Apply(); }

void BoardFraming::LateUpdate() {
  if (engine::Screen::Of(engine()).size() != framedFor_) Apply();
}

void BoardFraming::Apply() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Screen& screen = engine::Screen::Of(engine());
  framedFor_ = screen.size();
  const auto* controller = gameObject().GetComponent<CameraController>();
  const float least = controller ? CameraController::FittedSize(authoredSize_, controller->sceneWidth, framedFor_.width,
                                                                framedFor_.height)
                                 : authoredSize_;
  const Frame frame = Fit(least, framedFor_, screen.safeArea(), canvas ? canvas->scaleFactor() : 1);
  camera->setOrthographicSize(frame.orthographicSize);
  engine::Vec3 position = transform().position();
  position.y = frame.cameraY;
  transform().setPosition(position);
}

}  // namespace boltbox
