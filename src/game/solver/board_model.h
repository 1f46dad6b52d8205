#pragma once
// A level reduced to what the rules need: screws by index with their obstacles, which plates cover
// which screws (the game's ring test at depth, computed once: the ring does not follow later moves), which
// screws hold which plate, and the box queue. Plates lie flat and never move while held; a plate
// with one holding screw left would swing in the game, and the model keeps it covering what it
// covered before (the engine run re-plans when a swing changes that).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/gameplay/level_file.h"

namespace boltbox::levels {

inline constexpr int kMaxModelScrews = 128;
inline constexpr int kMaxModelPlates = 64;
inline constexpr int kMaxObstacles = 16;  // of each kind: ice, doors, chains, ropes
inline constexpr int kMaxBoxSlots = 16;

// A set of screws by index, one bit each.
struct ScrewMask {
  std::uint64_t low = 0, high = 0;

  constexpr ScrewMask() = default;
  constexpr ScrewMask(std::uint64_t lowBits, std::uint64_t highBits = 0) : low(lowBits), high(highBits) {}
  constexpr explicit operator bool() const { return (low | high) != 0; }
  constexpr ScrewMask operator&(ScrewMask o) const { return {low & o.low, high & o.high}; }
  constexpr ScrewMask operator|(ScrewMask o) const { return {low | o.low, high | o.high}; }
  constexpr ScrewMask operator~() const { return {~low, ~high}; }
  constexpr ScrewMask& operator&=(ScrewMask o) { return *this = *this & o; }
  constexpr ScrewMask& operator|=(ScrewMask o) { return *this = *this | o; }
  constexpr bool operator==(const ScrewMask&) const = default;
};
inline constexpr ScrewMask Bit(int index) {
  return index < 64 ? ScrewMask{std::uint64_t{1} << index, 0} : ScrewMask{0, std::uint64_t{1} << (index - 64)};
}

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
  ScrewMask allScrews() const;

  bool Covered(int screw, ScrewMask board) const;
  // Replaces what covers a screw, for a board whose plates have moved since the level was built.
  void SetCoveringPlates(int screw, std::vector<int> plates) { screws_[screw].coveringPlates = std::move(plates); }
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

// The game reads the nearest collider at each ring point: the screw's own head shields the ring
// from plates behind it, so a plate covers only from a higher layer and in front of the screw.
inline bool PlateCovers(int plateLayer, float plateDepth, int screwLayer, float screwDepth) {
  return plateLayer > screwLayer && plateDepth < screwDepth;
}
// The screw's depth once the level has started.
float ScrewDepth(const LevelDocument& document, const LevelScrew& screw);

// The plates (by index) that cover at least one ring point of the screw.
std::vector<int> CoveringPlates(const LevelDocument& document, const LevelScrew& screw);

}  // namespace boltbox::levels
