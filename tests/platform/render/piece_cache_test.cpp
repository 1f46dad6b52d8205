// Pieces drawn from their kept pictures look like the pieces drawn shape by shape: exactly where
// they rest, within a sampling tolerance when turned or moved, and a new look is a new picture.
#include "platform/render/piece_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/shape_renderer.h"

namespace engine {
namespace {

struct Difference {
  int largest = 0;        // the largest channel difference anywhere
  double meanAbs = 0;     // per channel
};

// Alpha is not compared. The loops follow the size of a, so b must be at least as large, and a
// must not be empty because the mean divides by its pixel count.
Difference Compare(const RgbaImage& a, const RgbaImage& b) {
  Difference d;
  long long sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgba8 p = a.At(x, y), q = b.At(x, y);
      for (int delta : {p.r - q.r, p.g - q.g, p.b - q.b}) {
        d.largest = std::max(d.largest, std::abs(delta));
        sum += std::abs(delta);
      }
    }
  d.meanAbs = double(sum) / (3.0 * a.width() * a.height());
  return d;
}

// Leaves the caching mode set to what was asked. Render is called directly, so the engine does not
// step between the two frames. The capture is dereferenced unchecked and relies on the request
// made before the second render.
RgbaImage Frame(RenderSystem& render, bool cached) {
  render.setPieceCaching(cached);
  render.RequestCapture();
  render.Render();
  render.RequestCapture();
  render.Render();  // the second frame is drawn from the pictures made in the first
  return *render.TakeCapture();
}

struct Scene {
  Engine engine;
  // Initialised from engine, so it has to be declared after it.
  RenderSystem& render = RenderSystem::Of(engine);
  std::vector<GameObject*> pieces;

  Scene() {
    render.setBackend(SdlRenderBackend::Offscreen({160, 120}));
    render.setClearColor({0.2f, 0.3f, 0.4f, 1});
    // Shapes and colours are paired by index and the loop below counts to 4, so a new piece needs
    // an entry in both lists and a new bound.
    const Shape shapes[] = {CircleShape{17.3f}, RoundedRectShape{{40, 22}, 6},
                            PolygonShape{{{-20, -12}, {18, -15}, {5, 0}, {22, 14}, {-15, 10}}},
                            PolylineShape{{{-20, 0}, {0, 9}, {20, -4}}, 3.5f, false}};
    const Color colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.8f, 0.4f, 0.7f}, {1, 0.9f, 0.2f, 0.85f}, {1, 1, 1, 0.5f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* object = GameObject::Create("piece");
      auto* renderer = object->AddComponent<ShapeRenderer>();
      renderer->setShape(shapes[i]);
      renderer->setColor(colours[i]);
      // Pieces are 30 units apart, less than they are wide, so translucent neighbours overlap and
      // blending is compared too. The fractional positions keep them off whole units.
      object->transform().setPosition({-45.3f + 30.0f * float(i), 10.6f - 7.0f * float(i), 0});
      pieces.push_back(object);
    }
    engine.RunFrames(1, 60);
  }
};

TEST(PieceCache, PiecesLookAsDrawnShapeByShape) {
  struct Case {
    const char* name;
    float turn, scale;
    Vec2 nudge;
    int largest;  // channel difference allowed anywhere
  };
  // A piece at rest may differ by 2, enough for rounding. The other cases resample a picture, so
  // single edge pixels may differ much more.
  const Case cases[] = {
      {"resting where their pictures were made", 0, 1, {}, 2},
      {"turned", 33, 1, {}, 72},
      {"moved by a fraction of a pixel", 0, 1, {0.37f, -0.61f}, 72},
      {"scaled up", 0, 1.7f, {}, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case starts with an empty cache and unmoved pieces.
    Scene scene;
    Frame(scene.render, true);  // pictures made at the first placement
    // The placement changes after the pictures exist, so the next cached frame has to cope with
    // pictures made for another placement.
    for (GameObject* piece : scene.pieces) {
      const Vec3 p = piece->transform().position();
      piece->transform().setPosition({p.x + c.nudge.x, p.y + c.nudge.y, 0});
      piece->transform().setRotationZ(c.turn);
      piece->transform().setLocalScale({c.scale, c.scale, 1});
    }
    const RgbaImage cached = Frame(scene.render, true);
    // The same scene with caching off is the reference.
    const RgbaImage drawn = Frame(scene.render, false);
    const Difference d = Compare(cached, drawn);
    EXPECT_LE(d.largest, c.largest);
    // Keeps the large allowance above to a few pixels: a frame has 160 * 120 * 3 = 57600 channel
    // values, so all differences together must stay under 28800.
    EXPECT_LT(d.meanAbs, 0.5);
  }
}

TEST(PieceCache, ANewLookIsANewPicture) {
  Scene scene;
  Frame(scene.render, true);
  const std::size_t pictures = scene.render.pieceCache().size();
  // Four pieces with four different looks make four pictures.
  EXPECT_EQ(pictures, 4u);
  Frame(scene.render, true);
  EXPECT_EQ(scene.render.pieceCache().size(), pictures) << "an unchanged piece reuses its picture";
  scene.pieces[0]->GetComponent<ShapeRenderer>()->setColor({0, 0, 1, 1});
  scene.pieces[1]->GetComponent<ShapeRenderer>()->setShape(RoundedRectShape{{30, 22}, 6});
  const RgbaImage cached = Frame(scene.render, true);
  // One piece changed its colour and another its shape, so the count goes from 4 to 6: the two old
  // pictures are still held at this point.
  EXPECT_EQ(scene.render.pieceCache().size(), pictures + 2);
  EXPECT_LE(Compare(cached, Frame(scene.render, false)).largest, 2) << "the new looks are shown, not the old pictures";
}

}  // namespace
}  // namespace engine
