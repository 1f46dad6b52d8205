#pragma once
// The game's tap rules over a BoardModel, one settled tap at a time: the player waits until every
// screw has arrived and every box change has finished before tapping again, which is how the
// built-in player plays. A tap is refused (no effect) when the screw is covered, locked or has no
// slot; a roped screw whose partner is covered springs back (no change either).
#include <array>
#include <cstdint>
#include <functional>

#include "game/solver/board_model.h"

namespace boltbox::levels {

inline constexpr int kMaxModelHolding = 12;

struct PlayState {
  ScrewMask board = 0;               // screws still on the board
  std::uint32_t iceLeft = 0;         // two bits per iced screw: layers left
  std::uint16_t doorsClosed = 0;     // bit per door screw
  std::uint16_t chainsBroken = 0;    // bit per chain
  std::uint16_t ropesUsed = 0;       // bit per rope
  std::uint16_t boxFilled = 0;       // slots of the open box that hold a screw
  std::uint8_t box = 0;              // queue index of the open box; the queue length once won
  std::uint8_t heldCount = 0;
  std::array<std::uint8_t, kMaxModelHolding> held{};  // colour × 4 + shape, sorted: the row's order never matters

  bool operator==(const PlayState&) const = default;
};

// Puts a screw of this colour and shape in the holding row of the state; false when the row's fixed
// size is reached.
bool AddHeldScrew(PlayState& s, ColorScrew color, TypeScew shape);

struct PlayStateHash {
  std::size_t operator()(const PlayState& s) const;
};

enum class TapOutcome {
  refused,      // covered, locked, no slot, or not on the board
  springBack,   // roped screw whose partner is covered: nothing changes
  unmodelled,   // the rope partner finds no slot; the game then leaves it with a readiness the model does not track
  played,
  lost,         // holding row full, or every screw left locked by ice or closed doors
};

struct TapResult {
  TapOutcome outcome = TapOutcome::refused;
  PlayState next;
  bool toBox = false;  // the tapped screw went straight into the open box
};

class PlayRules {
 public:
  // holdingCapacity: the active holding slots (the document's when negative).
  PlayRules(const BoardModel& model, int holdingCapacity = -1);

  const BoardModel& model() const { return model_; }
  int holdingCapacity() const { return capacity_; }
  PlayState Start() const;
  bool Won(const PlayState& s) const { return s.box >= model_.boxes().size(); }
  bool Ready(const PlayState& s, int screw) const;
  TapResult Tap(const PlayState& s, int screw) const;

 private:
  int BoxSlotFor(const PlayState& s, int screw) const;
  void BreakChainOf(PlayState& s, int screw) const;
  void UpdateObstacles(PlayState& s, int tapped) const;
  void AddHeld(PlayState& s, int screw) const;
  bool BoxFull(const PlayState& s) const;
  void OpenNextBoxes(PlayState& s) const;
  bool LockedOut(const PlayState& s) const;

  const BoardModel& model_;
  int capacity_;
};

}  // namespace boltbox::levels
