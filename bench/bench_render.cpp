// Frame cost of drawing through the SDL software backend into offscreen pixels.
// - BoardFrame: Painter calls only: 30 anti-aliased plates of 40 vertices, 120 circles (screw
//   heads) and 50 sprites.
// - BoardScene: a full board as the game builds it, from ShapeRenderers under the render system:
//   15 plates (drop shadow, body, four holes) over six sorting layers, some rotated, some concave;
//   60 screws (rim, head, shape mark); 5 boxes with lids and slots; the holding row; a UI canvas
//   with text and buttons. One screw and one plate move every frame, as during play.
#include "platform/engine/engine.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Paints a yellow disc on a square image, with a soft edge one pixel wide and alpha 0 outside it.
std::shared_ptr<const Texture> Disc(int size) {
  RgbaImage image(size, size);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      // Alpha falls from 1 to 0 over the last pixel of the radius: a pixel centre half a pixel
      // inside the edge gets 0.5, stored as 127.
      const float a = std::clamp(r - d, 0.0f, 1.0f);
      image.Set(x, y, {240, 200, 60, static_cast<std::uint8_t>(a * 255)});
    }
  return Texture::Create(std::move(image));
}

// Outlines and sprite are made before the loop, so an iteration holds only the drawing of one
// frame, from BeginFrame to Present, with no scene or render system involved.
void BoardFrame(benchmark::State& state) {
  const PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  auto backend = SdlRenderBackend::Offscreen(size);
  if (!backend) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  // The layout is written for a screen 540 pixels wide. At 1080 the unit is 2 and everything
  // doubles, so the larger run draws the same picture with four times the pixels.
  const float unit = size.width / 540.0f;
  std::vector<std::vector<Vec2>> plates;
  for (int p = 0; p < 30; ++p) {
    std::vector<Vec2> outline;
    // Integer division gives the row: plate 7 is in column 2 of row 1, centred at (270, 250) when
    // the unit is 1.
    const Vec2 c{(60 + (p % 5) * 105) * unit, (120 + (p / 5) * 130) * unit};
    for (int i = 0; i < 40; ++i) {
      const float t = 6.2831853f * static_cast<float>(i) / 40;
      // The radius swings between 42 and 58 units in three lobes. Adding p shifts the lobes, so
      // the plates do not all share one outline.
      const float r = (50 + 8 * std::sin(3 * t + static_cast<float>(p))) * unit;
      outline.push_back({c.x + r * std::cos(t), c.y + r * 0.8f * std::sin(t)});
    }
    plates.push_back(std::move(outline));
  }
  const auto sprite = Disc(static_cast<int>(48 * unit));
  volatile int sink = 0;
  for (auto _ : state) {
    backend->BeginFrame({0.1f, 0.12f, 0.2f, 1});
    Painter painter(*backend);
    for (std::size_t p = 0; p < plates.size(); ++p)
      painter.FillPolygon(plates[p], {0.4f + 0.02f * static_cast<float>(p % 10), 0.6f, 0.8f, 0.9f});
    for (int i = 0; i < 120; ++i)
      painter.FillCircle({(20 + (i % 12) * 45) * unit, (100 + (i / 12) * 80) * unit}, 14 * unit, {0.9f, 0.3f, 0.3f, 1});
    for (int i = 0; i < 50; ++i) {
      // Ten columns and five rows in the lower part of the screen. The last sprite ends at (528,
      // 948), just inside 540 x 960.
      const Vec2 at{(30 + (i % 10) * 50) * unit, (700 + (i / 10) * 50) * unit};
      painter.DrawTexture(*sprite, at, at + Vec2{48 * unit, 48 * unit}, {1, 1, 1, 1});
    }
    backend->Present();
    sink = sink + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

constexpr float kBoardWidth = 10;  // world units across the screen

// Makes one object with one shape. The position is in the parent's space, so the parts of a plate
// move and turn with it.
ShapeRenderer* AddShape(Engine& engine, Transform* parent, Vec2 at, Shape shape, Color color, std::string layer,
                        int order) {
  GameObject* object = engine.CreateObject("shape", parent);
  object->transform().setLocalPosition({at.x, at.y, 0});
  auto* renderer = object->AddComponent<ShapeRenderer>();
  renderer->setShape(std::move(shape));
  renderer->setColor(color);
  renderer->setSortingLayerName(std::move(layer));
  renderer->setSortingOrder(order);
  return renderer;
}

// Alternates outer and inner radius over 2 * points corners, starting at the top and going
// counter-clockwise. With 5 points the step is 36 degrees: an outer corner at 90, an inner one at
// 126.
std::vector<Vec2> Star(int points, float outer, float inner) {
  std::vector<Vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    const float t = 3.14159265f * static_cast<float>(i) / static_cast<float>(points) + 1.5707963f;
    const float r = i % 2 ? inner : outer;
    outline.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return outline;
}

// Twelve corners, counter-clockwise. half is the reach of each arm and arm is half its thickness,
// so arm must stay below half for the outline to be a cross.
std::vector<Vec2> Cross(float half, float arm) {
  return {{-arm, -half}, {arm, -half}, {arm, -arm}, {half, -arm}, {half, arm},  {arm, arm},
          {arm, half},   {-arm, half}, {-arm, arm}, {-half, arm}, {-half, -arm}, {-arm, -arm}};
}

// Picks star, cross, triangle or square in turn. Each stays within 0.19 of the centre and so fits
// on the screw head of radius 0.25.
std::vector<Vec2> ScrewMark(int kind) {
  switch (kind % 4) {
    case 0: return Star(5, 0.17f, 0.08f);
    case 1: return Cross(0.16f, 0.05f);
    case 2: return {{0, 0.16f}, {-0.15f, -0.1f}, {0.15f, -0.1f}};
    default: return {{-0.11f, -0.11f}, {0.11f, -0.11f}, {0.11f, 0.11f}, {-0.11f, 0.11f}};
  }
}

// A plate with a notch cut out of one corner: concave, so it is ear-clipped.
std::vector<Vec2> NotchedPlate(Vec2 size) {
  // For a 3.4 x 2.3 plate the half size is (1.7, 1.15), and the cut takes the top right corner
  // from (0.51, 0.23) outwards.
  const Vec2 h = size * 0.5f;
  return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y * 0.2f}, {h.x * 0.3f, h.y * 0.2f}, {h.x * 0.3f, h.y}, {-h.x, h.y}};
}

struct Scene {
  // Filled in the order BuildBoard's loop reaches them: screw 21, which belongs to plate 5, and
  // then plate 7. BoardScene picks them by index, so changing that order changes what moves.
  std::vector<Transform*> movers;
};

// Registers the sorting layers before any shape names them, then builds boxes, holding row, plates
// with screws, and the interface. BoardScene checks the number of shapes, so adding or removing
// one here means changing its sum too.
Scene BuildBoard(Engine& engine) {
  RenderSystem& render = RenderSystem::Of(engine);
  for (int i = 1; i <= 6; ++i) render.sortingLayers().Add("Layer" + std::to_string(i));
  render.sortingLayers().Add("ScrewOut");
  render.setClearColor({0.80f, 0.85f, 0.91f, 1});
  // Maps world units to pixels with the origin at the screen's centre and y negated, as pixel rows
  // count downwards. At 540 x 960 a unit is 54 pixels, so (1, 1) lands on (324, 426).
  render.setViewProvider([](PixelSize size) {
    const float ppu = static_cast<float>(size.width) / kBoardWidth;
    return Affine2D{ppu, 0, 0, -ppu, size.width / 2.0f, size.height / 2.0f};
  });
  Scene scene;

  constexpr std::array<Color, 9> kScrewColors = {{{0.20f, 0.45f, 0.95f, 1}, {0.15f, 0.80f, 0.90f, 1},
                                                  {0.55f, 0.57f, 0.60f, 1}, {0.25f, 0.75f, 0.30f, 1},
                                                  {0.98f, 0.55f, 0.12f, 1}, {0.97f, 0.50f, 0.75f, 1},
                                                  {0.90f, 0.18f, 0.18f, 1}, {0.55f, 0.30f, 0.85f, 1},
                                                  {0.98f, 0.85f, 0.15f, 1}}};
  const Color shadow{0, 0, 0, 0.2f}, hole{0.22f, 0.20f, 0.25f, 1}, rim{0.15f, 0.15f, 0.18f, 1};

  // Boxes along the top, the holding row under them.
  for (int b = 0; b < 5; ++b) {
    const Vec2 at{-4.0f + 2.0f * static_cast<float>(b), 5.4f};
    // Takes every second colour: 0, 2, 4, 6 and 8, so the five boxes all differ.
    const Color body = kScrewColors[static_cast<std::size_t>(b * 2) % kScrewColors.size()];
    AddShape(engine, nullptr, at, RoundedRectShape{{1.8f, 1.1f}, 0.18f}, body, "Default", 0);
    AddShape(engine, nullptr, at + Vec2{0, 0.62f}, RoundedRectShape{{1.9f, 0.3f}, 0.12f}, {body.r * 0.8f, body.g * 0.8f, body.b * 0.8f, 1},
             "Default", 1);
    // Three slots, which with the body and the lid make five shapes per box.
    for (int s = 0; s < 3; ++s)
      AddShape(engine, nullptr, at + Vec2{-0.55f + 0.55f * static_cast<float>(s), -0.05f}, CircleShape{0.22f}, hole, "Default", 1);
  }
  AddShape(engine, nullptr, {0, 3.7f}, RoundedRectShape{{9.2f, 1.0f}, 0.4f}, {0.35f, 0.38f, 0.45f, 1}, "Default", 0);
  for (int s = 0; s < 5; ++s)
    AddShape(engine, nullptr, {-3.6f + 1.8f * static_cast<float>(s), 3.7f}, CircleShape{0.3f}, hole, "Default", 1);

  // Plates in a loose grid, each on its layer, with a screw over each hole.
  for (int p = 0; p < 15; ++p) {
    const std::string layer = "Layer" + std::to_string(1 + p % 6);
    // Three columns and five rows. The spacing of 3.1 by 1.8 is less than the plate's 3.4 by 2.3,
    // so neighbours overlap and blending and sorting get real work.
    const Vec2 centre{-3.1f + 3.1f * static_cast<float>(p % 3), 1.6f - 1.8f * static_cast<float>(p / 3)};
    GameObject* plate = engine.CreateObject("plate");
    plate->transform().setPosition({centre.x, centre.y, 0});
    // Spreads the angles from -25 to 24 degrees: plate 0 gets -25, plate 1 gets 12 and plate 2
    // gets -1.
    plate->transform().setRotationZ(static_cast<float>((p * 37) % 50) - 25.0f);
    if (p == 7) scene.movers.push_back(&plate->transform());
    const Vec2 size{3.4f, 2.3f};
    // Every fourth plate is translucent, so what lies under it shows through.
    const Color colour{0.55f + 0.03f * static_cast<float>(p % 5), 0.70f, 0.85f - 0.04f * static_cast<float>(p % 4), p % 4 == 0 ? 0.85f : 1.0f};
    // Plates 2, 7 and 12 are the concave ones; the others are rounded rectangles.
    const Shape outline = p % 5 == 2 ? Shape{PolygonShape{NotchedPlate(size)}} : Shape{RoundedRectShape{size, 0.35f}};
    // The shadow reuses the plate's outline at order 0, under the body at 1 and the holes at 2.
    // Its offset is in the plate's space and turns with it.
    AddShape(engine, &plate->transform(), {-0.035f, -0.065f}, outline, shadow, layer, 0);
    AddShape(engine, &plate->transform(), {}, outline, colour, layer, 1);
    for (int corner = 0; corner < 4; ++corner) {
      // Corners 0 to 3 are top left, top right, bottom left and bottom right, at (±1.25, ±0.7) on
      // the plate.
      const Vec2 at{(corner % 2 ? 1 : -1) * (size.x / 2 - 0.45f), (corner < 2 ? 1 : -1) * (size.y / 2 - 0.45f)};
      AddShape(engine, &plate->transform(), at, CircleShape{0.26f}, hole, layer, 2);
      GameObject* screw = engine.CreateObject("screw");
      // The screw is no child of the plate, so the hole's place is converted to world space. The
      // plate's position and rotation must be set before this.
      const Vec3 world = plate->transform().TransformPoint({at.x, at.y, 0});
      screw->transform().setPosition(world);
      const int index = p * 4 + corner;
      if (index == 21) scene.movers.push_back(&screw->transform());
      // The moving screw gets a layer of its own, apart from the plate it belongs to.
      const std::string screwLayer = index == 21 ? "ScrewOut" : layer;
      // Orders 3 to 5 put rim, head and mark above the plate's own shapes on the same layer. The
      // head is 0.05 smaller in radius, which leaves the rim visible as a ring.
      AddShape(engine, &screw->transform(), {}, CircleShape{0.3f}, rim, screwLayer, 3);
      AddShape(engine, &screw->transform(), {}, CircleShape{0.25f}, kScrewColors[static_cast<std::size_t>(index) % 9], screwLayer, 4);
      AddShape(engine, &screw->transform(), {}, PolygonShape{ScrewMark(index)}, {1, 1, 1, 0.9f}, screwLayer, 5);
    }
  }

  // The interface: level title, coin counter, two buttons with labels.
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // Uses one point as both anchors and pivot, so the rectangle keeps its given size and hangs from
  // that point of its parent. The coin counter, at (1, 1) with (-30, -60), sits 30 in and 60 down
  // from the top right corner.
  auto addRect = [&](Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rect = engine.CreateObject("ui", &parent)->AddComponent<ui::RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setPivot(anchor);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return &rect->gameObject();
  };
  auto addText = [&](GameObject& at, const char* text, float fontSize, Color colour) {
    auto* label = at.AddComponent<ui::Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setColor(colour);
  };
  addText(*addRect(canvas->transform(), {0.5f, 1}, {0, -60}, {700, 110}), "Level 127", 80, {0.18f, 0.22f, 0.32f, 1});
  GameObject* coins = addRect(canvas->transform(), {1, 1}, {-30, -60}, {260, 90});
  auto* coinBack = coins->AddComponent<ui::Image>();
  coinBack->setColor({1, 1, 1, 0.8f});
  coinBack->setCornerRadius(40);
  addText(*addRect(coins->transform(), {0.5f, 0.5f}, {0, 0}, {240, 80}), "1,250", 56, {0.9f, 0.6f, 0.1f, 1});
  for (int b = 0; b < 2; ++b) {
    // The two buttons mirror each other: 40 in from the left or right edge and 50 up from the
    // bottom.
    GameObject* button = addRect(canvas->transform(), {b == 0 ? 0.0f : 1.0f, 0}, {b == 0 ? 40.0f : -40.0f, 50}, {300, 130});
    auto* image = button->AddComponent<ui::Image>();
    image->setColor({0.98f, 0.62f, 0.20f, 1});
    image->setCornerRadius(40);
    addText(*addRect(button->transform(), {0.5f, 0.5f}, {0, 0}, {280, 110}), b == 0 ? "Hammer" : "Add slot", 54, {1, 1, 1, 1});
  }
  return scene;
}

void BoardScene(benchmark::State& state) {
  const PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  auto backend = SdlRenderBackend::Offscreen(size);
  if (!backend) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  Engine engine;
  RenderSystem::Of(engine).setBackend(std::move(backend));
  const Scene scene = BuildBoard(engine);
  // One frame outside the timing takes the first-time work and lets the renderers be counted
  // below.
  engine.Step(1.0 / 60);
  // 15 plates of 6 shapes, 60 screws of 3, 5 boxes of 5 and the holding row's 6 make 301. The
  // interface is not in this sum.
  if (RenderSystem::Of(engine).SortedRenderers().size() != 15 * 6 + 60 * 3 + 5 * 5 + 6) {
    state.SkipWithError("the board is not as full as it should be");
    return;
  }
  float t = 0;
  for (auto _ : state) {
    // Advances by simulated time, not by the clock, so the motion per frame is the same however
    // fast the machine draws.
    t += 1.0f / 60;
    scene.movers[0]->setRotationZ(std::sin(t) * 10);
    // A circle of radius 0.3 around (0.5, 0), gone round in about 2.1 s, or 126 frames.
    scene.movers[1]->setPosition({0.5f + 0.3f * std::sin(3 * t), 0.3f * std::cos(3 * t), 0});
    engine.Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// The two arguments are width and height in pixels, read back through range(0) and range(1).
BENCHMARK(BoardFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BoardScene)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
