/*
 * Checks how the camera's orthographic size is fitted to the screen's shape, first as a plain
 * calculation over a table of screens, then through the component attached to a real camera.
 */
#include "game/gameplay/camera_controller.h"

#include "platform/engine/engine.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  int width, height;
  float sceneWidth;
  float expected;
};

// Screens with width / height above 0.56 keep the authored size. Narrower ones get sceneWidth /
// width * 0.65 * height, with a floor of 5: a scene 2 wide on 540x1000 works out at about 2.4 and
// is raised to 5.
TEST(CameraController, KeepsTheAuthoredSizeUnlessTheScreenIsNarrow) {
  constexpr float kAuthored = 7.5f;
  const FitCase cases[] = {
      {560, 1000, 10, kAuthored},                      // 560 / 1000 in single precision is just above 0.56
      {540, 1000, 10, 10.0f / 540 * 0.65f * 1000},     // about 12.04
      {540, 1000, 2, 5},                               // never below 5
      {1080, 1920, 10, kAuthored},                     // 0.5625
      {1000, 1000, 10, kAuthored},
      {720, 1600, 10, 10.0f / 720 * 0.65f * 1600},     // 0.45
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " scene " << c.sceneWidth);
    EXPECT_FLOAT_EQ(boltbox::CameraController::FittedSize(kAuthored, c.sceneWidth, c.width, c.height), c.expected);
  }
  EXPECT_NEAR(boltbox::CameraController::FittedSize(kAuthored, 10, 540, 1000), 12.037f, 1e-3f);
}

// Adding the component changes nothing by itself; the fit happens within the first Step, using the
// screen size set beforehand.
TEST(CameraController, FitsItsCameraWhenItStarts) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->setScreenSize(540, 1000);
  camera->setOrthographicSize(7.5f);
  object->AddComponent<boltbox::CameraController>();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.5f) << "not before it starts";
  engine.Step(1.0 / 60);
  EXPECT_NEAR(camera->orthographicSize(), 12.037f, 1e-3f);
}

}  // namespace
