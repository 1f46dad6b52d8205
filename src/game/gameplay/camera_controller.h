#pragma once
// Fits the board camera to narrow screens: on a screen narrower than 0.56 (width / height) the
// orthographic size grows so that sceneWidth world units stay in view, never below 5.
#include "platform/engine/component.h"

namespace boltbox {

class CameraController : public engine::Component {
 public:
  float sceneWidth = 10;

  // The size the camera gets on a screen of the given pixels, or the authored one when it is wide
  // enough.
  static float FittedSize(float authoredSize, float sceneWidth, int screenWidth, int screenHeight);

 protected:
  void Start() override;
};

}  // namespace boltbox
