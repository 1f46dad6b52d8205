/*
 * Spawns short drawings as objects of their own and lets them run on their age alone. Spawn fills
 * in kind, size and tint; Update then adds up the time and destroys the object at the end of its
 * lifetime, while Draw derives the whole pattern from the share of the lifetime gone by, so no
 * particle has state of its own.
 */
#include "game/gameplay/board_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/gameplay/level_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/painter.h"

namespace boltbox {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kClickVolume = 0.45f;
constexpr float kQuietClickVolume = 0.25f;
constexpr int kMotes = 6;
constexpr int kSparks = 10;

Color Light(Color c, float t, float alpha) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, alpha}; }
// Fast at first, slow at the end: half the time gives 0.75 of the way.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
Vec2 Direction(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(r), std::sin(r)};
}

BoardEffect* Spawn(engine::Engine& engine, BoardEffect::Kind kind, engine::Vec3 at, float size, ColorScrew color) {
  auto* object = engine.CreateObject(kind == BoardEffect::Kind::Puff ? "ArrivalPuff" : "BoxSparks");
  object->transform().setPosition(at);
  auto* effect = object->AddComponent<BoardEffect>();
  effect->kind = kind;
  effect->size = size;
  effect->tint = DrawColor(color);
  effect->setSortingOrder(BoardEffect::kOrder);
  return effect;
}

}  // namespace

void BoardEffect::Update() {
  age += engine().time().deltaTime;
  if (age >= lifetime()) engine().Destroy(&gameObject());
}

void BoardEffect::Draw(engine::Painter& painter) {
  // The clamp keeps fade, and with it alphas and widths, from going negative once the age passes
  // the lifetime.
  const float t = std::clamp(age / lifetime(), 0.0f, 1.0f);
  const float fade = 1 - t;
  painter.setTransform(painter.transform() * LocalToWorld());
  if (kind == Kind::Puff) {
    painter.FillCircle({}, size / 2 * (1 + 0.6f * EaseOut(t)), Light(tint, 0.75f, 0.35f * fade));
    for (int i = 0; i < kMotes; ++i) {
      // The uneven offsets put the motes at 42, 82, 162, 202, 282 and 322 degrees, so the gaps
      // alternate between 40 and 80.
      const Vec2 d = Direction(30 + 60.0f * float(i) + (i % 2 == 0 ? 12 : -8));
      const float reach = size / 2 * (1.05f + 0.9f * EaseOut(t)) * (i % 2 == 0 ? 1.0f : 0.8f);
      painter.FillCircle(d * reach, size * 0.07f * (1 - 0.5f * t), Light(tint, 0.8f, 0.9f * fade));
    }
    return;
  }
  for (int i = 0; i < kSparks; ++i) {
    const Vec2 d = Direction(90 + 360.0f * float(i) / float(kSparks) + (i % 2 == 0 ? 0 : 14));
    // Sparks start on a flat ellipse around the box: for a width of 2 it reaches 1.1 sideways and
    // 0.55 up and down.
    const Vec2 rim{d.x * (size / 2 + 0.1f), d.y * 0.55f};
    const Vec2 from = rim + d * (0.9f * EaseOut(t) * (i % 3 == 0 ? 1.2f : 1.0f));
    const Vec2 to = from + d * (0.22f * fade + 0.04f);
    painter.StrokeLine(from, to, 0.07f * fade + 0.02f, Light(tint, 0.45f, fade));
    painter.FillCircle(to, 0.05f * fade + 0.015f, Light(tint, 0.85f, fade));
  }
}

BoardEffect* SpawnArrivalPuff(engine::Engine& engine, engine::Vec3 at, ColorScrew color, bool loud) {
  // A scene without a sound controller still gets its puff, silently.
  if (SoundController::instance)
    SoundController::instance->PlaySound(ConstNameSound::screw_in, loud ? kClickVolume : kQuietClickVolume);
  return Spawn(engine, BoardEffect::Kind::Puff, at, 0.6f, color);
}

BoardEffect* SpawnBoxSparks(engine::Engine& engine, engine::Vec3 at, float width, ColorScrew color) {
  return Spawn(engine, BoardEffect::Kind::Sparks, at, width, color);
}

}  // namespace boltbox
