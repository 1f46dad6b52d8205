#include "game/gameplay/camera_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"

#include <algorithm>

namespace boltbox {

float CameraController::FittedSize(float authoredSize, float sceneWidth, int screenWidth, int screenHeight) {
  // The ratio is taken in single precision and compared in double: 560 / 1000 rounds to just above
  // 0.56 and keeps the authored size.
  const float ratio = float(screenWidth) / float(screenHeight);
  if (double(ratio) > 0.56) return authoredSize;
  return std::max(5.0f, sceneWidth / float(screenWidth) * 0.65f * float(screenHeight));
}

void CameraController::Start() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::LogError("CameraController on \"" + gameObject().name() + "\" has no camera");
    return;
  }
  camera->setOrthographicSize(
      FittedSize(camera->orthographicSize(), sceneWidth, camera->pixelWidth(), camera->pixelHeight()));
}

}  // namespace boltbox
