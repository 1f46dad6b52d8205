/*
 * Keeps a screw's state and decides whether plates cover it. Awake finds the screw's parts and
 * sets its first readiness; Start places eight world-space check points and schedules the chain
 * lock. CheckOut casts a ray at each point, and breaking ice, switching the door and freeing a
 * rope's partner all depend on its answer. Ropes and chains attach themselves through the setters,
 * and the timed moves begin in SetNewPos.
 */
#include "game/board/screw.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "game/board/chain.h"
#include "game/board/chain_expression.h"
#include "game/board/const_tag.h"
#include "game/board/door_screw.h"
#include "game/board/ice_screw.h"
#include "game/board/panels.h"
#include "game/board/rope.h"
#include "game/state/event_dispatcher.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

namespace {

constexpr std::string_view kIdleAnimation = "bolt_screw_idle2";
constexpr float kDoorRingScale = 0.45f;
constexpr float kRayOriginDepth = -10;

// "Layer12" -> 12; anything that does not end in a number after the five-letter prefix is layer 0.
int ParseSortingLayer(std::string_view name) {
  if (name.size() <= 5) return 0;
  const std::string_view digits = name.substr(5);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must reach the end of the name: "Layer12b" stops at the b and gives 0. The first
  // five characters are skipped without being compared.
  return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
}

// Half the world-space width of the shape's axis-aligned bounds.
float HalfBoundsWidth(const engine::ShapeRenderer& renderer) {
  // A mirrored object has a negative scale, which would otherwise turn the width negative.
  const float scaleX = std::abs(renderer.transform().lossyScale().x);
  const auto halfSpan = [](const std::vector<engine::Vec2>& points) {
    if (points.empty()) return 0.0f;
    float lo = points.front().x, hi = points.front().x;
    for (const auto& p : points) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
    return (hi - lo) / 2;
  };
  const float localHalf = std::visit(
      [&](const auto& shape) -> float {
        using S = std::decay_t<decltype(shape)>;
        // The last branch takes shapes drawn as a stroke, where half the line's width sticks out
        // on each side: points from x = -1 to 1 with width 0.2 give 1.1.
        if constexpr (std::is_same_v<S, engine::CircleShape>)
          return shape.radius;
        else if constexpr (std::is_same_v<S, engine::RoundedRectShape>)
          return shape.size.x / 2;
        else if constexpr (std::is_same_v<S, engine::PolygonShape>)
          return halfSpan(shape.points);
        else
          return halfSpan(shape.points) + shape.width / 2;
      },
      renderer.shape());
  return localHalf * scaleX;
}

}  // namespace

void Screw::Awake() {
  // MoveBack returns the screw to this position.
  posStart = transform().position();
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  circleCollider = gameObject().GetComponent<engine::CircleCollider2D>();
  if (rb && circleCollider) rb->setSharedMaterial(circleCollider->sharedMaterial());
  if (transform().childCount() > 1)
    spriteWidth = transform().GetChild(1)->gameObject().GetComponent<engine::ShapeRenderer>();
  if (transform().childCount() > 0)
    anim = transform().GetChild(0)->gameObject().GetComponent<engine::anim::SkeletonAnimation>();
  if (anim) {
    anim->SetAnimation(0, std::string(kIdleAnimation), true);
    // Remembered because ScrewOut overwrites the animation's layer name, and ScrewIn rebuilds it
    // from this number.
    sortingLayer = ParseSortingLayer(anim->sortingLayerName);
    orderLayer = anim->sortingOrder;
    anim->setTimeScale(kAnimationSpeed);
  }
  // An iced screw starts out not ready. The ice and door are looked up only for the matching
  // attribute, so HasIce and HasDoor stay false on other screws even if such a child exists.
  isReady = attributeScrew != AttributeScrew::ice;
  if (attributeScrew == AttributeScrew::ice) ice = gameObject().GetComponentInChildren<IceScrew>(true);
  if (attributeScrew == AttributeScrew::door) door = gameObject().GetComponentInChildren<DoorScrew>(true);
}

void Screw::Start() {
  RegisterListener(this, EventID::DeActiveRbScrew, &Screw::OnDeActiveRbScrew);
  BuildCheckRing();
  // Holds a layer index, not a bit mask; CheckOut compares it by size.
  layerMask = gameObject().layer();
  const engine::Ref<Screw> self(this);
  // DelayStart passes on countChainConnect, which grows with each CreateChainExpression call. The
  // wait of 0.15 seconds lets chains that attach at the start of the level be counted first.
  Invoke("DelayStart", kChainLockDelay, [self] {
    if (self) self->DelayStart();
  });
}

void Screw::OnDestroy() {
  // The dispatcher may already be gone when the screw is destroyed, so it is checked first.
  if (auto* bus = EventDispatcher::Current())
    bus->RemoveListener(EventID::DeActiveRbScrew, EventCallback::Bind(this, &Screw::OnDeActiveRbScrew));
}

void Screw::DelayStart() {
  if (!chainExpression) return;
  // Overrides the readiness set in Awake: a screw with a chain expression starts locked.
  isReady = false;
  chainExpression->SetData(countChainConnect, this);
}

void Screw::BuildCheckRing() {
  // The door's scale must be applied before the width is measured, since HalfBoundsWidth includes
  // it.
  if (HasDoor() && spriteWidth) spriteWidth->transform().setLocalScale({kDoorRingScale, kDoorRingScale, 0});
  const float r = spriteWidth ? HalfBoundsWidth(*spriteWidth) : 0;
  const engine::Vec3 c = transform().position();
  // Four points lie at distance r along the axes, and four are offset by r/2 on both axes, about
  // 0.71 r from the centre. With r = 0.4 these are offsets such as (0, 0.4) and (0.2, 0.2).
  // Without an outline r is 0 and all eight fall on the centre. The points do not follow the screw
  // if it moves later.
  posCheckOut = {
      {c.x, c.y + r, c.z},         {c.x + r, c.y, c.z},         {c.x - r, c.y, c.z},
      {c.x, c.y - r, c.z},         {c.x - r / 2, c.y + r / 2, c.z}, {c.x + r / 2, c.y + r / 2, c.z},
      {c.x - r / 2, c.y - r / 2, c.z}, {c.x + r / 2, c.y - r / 2, c.z},
  };
}

bool Screw::CheckOut() const {
  // Plates move only in physics steps or when the level is built, so the last step's shapes are
  // the ones on screen.
  const auto& world = engine::PhysicsWorld2D::Of(engine());
  // One covered point is enough to block the screw. Before Start the ring is empty, and the result
  // is true.
  for (const engine::Vec3& p : posCheckOut) {
    const engine::RaycastHit2D hit = world.GetRayIntersection({p.x, p.y, kRayOriginDepth});
    if (!hit) continue;
    const engine::GameObject& object = hit.collider->gameObject();
    // For a screw on layer 8, a plate on layer 9 covers it, while one on layer 8 does not. Hits on
    // objects without the panel tag are ignored.
    if (object.CompareTag(ConstTag::Panel) && object.layer() > layerMask) return false;
  }
  return true;
}

// More than a query: it makes this screw the rope's start and, when the partner is uncovered,
// clears the partner's isReady.
bool Screw::CheckMoveAllScrew() { return HasRope() && ropeConnect->GetStatusMoveConnect(*this); }

// Turns false as soon as the rope begins to send the partner off, although ropeConnect is still
// set.
bool Screw::HasRope() const { return ropeConnect && !ropeConnect->stopActionMoventConnect; }
bool Screw::HasDoor() const { return door.alive(); }
bool Screw::HasIce() const { return ice.alive(); }

void Screw::IceBreak() {
  if (!isReady && HasIce() && CheckOut()) ice->Break();
}

void Screw::ChangeStatusDoor() {
  if (HasDoor() && CheckOut()) door->ChangeStatus();
}

// Chains on the same screw share one expression: three calls raise the count to 3 but build a
// single object. The flag decides, not the pointer, so a later call does not build another.
ChainExpression* Screw::CreateChainExpression() {
  ++countChainConnect;
  if (!createChainExpressionComplete) {
    createChainExpressionComplete = true;
    chainExpression = CreateChainExpressionObject(gameObject());
  }
  return chainExpression.get();
}

void Screw::SetDataRopeConnect(Rope* rope) { ropeConnect = rope; }
void Screw::SetDataChainConncet(Chain* chain) { chainConnect = chain; }
void Screw::SetData(Panels* plate) { panels = plate; }

void Screw::SetStatusActiveCollider(bool active) {
  if (circleCollider) circleCollider->setEnabled(active);
}

// Changes only the animation. The stored sortingLayer keeps its value, so a later ScrewIn goes
// back to that layer.
void Screw::SetLayer(int sortingLayerNumber) {
  if (!anim) return;
  anim->sortingLayerName = "Layer" + std::to_string(sortingLayerNumber);
  anim->sortingOrder = 60;
}

void Screw::OnDeActiveRbScrew(const std::any& payload) {
  // A screw in a slot stays out of reach of taps and plates for good.
  if (disable) return;
  // The payload must hold exactly a bool; with any other type the cast gives null and the event is
  // ignored.
  if (const bool* active = std::any_cast<bool>(&payload)) SetStatusActiveCollider(*active);
}

}  // namespace boltbox
