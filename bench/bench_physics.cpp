// One fixed step of a board-sized world through PhysicsWorld2D against the same bodies in a bare
// Box2D world, and the depth queries a tap makes on that board.
//
// The board: 30 notched plates on 8 layers (plates meet only plates of their own layer), 4 screws on
// each (kinematic circles that touch nothing), 20 plates hinged on one screw, 5 falling, 5 fixed,
// and a sensor strip below. Each world lives for an episode of 100 steps (2 s) and is then rebuilt
// outside the timing, so both sides measure the same mix of swinging, falling and sleeping.
#include "platform/engine/engine.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/convex_decomposition.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/reference_box2d_world.h"
#include "platform/physics/rigidbody2d.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

constexpr int kPlates = 30;
constexpr int kHinged = 20;
constexpr int kFalling = 5;
// Plates use layers 1 to 8. Layer 0 is left for the strip, and the screws' layer 10 lies outside
// both.
constexpr int kPlateLayers = 8;
constexpr int kScrewLayer = 10;
constexpr int kEpisodeSteps = 100;
constexpr float kDt = 0.02f;
// In the plate's own frame, clear of the notch and the bite. Spot 0 is the one that carries the
// hinge.
const Vec2 kScrewSpots[4] = {{-0.9f, -0.35f}, {0.9f, 0.35f}, {-0.9f, 0.35f}, {0.9f, -0.35f}};

// A 2.4 × 1.2 plate with a notch from the top and a bite from the bottom: 12 corners, concave.
const std::vector<Vec2> kOutline = {{-1.2f, -0.6f}, {-0.2f, -0.6f}, {-0.2f, -0.3f}, {0.2f, -0.3f},
                                    {0.2f, -0.6f},  {1.2f, -0.6f},  {1.2f, 0.6f},   {0.5f, 0.6f},
                                    {0.5f, 0.1f},   {0.1f, 0.1f},   {0.1f, 0.6f},   {-1.2f, 0.6f}};

// One plate as plain data. Both boards are built from the same list, so their bodies start in the
// same places with the same types.
struct PlateSetup {
  Vec3 position;
  float degrees;
  int layer;
  RigidbodyType2D type;
  bool hinged;
};

// Lays the plates out in 5 columns and 6 rows. Plate 7, for example, gets layer 8, position (0,
// 2.4, -1.6) and 119 % 40 - 20 = 19 degrees, and is dynamic and hinged.
std::vector<PlateSetup> Board() {
  std::vector<PlateSetup> plates;
  for (int i = 0; i < kPlates; ++i) {
    const int layer = 1 + i % kPlateLayers;
    // Plates 0 to 19 hang on a hinge, 20 to 24 fall freely and 25 to 29 are static.
    const RigidbodyType2D type = i < kHinged + kFalling ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static;
    plates.push_back({{-5.2f + 2.6f * float(i % 5), 4.0f - 1.6f * float(i / 5), -0.2f * float(layer)},
                      float((i * 17) % 40 - 20), layer, type, i < kHinged});
  }
  return plates;
}

// Turns the point about the plate's centre before shifting it, so a spot stays on the same part of
// a tilted plate.
Vec2 OnPlate(const PlateSetup& p, Vec2 local) { return Vec2{p.position.x, p.position.y} + engine::Rotate(local, p.degrees); }

// The board made of engine objects and components. world_ refers to the physics world of engine_,
// so engine_ must stay declared first: members are initialised in the order of declaration.
class AdapterBoard {
 public:
  AdapterBoard() : engine_(std::make_unique<engine::Engine>()), world_(engine::PhysicsWorld2D::Of(*engine_)) {
    // Sets every pair of the 16 layers: a layer meets only itself, and the screws' layer not even
    // that.
    for (int a = 0; a < 16; ++a)
      for (int b = 0; b < 16; ++b) world_.layers().SetCollision(a, b, a == b && a != kScrewLayer);
    // Lets the strip, which sets no layer of its own, meet the plates. This has to follow the loop
    // above, which switches pairs such as (0, 3) off.
    for (int layer = 1; layer <= kPlateLayers; ++layer) world_.layers().SetCollision(0, layer, true);

    auto* strip = engine::GameObject::Create("kill area");
    strip->transform().setPosition({0, -12, 0});
    auto* sensor = strip->AddComponent<engine::PolygonCollider2D>();
    sensor->SetOutline(std::vector<Vec2>{{-10, -0.5f}, {10, -0.5f}, {10, 0.5f}, {-10, 0.5f}});
    sensor->setTrigger(true);

    for (const PlateSetup& plateSetup : Board()) {
      auto* plate = engine::GameObject::Create("plate");
      plate->transform().setPosition(plateSetup.position);
      plate->transform().setRotationZ(plateSetup.degrees);
      plate->setLayer(plateSetup.layer);
      auto* body = plate->AddComponent<engine::Rigidbody2D>();
      body->setBodyType(plateSetup.type);
      // An empty result means the outline was accepted. Anything else stops the run, as plates
      // without shapes would make the timing meaningless.
      if (!plate->AddComponent<engine::PolygonCollider2D>()->SetOutline(kOutline).empty())
        throw std::logic_error("bench outline refused");
      for (int s = 0; s < 4; ++s) {
        auto* screw = engine::GameObject::Create("screw");
        // The screw sits between its plate and the next layer: a layer 3 plate is at z -0.6, its
        // screws at -0.75 and layer 4 at -0.8.
        screw->transform().setPosition(Vec3(OnPlate(plateSetup, kScrewSpots[s]), plateSetup.position.z - 0.15f));
        screw->setLayer(kScrewLayer);
        auto* screwBody = screw->AddComponent<engine::Rigidbody2D>();
        screwBody->setBodyType(RigidbodyType2D::Kinematic);
        screw->AddComponent<engine::CircleCollider2D>()->setRadius(0.2f);
        if (s == 0 && plateSetup.hinged) {
          auto* hinge = plate->AddComponent<engine::HingeJoint2D>();
          // Both anchors are given by hand: spot 0 on the plate and the centre of the screw. The
          // screw was placed on that very spot, so the joint starts without a gap to close.
          hinge->setAutoConfigureConnectedAnchor(false);
          hinge->setConnectedBody(screwBody);
          hinge->setAnchor(kScrewSpots[0]);
          hinge->setConnectedAnchor({0, 0});
        }
      }
    }
  }

  // Steps the physics world alone, not a whole engine frame, to match what PlainBoard::Step
  // measures.
  void Step() { world_.FixedStep(kDt); }
  engine::PhysicsWorld2D& world() { return world_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::PhysicsWorld2D& world_;
};

class PlainBoard {
 public:
  PlainBoard() {
    // The outline is split once, and all 30 plates share the convex pieces.
    const engine::ConvexPieces split = engine::DecomposeOutline(kOutline);
    // Bits 1 to 8 set, one per plate layer: 255 << 1 = 510.
    const std::uint16_t plateLayers = static_cast<std::uint16_t>(((1u << kPlateLayers) - 1) << 1);
    const int strip = world_.AddBody(RigidbodyType2D::Static, {0, -12}, 0);
    world_.AddPolygon(strip, std::vector<Vec2>{{-10, -0.5f}, {10, -0.5f}, {10, 0.5f}, {-10, 0.5f}}, 0, plateLayers);
    for (const PlateSetup& plateSetup : Board()) {
      const int plate = world_.AddBody(plateSetup.type, {plateSetup.position.x, plateSetup.position.y}, plateSetup.degrees);
      // Each piece's mask holds its own layer and layer 0, the strip's: layer 3 gives 8 | 1 = 9.
      for (const auto& piece : split.pieces)
        world_.AddPolygon(plate, piece, plateSetup.layer, static_cast<std::uint16_t>(1u << plateSetup.layer | 1u));
      world_.SetMass(plate, 1);
      for (int s = 0; s < 4; ++s) {
        const Vec2 at = OnPlate(plateSetup, kScrewSpots[s]);
        const int screw = world_.AddBody(RigidbodyType2D::Kinematic, at, 0);
        // The mask of 0 keeps the screw from touching anything, like its layer's row in
        // AdapterBoard.
        world_.AddCircle(screw, {0, 0}, 0.2f, kScrewLayer, 0);
        if (s == 0 && plateSetup.hinged) world_.AddHinge(plate, screw, at);
      }
    }
  }

  void Step() { world_.Step(kDt); }

 private:
  engine::ReferenceBox2DWorld world_;
};

// Times one Step per iteration. The first board is built before the loop and later ones while the
// timer is paused, so construction is not counted.
template <class Board>
void StepEpisodes(benchmark::State& state) {
  auto board = std::make_unique<Board>();
  int steps = 0;
  for (auto _ : state) {
    if (steps == kEpisodeSteps) {
      state.PauseTiming();
      // Frees the old board first; the assignment alone would build the new one while the old
      // still lived.
      board.reset();
      board = std::make_unique<Board>();
      steps = 0;
      state.ResumeTiming();
    }
    board->Step();
    ++steps;
  }
}

void BM_FixedStep_Adapter(benchmark::State& state) { StepEpisodes<AdapterBoard>(state); }
void BM_FixedStep_PlainBox2D(benchmark::State& state) { StepEpisodes<PlainBoard>(state); }

// Tap points spread over the board, the same sequence every run.
std::vector<Vec2> TapPoints(int count) {
  std::vector<Vec2> points;
  // A fixed seed and unsigned arithmetic, which wraps at 2^32, give the same points in every run.
  std::uint32_t s = 12345;
  auto next = [&] {
    s = s * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at least 0
    // and below 1.
    return float(s >> 8) / float(1u << 24);
  };
  for (int i = 0; i < count; ++i) points.push_back({-7 + 14 * next(), -5 + 11 * next()});
  return points;
}

void BM_PointAtDepth_1000(benchmark::State& state) {
  AdapterBoard board;
  for (int i = 0; i < 25; ++i) board.Step();  // some plates have swung and fallen
  const std::vector<Vec2> points = TapPoints(1000);
  volatile int hits = 0;
  for (auto _ : state) {
    int found = 0;
    // The ray starts at z -10, in front of the foremost screws at z -1.75.
    for (Vec2 p : points) found += board.world().GetRayIntersection({p.x, p.y, -10}) ? 1 : 0;
    hits = found;
  }
  state.counters["hits"] = hits;
}

void BM_OverlapCircle_1000(benchmark::State& state) {
  AdapterBoard board;
  // The same 25 steps, half a second, as in the ray benchmark, so both query a board at the same
  // moment.
  for (int i = 0; i < 25; ++i) board.Step();
  const std::vector<Vec2> points = TapPoints(1000);
  volatile int hits = 0;
  for (auto _ : state) {
    int found = 0;
    for (Vec2 p : points) found += board.world().OverlapCircle(p, 0.35f) ? 1 : 0;
    hits = found;
  }
  state.counters["hits"] = hits;
}

}  // namespace

BENCHMARK(BM_FixedStep_Adapter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep_PlainBox2D)->Unit(benchmark::kMicrosecond);
// An iteration makes 1,000 queries, so its time in microseconds reads as nanoseconds per query.
BENCHMARK(BM_PointAtDepth_1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapCircle_1000)->Unit(benchmark::kMicrosecond);
