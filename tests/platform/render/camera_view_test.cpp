/*
 * Checks that drawing, camera arithmetic and pointer input agree on where a world point lies on
 * the screen. A recording backend stands in for a real display: each test places a dot, steps the
 * engine and reads the dot's drawn bounds. The first test compares those with the camera's own
 * answer and sends the same pixel back as a pointer event. The second uses figures worked out by
 * hand, so an error shared by view and camera would still show.
 */
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_space.h"
#include "platform/render/shape_renderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Vec2 DrawnCentre(const RecordingRenderBackend& backend) {
  // The ASSERT macros cannot be used in a function that returns a value, so the empty case is
  // caught by hand below.
  EXPECT_EQ(backend.draws().size(), 1u);
  if (backend.draws().empty()) return {};
  const RecordedDraw& d = backend.draws()[0];
  return (d.boundsMin + d.boundsMax) * 0.5f;
}

struct CameraViewCase {
  PixelSize output;
  Vec3 eye;
  float rotation;
  float orthographicSize;
  Vec3 world;
};

}  // namespace

TEST(CameraView, AWorldPointIsDrawnAtThePixelTheCameraNamesAndInputPointsBackAtIt) {
  const CameraViewCase cases[] = {
      {{540, 960}, {0, 0, -10}, 0, 5, {1, 2, 0}},
      {{400, 300}, {3, -2, -10}, 0, 2, {4, -1.5f, 0}},
      {{720, 1280}, {-1, 4, -10}, 30, 7, {2, 6, 0}},
      {{1080, 2400}, {0.5f, 0.5f, -10}, -90, 9.5f, {-3, 1, 0}},
  };
  for (const CameraViewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.output.width << "x" << c.output.height << " rotation " << c.rotation);
    Engine engine;
    auto recording = std::make_unique<RecordingRenderBackend>(c.output);
    // Taken before the move, which hands ownership to the render system but leaves the backend at
    // the same address.
    const RecordingRenderBackend& backend = *recording;
    RenderSystem::Of(engine).setBackend(std::move(recording));
    auto* eye = engine.CreateObject("camera");
    eye->transform().setPosition(c.eye);
    eye->transform().setRotationZ(c.rotation);
    auto* camera = eye->AddComponent<Camera>();
    camera->setOrthographicSize(c.orthographicSize);
    eye->AddComponent<CameraView>();
    auto* dot = engine.CreateObject("dot");
    dot->transform().setPosition(c.world);
    dot->AddComponent<ShapeRenderer>()->setShape(CircleShape{0.1f});
    engine.Step(1.0 / 60);

    // No screen size was set here; the camera has to pick it up from the backend's output during
    // the step.
    EXPECT_EQ(camera->pixelWidth(), c.output.width);
    EXPECT_EQ(camera->pixelHeight(), c.output.height);
    const Vec3 screen = camera->WorldToScreenPoint(c.world);
    const Vec2 drawn = DrawnCentre(backend);
    // Screen points count y from the bottom and render pixels from the top, so the two cannot be
    // compared directly.
    const Vec2 expected = ScreenPointToRenderPixel(screen.xy(), c.output);
    // The box around a turned polygonal circle is off its centre by up to its chord error.
    EXPECT_NEAR(drawn.x, expected.x, 0.3);
    EXPECT_NEAR(drawn.y, expected.y, 0.3);

    Input& input = Input::Of(engine);
    input.Push({PointerEvent::Kind::Down, screen.xy()});
    // The position is read after a step that follows the pushed event.
    engine.Step(1.0 / 60);
    // The camera stands at z = -10 and the dot at z = 0, hence the depth of 10.
    const Vec3 pointed = camera->ScreenToWorldPoint({input.mousePosition(), 10});
    EXPECT_NEAR(pointed.x, c.world.x, 1e-3);
    EXPECT_NEAR(pointed.y, c.world.y, 1e-3);
  }
}

TEST(CameraView, UnrotatedCameraPlacesPointsWhereHandArithmeticDoes) {
  Engine engine;
  auto recording = std::make_unique<RecordingRenderBackend>(PixelSize{540, 960});
  const RecordingRenderBackend& backend = *recording;
  RenderSystem::Of(engine).setBackend(std::move(recording));
  auto* eye = engine.CreateObject("camera");
  eye->AddComponent<Camera>();  // half height 5 units over 960 px: 96 px per unit
  eye->AddComponent<CameraView>();
  auto* dot = engine.CreateObject("dot");
  dot->transform().setPosition({1, 2, 0});
  dot->AddComponent<ShapeRenderer>()->setShape(CircleShape{0.1f});
  engine.Step(1.0 / 60);
  // From the centre (270, 480), one unit right is 96 px, giving x = 366, and two units up give y =
  // 288.
  EXPECT_NEAR(DrawnCentre(backend).x, 270 + 96, 0.05);
  EXPECT_NEAR(DrawnCentre(backend).y, 480 - 192, 0.05) << "two units up is 192 px above the centre";

  eye->GetComponent<CameraView>()->setEnabled(false);
  // The recording must again hold exactly one draw, so it covers the latest frame only. The dot at
  // (1, 2) now lands at (270 + 1, 480 - 2).
  engine.Step(1.0 / 60);
  EXPECT_NEAR(DrawnCentre(backend).x, 271, 0.05) << "without the view, one unit is one pixel";
  EXPECT_NEAR(DrawnCentre(backend).y, 478, 0.05);
}
