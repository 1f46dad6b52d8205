/*
 * Checks the camera's conversion between screen pixels and world points, on portrait and landscape
 * screens and with a turned camera. Each case tests known points first and then a round trip,
 * because a round trip alone would miss an error that both directions share.
 */
#include "platform/render/camera.h"

#include "platform/engine/engine.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

struct ScreenCase {
  int width, height;
  float size;
  Vec3 position;
  float rotation;
};

TEST(Camera, ScreenAndWorldPointsMapBothWaysOnAnyScreen) {
  const ScreenCase cases[] = {
      {1080, 1920, 5, {0, 0, -10}, 0},
      {540, 1000, 12.037f, {1.5f, -2, -10}, 0},
      {2048, 1536, 7, {-3, 4, -20}, 0},
      {720, 1280, 6, {2, 1, -10}, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    engine::Engine engine;
    auto* object = engine::GameObject::Create("camera");
    object->transform().setPosition(c.position);
    object->transform().setRotationZ(c.rotation);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->setScreenSize(c.width, c.height);
    camera->setOrthographicSize(c.size);

    // The third value is the distance in front of the camera, so 10 gives the camera's z plus 10.
    const Vec3 centre = camera->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 10});
    EXPECT_NEAR(centre.x, c.position.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.position.y, 1e-4f);
    EXPECT_NEAR(centre.z, c.position.z + 10, 1e-4f);
    // The expected corners are worked out along the world axes, which holds only for an unturned
    // camera. At 1080 × 1920 and size 5 the aspect is 0.5625, so the corner is at (-2.8125, -5).
    if (c.rotation == 0) {
      // (0, 0) is the bottom-left corner; the visible height is twice the size.
      const Vec3 corner = camera->ScreenToWorldPoint({0, 0, 0});
      EXPECT_NEAR(corner.x, c.position.x - c.size * camera->aspect(), 1e-4f);
      EXPECT_NEAR(corner.y, c.position.y - c.size, 1e-4f);
      const Vec3 top = camera->ScreenToWorldPoint({float(c.width), float(c.height), 0});
      EXPECT_NEAR(top.y - corner.y, 2 * c.size, 1e-4f);
    }
    for (const Vec3 screen : {Vec3{0, 0, 1}, Vec3{17, 903, 5}, Vec3{float(c.width), float(c.height), 10}}) {
      const Vec3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
      // Pixel values reach 2048 and lose more to float rounding than depth does, hence the wider
      // tolerance.
      EXPECT_NEAR(back.x, screen.x, 1e-2f);
      EXPECT_NEAR(back.y, screen.y, 1e-2f);
      EXPECT_NEAR(back.z, screen.z, 1e-4f);
    }
  }
}

TEST(Camera, RefusesAnEmptyScreen) {
  engine::Engine engine;
  auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  camera->setScreenSize(800, 600);
  camera->setScreenSize(0, 600);
  // The refused call must leave the earlier width, as a width of 0 would make the aspect 0.
  EXPECT_EQ(camera->pixelWidth(), 800);
  EXPECT_EQ(camera->pixelHeight(), 600);
}

}  // namespace
