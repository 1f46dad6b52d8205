/*
 * Shows a box's place in the queue through scale, light, veil and visibility. DressBoxLook hangs a
 * glow and a veil on the box and adds BoxLook, whose LateUpdate compares the box with the queue's
 * currentBox and boxBonus and drives the rest from that. Opening is a one-way latch: nothing here
 * clears opened_, and it decides which anchors count as off the play area. The light value lit_
 * feeds both the glow and the veil.
 */
#include "game/gameplay/box_look.h"

#include <algorithm>
#include <cmath>

#include "game/board/box_controller.h"
#include "game/board/box_screw.h"
#include "game/gameplay/board_backdrop.h"
#include "game/gameplay/board_effects.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/painter.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

namespace {

constexpr float kAtPoint = 0.01f;
constexpr int kVeilOrder = 4;
// The wall's colour halfway down, where the boxes wait.
constexpr engine::Color kVeilColor = engine::Lerp(backdrop_palette::kWallTop, backdrop_palette::kWallBottom, 0.3f);

// The box's scale this long after it opened: up past full size, then settling on it.
float BounceScale(float t) {
  // With a bounce time of 0.25 the rise lasts 0.1 s: 0.78 at t = 0, about 1.035 at 0.05, the 1.12
  // peak at 0.1, 1.06 at 0.175, and exactly 1 from 0.25 on.
  if (t >= BoxLook::kBounceTime) return 1;
  const float rise = BoxLook::kBounceTime * 0.4f;
  if (t < rise) {
    const float u = t / rise;
    return engine::Lerp(BoxLook::kWaitingScale, BoxLook::kBounceScale, 1 - (1 - u) * (1 - u));
  }
  const float u = (t - rise) / (BoxLook::kBounceTime - rise);
  return engine::Lerp(BoxLook::kBounceScale, 1.0f, u * u * (3 - 2 * u));
}

// Depth is ignored, so a box matches an anchor that lies at another z.
bool Near(engine::Vec3 a, engine::Vec3 b) { return std::abs(a.x - b.x) < kAtPoint && std::abs(a.y - b.y) < kAtPoint; }

}  // namespace

void BoxGlow::Draw(engine::Painter& painter) {
  if (lit <= 0) return;
  painter.setTransform(painter.transform() * LocalToWorld());
  // Soft layers, widest first, each adding to the light nearer the box.
  for (int i = 5; i >= 1; --i) {
    // The corner radius grows by the same amount as the sides, which keeps the layers concentric.
    // The widest reaches 0.325 beyond the box, the narrowest 0.065.
    const engine::Vec2 grow{0.065f * float(i), 0.065f * float(i)};
    painter.FillRoundedRect(-size / 2 - grow, size / 2 + grow, 0.2f + grow.x, {1, 0.96f, 0.78f, 0.085f * lit});
  }
}

void BoxLook::Start() {
  // Seeds the movement test, so the first LateUpdate does not compare the box with the origin.
  lastPosition_ = transform().position();
  transform().setLocalScale({kWaitingScale, kWaitingScale, 1});
}

bool BoxLook::IsOpenNow() const {
  const auto* box = gameObject().GetComponent<BoxScrew>();
  return queue && box && (queue->currentBox.get() == box || queue->boxBonus.get() == box);
}

bool BoxLook::RestsOffThePlayArea(const BoxScrew& box) const {
  if (!queue) return false;
  const engine::Vec3 here = box.transform().position();
  // A box that has not opened yet is off the play area only at the first single anchor, where
  // BuildBoxQueue places every box.
  if (!opened_) return !queue->posSingle.empty() && queue->posSingle.front() && Near(here, queue->posSingle.front()->position());
  const auto& single = queue->posSingle;
  const auto& multiple = queue->posMultiple;
  const bool atExit = (!single.empty() && single.back() && Near(here, single.back()->position())) ||
                      (multiple.size() >= 2 && multiple.back() && Near(here, multiple.back()->position())) ||
                      (multiple.size() >= 2 && multiple[multiple.size() - 2] &&
                       Near(here, multiple[multiple.size() - 2]->position()));
  // The open box may itself stand at one of these end anchors, so being there counts as gone only
  // once the queue no longer holds it as current or bonus.
  return atExit && !IsOpenNow();
}

void BoxLook::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) {
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::Renderer>()) {
      // Only renderers that were on are switched off and remembered. One that was already off, for
      // its own reasons, stays off when the box is shown again.
      if (!renderer->enabled()) continue;
      renderer->setEnabled(false);
      hiddenRenderers_.emplace_back(renderer);
    }
    return;
  }
  for (const auto& renderer : hiddenRenderers_)
    if (renderer) renderer->setEnabled(true);
  hiddenRenderers_.clear();
}

void BoxLook::LateUpdate() {
  const float dt = engine().time().deltaTime;
  const auto* box = gameObject().GetComponent<BoxScrew>();
  if (!opened_ && IsOpenNow()) {
    opened_ = true;
    sinceOpened_ = 0;
  } else if (opened_) {
    sinceOpened_ += dt;
  }
  // Full light takes 0.15 s, so it is reached before the 0.25 s bounce ends.
  lit_ = opened_ ? std::min(1.0f, lit_ + dt / kLightTime) : 0.0f;
  // The extra dt lets in the first frame past the end, which sets the scale to exactly 1. With dt
  // 0.016, a step from 0.240 to 0.256 still passes, and the next, 0.272, does not. From then on
  // the scale is left alone.
  if (opened_ && sinceOpened_ <= kBounceTime + dt) {
    const float s = BounceScale(sinceOpened_);
    transform().setLocalScale({s, s, transform().localScale().z});
  }
  // A box that has opened and left the queue's open places drops to 0.4 of its light at once,
  // without easing.
  if (glow) glow->lit = IsOpenNow() ? lit_ : lit_ * 0.4f;
  if (veil) veil->setColor({kVeilColor.r, kVeilColor.g, kVeilColor.b, kVeilAlpha * (1 - lit_)});

  // The closing squash starts as the lid shuts: sparks.
  const auto* closing = box ? box->animator.get() : nullptr;
  // The animator is built disabled, so its being enabled marks the squash. Comparing with the last
  // frame gives one burst of sparks per closing.
  const bool squashing = closing && closing->enabled();
  if (squashing && !squashing_) SpawnBoxSparks(engine(), transform().position(), width, box->color);
  squashing_ = squashing;

  const engine::Vec3 here = transform().position();
  const bool moving = !Near(here, lastPosition_);
  lastPosition_ = here;
  // A box in motion is always drawn, even while it passes an anchor. It is hidden only after a
  // frame in which it stayed put.
  SetHidden(box && !moving && RestsOffThePlayArea(*box));
}

BoxLook* DressBoxLook(engine::GameObject& box, float width, BoxController& queue) {
  auto* glowObject = engine::GameObject::Create("Glow", &box.transform());
  auto* glow = glowObject->AddComponent<BoxGlow>();
  glow->size = {width, 1.0f};
  glow->setSortingOrder(BoxGlow::kOrder);
  auto* veilObject = engine::GameObject::Create("Veil", &box.transform());
  veilObject->transform().setLocalPosition({0, 0.02f, -0.02f});
  auto* veil = veilObject->AddComponent<engine::ShapeRenderer>();
  veil->setShape(engine::RoundedRectShape{{width + 0.02f, 1.02f}, 0.18f});
  // Above the slot icons, which BuildBox draws at order 1, and below the lid at order 5.
  veil->setSortingOrder(kVeilOrder);
  veil->setColor({kVeilColor.r, kVeilColor.g, kVeilColor.b, BoxLook::kVeilAlpha});
  auto* look = box.AddComponent<BoxLook>();
  look->width = width;
  look->queue = &queue;
  look->glow = glow;
  look->veil = veil;
  return look;
}

}  // namespace boltbox
