#pragma once
// Keeps the board clear of the gameplay screen's bars: the camera's view grows until the box queue's
// top and the board's lowest plates fit between the top bar and the power-up bar, and it moves so
// that they sit in the middle of the room the bars leave. It sits on the camera next to its
// CameraController, whose narrow-screen size it takes as the least size, and follows screen
// size changes.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/render_backend.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace boltbox {

class BoardFraming : public engine::Component {
 public:
  // World y of the highest and the lowest thing on the board: the box queue's lids and the floor
  // of the levels' plates, each with a small margin.
  static constexpr float kContentTop = 7.3f;
  static constexpr float kContentBottom = -7.15f;

  engine::Ref<engine::ui::Canvas> canvas;  // the bars' canvas, for its scale
  float topBarHeight = 0;                  // canvas units, below the safe area's top
  float bottomBarHeight = 0;               // canvas units, above the safe area's bottom

  // The camera's size and y for a screen: at least leastSize, and enough room between the bars.
  struct Frame {
    float orthographicSize;
    float cameraY;
  };
  Frame Fit(float leastSize, engine::PixelSize screen, engine::ScreenRect safeArea, float canvasScale) const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();

  float authoredSize_ = 0;
  engine::PixelSize framedFor_{};
};

}  // namespace boltbox
