#pragma once
// A level reduced to what the rules need: screws by index with their obstacles, which plates cover
// which screws (the game's ring test, computed once: the ring does not follow later moves), which
// screws hold which plate, and the box queue. Plates lie flat and never move while held; a plate
// with one holding screw left would swing in the game, and the model keeps it covering what it
// covered before (the engine run re-plans when a swing changes that).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/gameplay/level_file.h"

namespace boltbox::levels {

inline constexpr int kMaxModelScrews = 64;
inline constexpr int kMaxModelPlates = 64;
inline constexpr int kMaxObstacles = 16;  // of each kind: ice, doors, chains, ropes
inline constexpr int kMaxBoxSlots = 16;

using ScrewMask = std::uint64_t;
inline constexpr ScrewMask Bit(int index) { return ScrewMask{1} << index; }

struct ModelScrew {
  std::string id;
  ColorScrew color = ColorScrew::blue;
  TypeScew shape = TypeScew::normal;
  int iceIndex = -1;    // into the ice list, or -1
  int doorIndex = -1;   // into the door list, or -1
  int extraOfChain = -1;     // the chain this screw is the free end of
  std::uint16_t lockingChains = 0;  // chains whose locked end is this screw
  int rope = -1;
  int ropePartner = -1;
  std::vector<int> coveringPlates;  // plates of higher layers that hold a ring point
};

struct ModelPlate {
  std::string id;
  ScrewMask holding = 0;  // present while any of these is on the board
};

struct ModelBox {
  ColorScrew color = ColorScrew::blue;
  std::vector<TypeScew> slots;
};

class BoardModel {
 public:
  // An error text when the level is beyond the model's fixed-size state.
  static std::variant<BoardModel, std::string> Build(const LevelDocument& document);

  const std::vector<ModelScrew>& screws() const { return screws_; }
  const std::vector<ModelPlate>& plates() const { return plates_; }
  const std::vector<ModelBox>& boxes() const { return boxes_; }
  const std::vector<int>& iceScrews() const { return ice_; }
  const std::vector<int>& doorScrews() const { return doors_; }
  // Bit i set: door i starts closed.
  std::uint16_t doorsClosedAtStart() const { return doorsClosedAtStart_; }
  int chainCount() const { return chainCount_; }
  int ropeCount() const { return ropeCount_; }
  int holdingActive() const { return holdingActive_; }
  ScrewMask allScrews() const { return screws_.size() == 64 ? ~ScrewMask{0} : Bit(static_cast<int>(screws_.size())) - 1; }

  bool Covered(int screw, ScrewMask board) const;
  int IndexOf(std::string_view screwId) const;

 private:
  std::vector<ModelScrew> screws_;
  std::vector<ModelPlate> plates_;
  std::vector<ModelBox> boxes_;
  std::vector<int> ice_, doors_;
  std::uint16_t doorsClosedAtStart_ = 0;
  int chainCount_ = 0, ropeCount_ = 0;
  int holdingActive_ = 0;
};

// The plates (by index) of higher layers that hold at least one ring point of the screw.
std::vector<int> CoveringPlates(const LevelDocument& document, const LevelScrew& screw);

}  // namespace boltbox::levels
