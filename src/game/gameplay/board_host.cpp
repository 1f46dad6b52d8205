/*
 * Answers the board's questions about its screen and throws the shards of a broken plate. The
 * latest host to wake is the one reached through the shared pointer, and the shards are left to
 * the physics bodies they are given until a delayed destroy clears them.
 */
#include "game/gameplay/board_host.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

void BoardHost::Awake() { instance = this; }

void BoardHost::OnDestroy() {
  // A newer host may already have taken the pointer; destroying the old one must not clear it.
  if (instance == this) instance = nullptr;
}

bool BoardHost::CheckClickScrew() const {
  // Empty references are skipped, and a popup under an inactive parent does not count as open.
  for (const auto& popup : allPopup)
    if (popup && popup->activeInHierarchy()) return false;
  return true;
}

void BoardHost::SetStatusUiGamePLay(bool) {}

void BoardHost::CreateFxBrokenGlass(engine::Vec3 position, engine::Color color) {
  // Shards fly apart and fall; they carry no collider, so they never catch a tap or hit the board.
  auto& random = engine().random();
  auto* fx = engine().CreateObject("FxBrokenGlass");
  fx->transform().setPosition(position);
  color.a = 1;
  for (int i = 0; i < kBrokenGlassFragments; ++i) {
    auto* shard = engine().CreateObject("Fragment" + std::to_string(i), &fx->transform());
    // Each shard gets a random angle within its own 45 degree sector, so they spread all round:
    // shard 2 flies between 90 and 135 degrees.
    const float angle = (float(i) + random.Value()) * 2 * std::numbers::pi_v<float> / kBrokenGlassFragments;
    const engine::Vec2 direction{std::cos(angle), std::sin(angle)};
    shard->transform().setLocalPosition({direction * 0.2f, 0});
    shard->transform().setLocalRotationZ(random.Range(0.0f, 360.0f));
    const float size = random.Range(0.15f, 0.35f);
    auto* renderer = shard->AddComponent<engine::ShapeRenderer>();
    renderer->setShape(engine::PolygonShape{{{-size, -size * 0.6f}, {size, -size * 0.4f}, {0, size}}});
    renderer->setColor(color);
    renderer->setSortingLayerName("ScrewOut");
    auto* body = shard->AddComponent<engine::Rigidbody2D>();
    // The extra 2 upwards lifts the burst before it falls.
    body->setVelocity(direction * random.Range(2.0f, 4.0f) + engine::Vec2{0, 2});
    body->setAngularVelocity(random.Range(-360.0f, 360.0f));
  }
  // The delay is set on the parent alone; the shards are its children.
  engine().Destroy(fx, kBrokenGlassLifetime);
}

}  // namespace boltbox
