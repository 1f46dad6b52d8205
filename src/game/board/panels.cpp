/*
 * Turns the number of screws still holding a plate into its physics state. Start moves the screws
 * off the plate, fills screwsIn and screwsOut and calls SetState with the count; RemoveScrew
 * shortens screwsIn and calls it again, with the first remaining screw as the pivot. SetState
 * chooses between fixed, swinging on the hinge and falling. FixedUpdate speeds up a released plate
 * that creeps along flat, and ActionBroken starts a timed sequence that ends with the plate
 * destroyed.
 */
#include "game/board/panels.h"

#include <algorithm>
#include <cmath>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/board_trace.h"
#include "game/board/screw.h"
#include "game/gameplay/board_host.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderer.h"

namespace boltbox {

namespace {

constexpr std::size_t kSpriteChild = 0;
constexpr std::size_t kScrewsInChild = 2;
constexpr std::size_t kScrewsOutChild = 3;
// Authored rotations are read back through float conversions; this only absorbs that noise.
constexpr float kAuthoredAngleTolerance = 1e-4f;
constexpr float kCenterOfMassShift = 0.1f;
constexpr float kGlassBreakVolume = 0.85f;
constexpr float kBeforeEffect = 0.15f;
constexpr float kBeforeSound = 0.05f;
constexpr float kBeforeDestroy = 0.15f;

std::vector<Screw*> ScrewsUnder(const engine::Transform& plate, std::size_t child) {
  if (plate.childCount() <= child) return {};
  // The screws are gathered into a list before Start moves them, so reparenting does not disturb
  // its loops.
  return plate.GetChild(child)->gameObject().GetComponentsInChildren<Screw>();
}

// Moves the screw next to the plate, upright and unscaled, so it no longer follows the plate.
void LiftToBoard(Screw& screw, engine::Transform* board) {
  engine::Transform& t = screw.transform();
  t.SetParent(board);
  t.setLocalRotationZ(0);
  const engine::Vec3 scale = t.localScale();
  t.setLocalScale({1, 1, scale.z});
}

bool Near(float value, float target, float tolerance) { return std::abs(value - target) <= tolerance; }

}  // namespace

void Panels::Start() {
  engine::Transform* board = transform().parent();
  const float plateZ = transform().position().z;

  for (Screw* screw : ScrewsUnder(transform(), kScrewsInChild)) {
    screw->SetData(this);
    LiftToBoard(*screw, board);
    engine::Vec3 p = screw->transform().position();
    // A screw authored at another depth keeps it. One level with the plate is shifted, so a plate
    // at z 1 gets its screw at 0.85.
    if (p.z == plateZ) {
      p.z = plateZ - kScrewDepthOffset;
      screw->transform().setPosition(p);
    }
    screwsIn.emplace_back(screw);
  }
  for (Screw* screw : ScrewsUnder(transform(), kScrewsOutChild)) {
    LiftToBoard(*screw, board);
    screwsOut.emplace_back(screw);
  }

  rigid2D = gameObject().GetComponent<engine::Rigidbody2D>();
  hingleJoint2D = gameObject().GetComponent<engine::HingeJoint2D>();
  if (rigid2D) {
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>())
      collider->setSharedMaterial(rigid2D->sharedMaterial());
    // A plate standing upright tips over its hinge screw instead of balancing on it.
    const float rotation = transform().localRotationZ();
    // At 90 degrees the plate's local y axis points left in its parent, at -90 it points right,
    // hence the opposite signs. Either way the centre of mass moves outwards: for a plate at
    // positive x turned by 90, -0.1 on local y is 0.1 to the right. An x of 0 counts as left.
    const bool right = transform().localPosition().x > 0;
    if (Near(rotation, 90, kAuthoredAngleTolerance))
      rigid2D->setCenterOfMass({0, right ? -kCenterOfMassShift : kCenterOfMassShift});
    else if (Near(rotation, -90, kAuthoredAngleTolerance))
      rigid2D->setCenterOfMass({0, right ? kCenterOfMassShift : -kCenterOfMassShift});
    rigid2D->setBodyType(engine::RigidbodyType2D::Static);
    rigid2D->setGravityScale(1);
  }

  engine::Rigidbody2D* firstBody = screwsIn.empty() ? nullptr : screwsIn.front()->rb.get();
  SetState(static_cast<int>(screwsIn.size()), firstBody);

  if (transform().childCount() > kSpriteChild)
    if (const auto* sprite = transform().GetChild(kSpriteChild)->gameObject().GetComponent<engine::Renderer>()) {
      color = sprite->color();
      color.a = 1;
    }
}

void Panels::SetState(int holdingScrews, engine::Rigidbody2D* firstScrewBody) {
  if (!rigid2D) return;
  if (holdingScrews <= 0) {
    rigid2D->setBodyType(engine::RigidbodyType2D::Dynamic);
    if (hingleJoint2D) hingleJoint2D->setEnabled(false);
    if (!fallTraced_) {
      fallTraced_ = true;
      BoardTrace::Emit(engine(), "plate_fall", {{"plate", gameObject().name()}});
    }
    return;
  }
  if (holdingScrews == 1) {
    // FixedUpdate does nothing until this is set.
    isActiveRB = true;
    rigid2D->setBodyType(engine::RigidbodyType2D::Dynamic);
    rigid2D->WakeUp();
    if (hingleJoint2D) {
      // Switched off first, or the physics engine would work out the connected anchor itself. The
      // hinge then joins the screw's position in plate space to the origin of the screw's body.
      hingleJoint2D->setAutoConfigureConnectedAnchor(false);
      hingleJoint2D->setConnectedBody(firstScrewBody);
      if (firstScrewBody)
        hingleJoint2D->setAnchor(transform().InverseTransformPoint(firstScrewBody->transform().position()).xy());
      hingleJoint2D->setConnectedAnchor({0, 0});
      hingleJoint2D->setEnabled(true);
    }
    return;
  }
  rigid2D->setBodyType(engine::RigidbodyType2D::Static);
  if (hingleJoint2D) hingleJoint2D->setEnabled(false);
}

void Panels::RemoveScrew(Screw& screw) {
  const auto it = std::find_if(screwsIn.begin(), screwsIn.end(), [&](const auto& s) { return s.get() == &screw; });
  if (it == screwsIn.end()) return;
  screwsIn.erase(it);
  // Dead references go as well, so the count and the pivot come from live screws. Going from three
  // to two leaves the plate fixed; going from two to one lets it swing.
  std::erase_if(screwsIn, [](const auto& s) { return !s; });
  engine::Rigidbody2D* firstBody = screwsIn.empty() ? nullptr : screwsIn.front()->rb.get();
  SetState(static_cast<int>(screwsIn.size()), firstBody);
}

void Panels::FixedUpdate() {
  if (!isActiveRB || !rigid2D) return;
  const float rotation = std::abs(transform().localRotationZ());
  const bool flat = Near(rotation, 0, kFlatTolerance) || Near(rotation, 180, kFlatTolerance) ||
                    Near(rotation, 360, kFlatTolerance);
  if (!screwsIn.empty() || !flat) {
    timeCount = 0;
    return;
  }
  const engine::Vec2 v = rigid2D->velocity();
  const float speed = v.Length();
  // Keeps timeCount as it stands, and also keeps the division by speed below away from zero.
  if (speed <= kAntiStallMinSpeed) return;
  const float step = engine().time().fixedDeltaTime;
  if (timeCount < kAntiStallDelay) {
    timeCount += step;
    return;
  }
  // Once the delay is used up, each step moves the speed towards 1 without changing direction: 0.5
  // with a step of 0.02 becomes 0.51. Speeds of 1 or more are left as they are.
  if (speed < 1) {
    const float t = std::clamp(step, 0.0f, 1.0f);
    rigid2D->setVelocity(v + (v / speed - v) * t);
  }
}

void Panels::ActionBroken(engine::Vec2 impact) { StartRoutine(Broken(impact)); }

// The waits add up to the effect at 0.15 seconds, the sound at 0.2 and the end at 0.35. Destroying
// comes last because the effect still reads the plate's position and colour.
engine::Routine Panels::Broken(engine::Vec2 impact) {
  if (brokenGlass) {
    brokenGlass->SetActive(true);
    brokenGlass->transform().setPosition({impact.x, impact.y, 0});
  }
  co_await engine::WaitForSeconds(kBeforeEffect);
  if (BoardHost::instance) BoardHost::instance->CreateFxBrokenGlass(transform().position(), color);
  co_await engine::WaitForSeconds(kBeforeSound);
  if (SoundController::instance) SoundController::instance->PlaySound(ConstNameSound::glass_break, kGlassBreakVolume);
  co_await engine::WaitForSeconds(kBeforeDestroy);
  engine().Destroy(&gameObject());
}

}  // namespace boltbox
