/*
 * Breaks a screw's ice one part per call to Break; when no unbroken part is left, the screw is
 * marked ready and the ice object is switched off.
 */
#include "game/board/ice_screw.h"

#include <algorithm>

#include "game/board/board_trace.h"
#include "game/board/part_ice.h"
#include "game/board/screw.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace boltbox {

namespace {
constexpr int kLayers = 3;
constexpr float kDrop = 0.03f;  // the ice sits a little low on its screw
}  // namespace

void IceScrew::Start() {
  if (auto* parent = gameObject().parent()) screw = parent->GetComponent<Screw>();
  auto position = transform().position();
  position.y -= kDrop;
  transform().setPosition(position);
}

void IceScrew::Break() {
  if (countBreak >= kLayers || countBreak >= static_cast<int>(partIce.size())) return;
  const int index = countBreak;
  if (PartIce* part = partIce[static_cast<std::size_t>(index)].get()) {
    part->Broken();
    // Detached so that the part does not vanish with the ice object when that is deactivated
    // below.
    part->transform().SetParent(nullptr);
  }
  ++countBreak;
  BoardTrace::Emit(engine(), "ice_break", {{"screw", screw ? screw->gameObject().name() : ""}, {"layer", index}});
  // An empty entry counts as broken, so a gap in partIce cannot keep the screw locked.
  const bool allBroken = std::all_of(partIce.begin(), partIce.end(), [](const auto& p) { return !p || p->isBroken; });
  if (!allBroken) return;
  if (screw) screw->isReady = true;
  gameObject().SetActive(false);
}

void IceScrew::SetSortingLayer(int layer, int order) {
  for (const auto& part : partIce)
    if (part) part->SetSortingLayer(layer, order);
}

}  // namespace boltbox
