/*
 * Turns a parsed level into the index-based board the solver works on. Build checks size limits
 * and copies the screws, asking CoveringPlates, which relies on ScrewDepth, what lies over each
 * one. Plates, chains and ropes follow, their screw ids resolved through IndexOf. From then on
 * Covered needs no geometry, just the stored plate lists and a mask of the screws still on the
 * board.
 */
#include "game/solver/board_model.h"

#include <algorithm>

#include "game/board/panels.h"
#include "game/solver/cover_geometry.h"

namespace boltbox::levels {

// Smaller z is further in front. Without the lift, a plate between the authored and the lifted
// depth would count as covering the screw.
float ScrewDepth(const LevelDocument& document, const LevelScrew& screw) {
  // A holding screw authored at its plate's depth is lifted in front of it when the level starts.
  for (const LevelPlate& plate : document.plates)
    if (plate.position.z == screw.position.z &&
        std::find(plate.holdingScrews.begin(), plate.holdingScrews.end(), screw.id) != plate.holdingScrews.end())
      return screw.position.z - Panels::kScrewDepthOffset;
  return screw.position.z;
}

std::vector<int> CoveringPlates(const LevelDocument& document, const LevelScrew& screw) {
  std::vector<int> covering;
  const auto ring = CheckRing({screw.position.x, screw.position.y}, RingRadius(screw));
  const float depth = ScrewDepth(document, screw);
  for (std::size_t p = 0; p < document.plates.size(); ++p) {
    const LevelPlate& plate = document.plates[p];
    // Both tests are strict: a plate on layer 3 at z 1 can cover a layer 2 screw at depth 1.5, but
    // not one at depth 1.
    if (!PlateCovers(plate.layer, plate.position.z, screw.layer, depth)) continue;
    const PlacedPlate placed = PlacePlate(plate);
    for (const auto& point : ring)
      if (placed.Contains(point)) {
        // One ring point is enough, and stopping here lists each plate once.
        covering.push_back(static_cast<int>(p));
        break;
      }
  }
  return covering;
}

std::variant<BoardModel, std::string> BoardModel::Build(const LevelDocument& d) {
  // ScrewMask has two 64-bit words, so a screw index must stay below 128.
  if (d.screws.size() > kMaxModelScrews)
    return "the solver handles at most " + std::to_string(kMaxModelScrews) + " screws, this level has " +
           std::to_string(d.screws.size());
  if (d.plates.size() > kMaxModelPlates) return "the solver handles at most 64 plates";
  if (d.chains.size() > kMaxObstacles || d.ropes.size() > kMaxObstacles)
    return "the solver handles at most 16 chains and 16 ropes";

  BoardModel m;
  for (const LevelScrew& s : d.screws) {
    ModelScrew ms;
    ms.id = s.id;
    ms.color = s.colorScrew;
    ms.shape = s.typeScew;
    if (s.attributeScrew == AttributeScrew::ice) {
      // The size before the push is the new entry's position: the third iced screw gets iceIndex
      // 2.
      ms.iceIndex = static_cast<int>(m.ice_.size());
      m.ice_.push_back(static_cast<int>(m.screws_.size()));
    } else if (s.attributeScrew == AttributeScrew::door) {
      ms.doorIndex = static_cast<int>(m.doors_.size());
      if (s.statusDoor == StatusDoor::close) m.doorsClosedAtStart_ |= std::uint16_t(1u << ms.doorIndex);
      m.doors_.push_back(static_cast<int>(m.screws_.size()));
    }
    ms.coveringPlates = CoveringPlates(d, s);
    m.screws_.push_back(std::move(ms));
  }
  if (m.ice_.size() > kMaxObstacles || m.doors_.size() > kMaxObstacles)
    return "the solver handles at most 16 iced and 16 door screws";

  // Plates, chains and ropes come after the screws because IndexOf searches screws_.
  for (const LevelPlate& p : d.plates) {
    ModelPlate mp;
    mp.id = p.id;
    for (const auto& id : p.holdingScrews) mp.holding |= Bit(m.IndexOf(id));
    m.plates_.push_back(std::move(mp));
  }
  for (std::size_t c = 0; c < d.chains.size(); ++c) {
    m.screws_[m.IndexOf(d.chains[c].extraScrew)].extraOfChain = static_cast<int>(c);
    // Several chains may lock one screw, one bit each: chains 0 and 2 give binary 101.
    m.screws_[m.IndexOf(d.chains[c].mainScrew)].lockingChains |= std::uint16_t(1u << c);
  }
  m.chainCount_ = static_cast<int>(d.chains.size());
  for (std::size_t r = 0; r < d.ropes.size(); ++r) {
    const int a = m.IndexOf(d.ropes[r].startScrew), b = m.IndexOf(d.ropes[r].endScrew);
    m.screws_[a].rope = m.screws_[b].rope = static_cast<int>(r);
    m.screws_[a].ropePartner = b;
    m.screws_[b].ropePartner = a;
  }
  m.ropeCount_ = static_cast<int>(d.ropes.size());
  for (const LevelBox& b : d.boxQueue.boxes) {
    if (b.slots.size() > kMaxBoxSlots) return "the solver handles at most 16 slots per box";
    m.boxes_.push_back({b.colorScrew, b.slots});
  }
  if (m.boxes_.size() > 255) return "the solver handles at most 255 boxes";
  m.holdingActive_ = d.holdingRow.activeCount;
  return m;
}

// With 70 screws, low is full and high has its lowest six bits set.
ScrewMask BoardModel::allScrews() const {
  ScrewMask all;
  for (std::size_t i = 0; i < screws_.size(); ++i) all |= Bit(static_cast<int>(i));
  return all;
}

// A listed plate stops covering once none of its holding screws is in board; one without holding
// screws never covers.
bool BoardModel::Covered(int screw, ScrewMask board) const {
  for (int p : screws_[screw].coveringPlates)
    if (plates_[p].holding & board) return true;
  return false;
}

// Returns the first match, or -1 when no screw has this id.
int BoardModel::IndexOf(std::string_view id) const {
  for (std::size_t i = 0; i < screws_.size(); ++i)
    if (screws_[i].id == id) return static_cast<int>(i);
  return -1;
}

}  // namespace boltbox::levels
