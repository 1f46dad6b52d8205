/*
 * Steps an engine whose RenderSystem draws into a recording backend, then checks which draws were
 * issued, in what order and with what bounds. The fixture installs the backend and keeps a plain
 * pointer to it. Its Circle helper writes a number into the red channel of each shape, and
 * DrawnIds turns the recorded colours back into those numbers.
 */
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct RenderSystemFixture : ::testing::Test {
  Engine engine;
  RecordingRenderBackend* backend = nullptr;

  RenderSystemFixture() {
    auto recording = std::make_unique<RecordingRenderBackend>(PixelSize{200, 100});
    // Taken before the move below, which hands ownership to the render system. The pointer is good
    // for as long as that system keeps this backend.
    backend = recording.get();
    RenderSystem::Of(engine).setBackend(std::move(recording));
  }

  // A circle whose red channel names it in the recorded draws.
  ShapeRenderer* Circle(int id, std::string layer, int order, Vec3 position = {}) {
    auto* object = engine.CreateObject("shape" + std::to_string(id));
    object->transform().setPosition(position);
    auto* shape = object->AddComponent<ShapeRenderer>();
    shape->setSortingLayerName(std::move(layer));
    shape->setSortingOrder(order);
    // The id has to stay within 0 to 255 to fit the colour range.
    shape->setColor({static_cast<float>(id) / 255.0f, 0, 0, 1});
    return shape;
  }

  std::vector<int> DrawnIds() const {
    std::vector<int> ids;
    // Adding a half rounds to the nearest number; without it an id of 3 that came back as 2.9999
    // would be cut to 2.
    for (const RecordedDraw& d : backend->draws()) ids.push_back(static_cast<int>(d.color.r * 255.0f + 0.5f));
    return ids;
  }
};

}  // namespace

using RenderSystemTest = RenderSystemFixture;

TEST_F(RenderSystemTest, DrawsByLayerThenOrderThenCreation) {
  RenderSystem::Of(engine).sortingLayers().Add("Layer1");
  RenderSystem::Of(engine).sortingLayers().Add("ScrewOut");
  Circle(1, "ScrewOut", -5);
  Circle(2, "Layer1", 3);
  Circle(3, "Default", 10);
  Circle(4, "Layer1", 3);
  Circle(5, "Layer1", -1);
  Circle(6, "Default", 10);
  engine.Step(1.0 / 60);
  // The layer outranks the order: circle 1 has the lowest order, -5, but is drawn last because its
  // layer was added last. Circles 3 and 6 tie on layer and order, as do 2 and 4, and keep their
  // creation order.
  EXPECT_EQ(DrawnIds(), (std::vector<int>{3, 6, 5, 2, 4, 1}));
  EXPECT_EQ(backend->presentedFrames(), 1);
}

TEST_F(RenderSystemTest, SkipsInactiveDisabledAndDestroyedRenderers) {
  LogCapture log;
  auto* hidden = Circle(1, "Default", 0);
  auto* disabled = Circle(2, "Default", 0);
  auto* doomed = Circle(3, "Default", 0);
  // An unknown layer name is logged, but the shape is still drawn, so this is the one id left.
  Circle(4, "NoSuchLayer", -100);
  hidden->gameObject().SetActive(false);
  disabled->setEnabled(false);
  engine.Destroy(&doomed->gameObject());
  engine.Step(1.0 / 60);
  EXPECT_EQ(DrawnIds(), (std::vector<int>{4}));
  EXPECT_TRUE(log.Contains("unknown sorting layer \"NoSuchLayer\""));
}

TEST_F(RenderSystemTest, DefaultViewPutsTheWorldOriginAtTheScreenCentreWithYUp) {
  Circle(1, "Default", 0, {10, 20, 0})->setShape(CircleShape{5});
  engine.Step(1.0 / 60);
  ASSERT_EQ(backend->draws().size(), 1u);
  const RecordedDraw& d = backend->draws()[0];
  // The view is 200 by 100, so its centre is (100, 50). World (10, 20) lands at x = 100 + 10 and,
  // with y pointing up, at y = 50 - 20.
  EXPECT_NEAR((d.boundsMin.x + d.boundsMax.x) / 2, 110, 0.01);
  EXPECT_NEAR((d.boundsMin.y + d.boundsMax.y) / 2, 30, 0.01);
  EXPECT_NEAR(d.boundsMax.x - d.boundsMin.x, 11, 0.05) << "radius 5 plus half a pixel of feather each side";
}

TEST_F(RenderSystemTest, ViewProviderAndSpriteSizeFollowTheTransform) {
  RenderSystem::Of(engine).setViewProvider([](PixelSize size) {
    // Ten pixels per unit, y flipped, with the world origin at the middle of the output.
    return Affine2D{10, 0, 0, -10, size.width / 2.0f, size.height / 2.0f};
  });
  auto* object = engine.CreateObject("sprite");
  object->transform().setLocalScale({2, 1, 1});
  auto* sprite = object->AddComponent<SpriteRenderer>();
  sprite->setSprite({Texture::Create(RgbaImage(50, 100, {255, 255, 255, 255}))});
  engine.Step(1.0 / 60);
  ASSERT_EQ(backend->draws().size(), 1u);
  const RecordedDraw& d = backend->draws()[0];
  EXPECT_EQ(d.textureId, sprite->sprite().texture->id());
  EXPECT_FLOAT_EQ(d.boundsMax.x - d.boundsMin.x, 10) << "0.5 units wide, scaled twice, 10 px per unit";
  // The picture is 100 pixels tall, which makes 1 unit; y is not scaled, so the height is 1 * 10 =
  // 10 pixels.
  EXPECT_FLOAT_EQ(d.boundsMax.y - d.boundsMin.y, 10);
}
