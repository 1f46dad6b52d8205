/*
 * Translates the running board's objects into the model and state that PlayRules works on. The
 * constructor keeps the document data that Read needs, stored by index; Read then matches live
 * objects to model entries by name. Screws are matched first, because the cover, ice, door, chain
 * and rope steps all look them up in live.screws, where null means gone. Plate shapes are rebuilt
 * from the current transforms on each call, so covers follow plates that have moved.
 */
#include "game/solver/live_board.h"

#include <algorithm>

#include "game/board/box_controller.h"
#include "game/board/box_screw.h"
#include "game/board/door_screw.h"
#include "game/board/generic_slot_controller.h"
#include "game/board/ice_screw.h"
#include "game/board/panels.h"
#include "game/board/rope.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/level_controller.h"
#include "game/solver/cover_geometry.h"
#include "platform/engine/game_object.h"
#include "platform/physics/convex_decomposition.h"


namespace boltbox::levels {

namespace {

// The model starts every iced screw at this many layers, as the game does.
constexpr int kIceLayers = 3;

using engine::Vec2;

}  // namespace

// These lists are filled in document order but read with model indices, so both must number
// plates, screws, chains and ropes alike. The model is held by reference and must outlive the
// reader.
LiveBoardReader::LiveBoardReader(const LevelDocument& document, const BoardModel& model) : model_(model) {
  for (const LevelPlate& plate : document.plates) {
    platePieces_.push_back(plate.pieces.empty() ? engine::DecomposeOutline(plate.outline).pieces : plate.pieces);
    plateLayers_.push_back(plate.layer);
  }
  for (const LevelScrew& screw : document.screws) screwLayers_.push_back(screw.layer);
  for (const LevelChain& chain : document.chains) chainExtra_.push_back(model.IndexOf(chain.extraScrew));
  for (const LevelRope& rope : document.ropes)
    ropeEnds_.emplace_back(model.IndexOf(rope.startScrew), model.IndexOf(rope.endScrew));
}

LiveBoard LiveBoardReader::Read(LevelController& level) const {
  // Works on a copy of the model, so the covers set below leave model_ as it was.
  LiveBoard live{model_, {}, 0, std::vector<Screw*>(model_.screws().size(), nullptr)};
  PlayState& s = live.state;
  // Without a board child the result has no screws, an empty state and a holding capacity of 0.
  if (level.transform().childCount() <= LevelController::kBoardChild) return live;
  const engine::GameObject& board = level.transform().GetChild(LevelController::kBoardChild)->gameObject();

  for (Screw* screw : board.GetComponentsInChildren<Screw>()) {
    const int index = model_.IndexOf(screw->gameObject().name());
    // Disabled screws and names the model does not know get no pointer and no board bit, so later
    // steps treat them as having left.
    if (index < 0 || screw->disable) continue;
    live.screws[index] = screw;
    s.board |= Bit(index);
  }

  // Plates where they are now, in world space like the screws' check rings.
  std::vector<std::vector<std::vector<Vec2>>> placed(model_.plates().size());
  // A plate with no live object keeps an empty piece list in placed, and the cover loop skips it,
  // so its depth of 0 is never used.
  std::vector<float> plateDepth(model_.plates().size(), 0);
  for (Panels* plate : board.GetComponentsInChildren<Panels>()) {
    const auto found = std::find_if(model_.plates().begin(), model_.plates().end(),
                                    [&](const ModelPlate& p) { return p.id == plate->gameObject().name(); });
    if (found == model_.plates().end()) continue;
    const auto p = static_cast<std::size_t>(found - model_.plates().begin());
    plateDepth[p] = plate->transform().position().z;
    for (const auto& piece : platePieces_[p]) {
      std::vector<Vec2> world;
      world.reserve(piece.size());
      for (Vec2 v : piece) {
        const engine::Vec3 w = plate->transform().TransformPoint({v.x, v.y, 0});
        world.push_back({w.x, w.y});
      }
      // ConvexContains needs counter-clockwise points. The stored pieces are not normalised in the
      // constructor, so the winding is corrected here after the transform.
      if (engine::SignedDoubleArea(world) < 0) std::reverse(world.begin(), world.end());
      placed[p].push_back(std::move(world));
    }
  }
  for (std::size_t i = 0; i < live.screws.size(); ++i) {
    const Screw* screw = live.screws[i];
    if (!screw) continue;
    std::vector<int> covering;
    const float depth = screw->transform().position().z;
    for (std::size_t p = 0; p < placed.size(); ++p) {
      if (placed[p].empty() || !PlateCovers(plateLayers_[p], plateDepth[p], screwLayers_[i], depth)) continue;
      // One ring point inside one piece is enough to cover the screw; the layer and depth check
      // above has already ruled out plates that cannot cover it.
      const bool covers = std::any_of(screw->posCheckOut.begin(), screw->posCheckOut.end(), [&](const engine::Vec3& r) {
        return std::any_of(placed[p].begin(), placed[p].end(),
                           [&](const auto& piece) { return ConvexContains(piece, {r.x, r.y}); });
      });
      if (covers) covering.push_back(static_cast<int>(p));
    }
    // Also runs with an empty list, so a screw that no plate reaches any more does not keep the
    // covers it had in the level's model.
    live.model.SetCoveringPlates(static_cast<int>(i), std::move(covering));
  }

  for (std::size_t k = 0; k < model_.iceScrews().size(); ++k) {
    const Screw* screw = live.screws[static_cast<std::size_t>(model_.iceScrews()[k])];
    // The clamp keeps the count within the two bits each iced screw has. With countBreak 1, 3 - 1
    // = 2 layers are left; for k = 2 that is stored as 2 << 4 = 32.
    const int left = screw && screw->HasIce() ? std::clamp(kIceLayers - screw->ice->countBreak, 0, kIceLayers) : 0;
    s.iceLeft |= std::uint32_t(left) << (2 * k);
  }
  for (std::size_t k = 0; k < model_.doorScrews().size(); ++k) {
    const Screw* screw = live.screws[static_cast<std::size_t>(model_.doorScrews()[k])];
    if (screw && screw->HasDoor() && screw->door->statusStart == StatusDoor::close)
      s.doorsClosed |= std::uint16_t(1u << k);
  }
  // A chain counts as broken once its extra screw is unknown or off the board.
  for (std::size_t c = 0; c < chainExtra_.size(); ++c)
    if (chainExtra_[c] < 0 || !live.screws[static_cast<std::size_t>(chainExtra_[c])]) s.chainsBroken |= std::uint16_t(1u << c);
  for (std::size_t r = 0; r < ropeEnds_.size(); ++r) {
    const auto [a, b] = ropeEnds_[r];
    const Screw* start = a >= 0 ? live.screws[static_cast<std::size_t>(a)] : nullptr;
    // A rope is in use only while both ends are on the board and the start screw still reports it;
    // otherwise it is marked used, and Tap treats the ends as ordinary screws.
    const bool active = start && b >= 0 && live.screws[static_cast<std::size_t>(b)] && start->HasRope();
    if (!active) s.ropesUsed |= std::uint16_t(1u << r);
  }

  if (const BoxController* boxes = level.boxController.get()) {
    // The upper limit is the queue length itself, not the last index, because box equal to that
    // length is how PlayState records a win.
    s.box = static_cast<std::uint8_t>(std::clamp<int>(boxes->indexBoxSlected, 0, int(model_.boxes().size())));
    if (const BoxScrew* open = boxes->currentBox.get())
      for (std::size_t i = 0; i < open->slotScrews.size() && i < kMaxBoxSlots; ++i)
        if (const SlotScrew* slot = open->slotScrews[i].get(); slot && (slot->filled || slot->deposit))
          s.boxFilled |= std::uint16_t(1u << i);
  }
  if (const GenericSlotController* row = level.genericSlotController.get()) {
    live.holdingCapacity = std::min<int>(static_cast<int>(row->slotScrews.size()), kMaxModelHolding);
    // The order of GetAllScrew does not matter, since AddHeldScrew sorts the row after each
    // insertion.
    for (const Screw* held : row->GetAllScrew()) AddHeldScrew(s, held->colorScrew, held->typeScew);
  }
  return live;
}

}  // namespace boltbox::levels
