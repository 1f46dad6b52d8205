/*
 * Ties two screws together and takes the chain apart on request. Start hangs one end piece on each
 * screw. BreakPiece waits out the delay, then Break updates the lock graphic, pushes the ends
 * apart, loosens the links and finally removes the object.
 */
#include "game/board/chain.h"

#include "game/board/board_trace.h"
#include "game/board/chain_expression.h"
#include "game/board/obstacle_sorting.h"
#include "game/board/screw.h"
#include "game/board/screw_attachment.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"

namespace boltbox {

namespace {

void Launch(engine::GameObject* piece, engine::Vec2 force) {
  if (!piece) return;
  if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) {
    // Dynamic comes first, since a body of another type does not respond to forces.
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
    body->AddForce(force);
  }
}

}  // namespace

void Chain::Awake() {
  // Read once from typeLength: an enum value of 2 gives 110 * 2 + 110 = 330 ms, so BreakPiece
  // waits 0.33 s.
  timeDelayBreak = 110 * static_cast<int>(typeLength) + 110;
  startPiece = FindChildNamed(gameObject(), nameStartPiece);
  endPiece = FindChildNamed(gameObject(), nameEndPiece);
}

void Chain::Start() {
  if (mainScrew) chainExpression = mainScrew->CreateChainExpression();
  if (!extraScrew) return;
  // Sorted while the end pieces are still the chain's children, so they draw with the links.
  SortRenderers(gameObject(), extraScrew->SortingLayer(), extraScrew->OrderLayer() - 1);
  AttachToScrew(startPiece.get(), extraScrew.get());
  AttachToScrew(endPiece.get(), mainScrew.get());
  extraScrew->SetDataChainConncet(this);
}

void Chain::BreakPiece() {
  Invoke("break", static_cast<float>(timeDelayBreak) / 1000.0f, [this] { Break(); });
}

void Chain::Break() {
  if (chainExpression) chainExpression->Break();
  // Back under the chain, so that the hinge search and the removal below include both end pieces.
  for (engine::GameObject* piece : {startPiece.get(), endPiece.get()})
    if (piece) piece->transform().SetParent(&transform());
  if (startPiece)
    if (auto* hinge = startPiece->GetComponent<engine::HingeJoint2D>()) hinge->setEnabled(false);
  Launch(startPiece.get(), kStartPush);
  Launch(endPiece.get(), kEndPush);
  BoardTrace::Emit(engine(), "chain_break", {{"screw", extraScrew ? extraScrew->gameObject().name() : ""}});
  Invoke("loosen", kLoosenDelay, [this] {
    for (auto* hinge : gameObject().GetComponentsInChildren<engine::HingeJoint2D>(true)) hinge->setEnabled(false);
  });
  engine().Destroy(&gameObject(), kRemoveDelay);
}

}  // namespace boltbox
