/*
 * Plays taps on plain PlayState values without changing the state passed in. Tap first checks
 * whether the screw may leave, then works on a copy: it updates doors and ice, removes the screw
 * and any rope partner, lets them arrive in the box or row, opens further boxes and tests for a
 * loss. That order matters, since each step reads what the earlier ones left. Equal positions must
 * have identical bytes in every field, because comparison and hashing cover the whole state.
 */
#include "game/solver/play_rules.h"

#include <algorithm>

namespace boltbox::levels {

namespace {

// Packs both values in one byte: colour 2 with shape 3 gives 2 * 4 + 3 = 11, and 11 / 4 and 11 % 4
// give them back. This holds only while shape values stay below 4.
std::uint8_t HeldCode(ColorScrew color, TypeScew shape) {
  return static_cast<std::uint8_t>(static_cast<int>(color) * 4 + static_cast<int>(shape));
}
ColorScrew HeldColor(std::uint8_t code) { return static_cast<ColorScrew>(code / 4); }
TypeScew HeldShape(std::uint8_t code) { return static_cast<TypeScew>(code % 4); }

int IceLayers(std::uint32_t iceLeft, int index) { return static_cast<int>((iceLeft >> (2 * index)) & 3u); }

}  // namespace

bool AddHeldScrew(PlayState& s, ColorScrew color, TypeScew shape) {
  if (s.heldCount >= kMaxModelHolding) return false;
  s.held[s.heldCount++] = HeldCode(color, shape);
  // Sorting makes rows with the same screws compare equal, whatever order they arrived in.
  std::sort(s.held.begin(), s.held.begin() + s.heldCount);
  return true;
}

// Every field that operator== compares is mixed in. The twelve held bytes go into two words, eight
// in a and four in b.
std::size_t PlayStateHash::operator()(const PlayState& s) const {
  std::uint64_t h = s.board.low * 0x9E3779B97F4A7C15ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0xBF58476D1CE4E5B9ull; h ^= h >> 31; };
  mix(s.board.high);
  mix(s.iceLeft);
  mix((std::uint64_t(s.doorsClosed) << 48) | (std::uint64_t(s.chainsBroken) << 32) |
      (std::uint64_t(s.ropesUsed) << 16) | s.boxFilled);
  mix((std::uint64_t(s.box) << 8) | s.heldCount);
  std::uint64_t a = 0, b = 0;
  for (int i = 0; i < 8; ++i) a = (a << 8) | s.held[i];
  for (int i = 8; i < kMaxModelHolding; ++i) b = (b << 8) | s.held[i];
  mix(a);
  mix(b);
  return static_cast<std::size_t>(h);
}

PlayRules::PlayRules(const BoardModel& model, int holdingCapacity)
    : model_(model), capacity_(std::clamp(holdingCapacity < 0 ? model.holdingActive() : holdingCapacity, 0,
                                          kMaxModelHolding)) {}

PlayState PlayRules::Start() const {
  PlayState s;
  s.board = model_.allScrews();
  // Sets both bits of each iced screw, meaning three layers; two iced screws give binary 1111.
  for (std::size_t i = 0; i < model_.iceScrews().size(); ++i) s.iceLeft |= 3u << (2 * i);
  s.doorsClosed = model_.doorsClosedAtStart();
  OpenNextBoxes(s);  // a queue whose first box has no slots would close at once; keeps Won exact
  return s;
}

// Looks only at ice, door and chains; cover is checked separately by Tap. With locking chains 101
// and broken chains 001, bit 100 remains, so the screw is not ready.
bool PlayRules::Ready(const PlayState& s, int screw) const {
  const ModelScrew& m = model_.screws()[screw];
  if (m.iceIndex >= 0 && IceLayers(s.iceLeft, m.iceIndex) > 0) return false;
  if (m.doorIndex >= 0 && (s.doorsClosed >> m.doorIndex & 1u)) return false;
  return (m.lockingChains & ~s.chainsBroken) == 0;
}

int PlayRules::BoxSlotFor(const PlayState& s, int screw) const {
  if (s.box >= model_.boxes().size()) return -1;
  const ModelBox& box = model_.boxes()[s.box];
  const ModelScrew& m = model_.screws()[screw];
  if (box.color != m.color) return -1;
  for (std::size_t i = 0; i < box.slots.size(); ++i)
    if (box.slots[i] == m.shape && !(s.boxFilled >> i & 1u)) return static_cast<int>(i);
  return -1;
}

void PlayRules::BreakChainOf(PlayState& s, int screw) const {
  const int chain = model_.screws()[screw].extraOfChain;
  if (chain >= 0) s.chainsBroken |= std::uint16_t(1u << chain);
}

void PlayRules::UpdateObstacles(PlayState& s, int tapped) const {
  // Covers are read before the tapped screw leaves, so a plate it drops still shields what it covered.
  const PlayState before = s;
  // An uncovered door flips on every tap, from closed to open and back again, so the number of
  // taps made decides whether it can be tapped.
  for (std::size_t d = 0; d < model_.doorScrews().size(); ++d) {
    const int screw = model_.doorScrews()[d];
    if (screw == tapped || !(before.board & Bit(screw)) || model_.Covered(screw, before.board)) continue;
    s.doorsClosed ^= std::uint16_t(1u << d);
  }
  for (std::size_t i = 0; i < model_.iceScrews().size(); ++i) {
    const int screw = model_.iceScrews()[i];
    const int layers = IceLayers(before.iceLeft, static_cast<int>(i));
    if (layers == 0 || !(before.board & Bit(screw)) || model_.Covered(screw, before.board)) continue;
    // Clears the screw's two bits and writes one layer less: for i = 1, 1111 with 3 layers becomes
    // 1011. The tapped screw needs no exclusion here, as Ready has already required it to have no
    // ice.
    s.iceLeft = (s.iceLeft & ~(3u << (2 * i))) | (std::uint32_t(layers - 1) << (2 * i));
  }
}

void PlayRules::AddHeld(PlayState& s, int screw) const {
  AddHeldScrew(s, model_.screws()[screw].color, model_.screws()[screw].shape);
}

bool PlayRules::BoxFull(const PlayState& s) const {
  const auto n = model_.boxes()[s.box].slots.size();
  // Three slots need the mask 111. A box without slots matches 0 and is full at once. s.box must
  // still be inside the queue.
  return s.boxFilled == (n >= 16 ? 0xFFFFu : (1u << n) - 1);
}

void PlayRules::OpenNextBoxes(PlayState& s) const {
  // Loops because screws pulled from the row may fill the new box too, which then closes in turn.
  while (s.box < model_.boxes().size() && BoxFull(s)) {
    ++s.box;
    s.boxFilled = 0;
    if (s.box >= model_.boxes().size()) return;
    // The new box pulls the waiting screws of its colour, each into a free slot of its shape.
    const ModelBox& box = model_.boxes()[s.box];
    // Compacts the row in place. kept never passes i, so no unread entry is overwritten, and the
    // survivors stay sorted.
    int kept = 0;
    for (int i = 0; i < s.heldCount; ++i) {
      const std::uint8_t code = s.held[i];
      bool placed = false;
      if (HeldColor(code) == box.color)
        for (std::size_t slot = 0; slot < box.slots.size() && !placed; ++slot)
          if (box.slots[slot] == HeldShape(code) && !(s.boxFilled >> slot & 1u)) {
            s.boxFilled |= std::uint16_t(1u << slot);
            placed = true;
          }
      if (!placed) s.held[kept++] = code;
    }
    // Zeroes the freed entries, since comparison and hashing read the whole array, not just
    // heldCount entries.
    for (int i = kept; i < s.heldCount; ++i) s.held[i] = 0;
    s.heldCount = static_cast<std::uint8_t>(kept);
  }
}

bool PlayRules::LockedOut(const PlayState& s) const {
  if (s.board == 0) return false;
  for (int i = 0; i < static_cast<int>(model_.screws().size()); ++i) {
    if (!(s.board & Bit(i))) continue;
    const ModelScrew& m = model_.screws()[i];
    // One ready screw, even a covered one, prevents a lockout, and so does a screw locked by
    // chains alone.
    if (Ready(s, i) || (m.iceIndex < 0 && m.doorIndex < 0)) return false;
  }
  return true;
}

TapResult PlayRules::Tap(const PlayState& s, int screw) const {
  TapResult result;
  if (screw < 0 || screw >= static_cast<int>(model_.screws().size()) || !(s.board & Bit(screw)) || Won(s))
    return result;
  const int boxSlot = BoxSlotFor(s, screw);
  // A full row refuses only screws that have no slot in the open box.
  if (boxSlot < 0 && s.heldCount >= capacity_) return result;
  if (model_.Covered(screw, s.board) || !Ready(s, screw)) return result;

  const ModelScrew& tapped = model_.screws()[screw];
  const bool roped = tapped.rope >= 0 && !(s.ropesUsed >> tapped.rope & 1u);
  const int partner = roped ? tapped.ropePartner : -1;
  if (roped && model_.Covered(partner, s.board)) {
    result.outcome = TapOutcome::springBack;
    result.next = s;
    return result;
  }

  PlayState n = s;
  UpdateObstacles(n, screw);
  // A roped screw that leaves with its partner keeps its own chain; the partner breaks its own.
  if (!roped) BreakChainOf(n, screw);
  n.board &= ~Bit(screw);
  result.toBox = boxSlot >= 0;
  if (boxSlot >= 0) n.boxFilled |= std::uint16_t(1u << boxSlot);

  int partnerSlot = -1;
  if (roped) {
    n.ropesUsed |= std::uint16_t(1u << tapped.rope);
    // Asked after the tapped screw has claimed its slot in n, so the two cannot be given the same
    // one.
    partnerSlot = BoxSlotFor(n, partner);
    // The tapped screw has not been added to the row yet, so it is counted here. With capacity 5
    // and 4 held, it takes the last place and a partner without a box slot has none.
    const int heldAfterTapped = n.heldCount + (boxSlot < 0 ? 1 : 0);
    if (partnerSlot < 0 && heldAfterTapped >= capacity_) {
      result.outcome = TapOutcome::unmodelled;
      return result;
    }
    BreakChainOf(n, partner);
    n.board &= ~Bit(partner);
    if (partnerSlot >= 0) n.boxFilled |= std::uint16_t(1u << partnerSlot);
  }

  // Arrivals, the tapped screw first. A box slot never leaves the box unfilled, so a box that is
  // full now starts closing at the tapped screw's arrival, before the partner lands.
  const bool closing = BoxFull(n);
  if (boxSlot < 0) {
    AddHeld(n, screw);
    // Filling the last slot already loses: with capacity 5 and 4 held, this arrival makes 5.
    if (n.heldCount >= capacity_) {
      result.outcome = TapOutcome::lost;
      result.next = n;
      return result;
    }
  }
  if (roped && partnerSlot < 0) {
    AddHeld(n, partner);
    if (n.heldCount >= capacity_) {
      // During a box change the loss waits when a held screw has the incoming box's colour.
      bool waits = false;
      if (closing && n.box + 1u < model_.boxes().size()) {
        const ColorScrew next = model_.boxes()[n.box + 1].color;
        for (int i = 0; i < n.heldCount; ++i) waits = waits || HeldColor(n.held[i]) == next;
      }
      if (!waits) {
        result.outcome = TapOutcome::lost;
        result.next = n;
        return result;
      }
    }
  }
  // Runs after both arrivals, so a newly opened box can also pull screws this tap has just put in
  // the row.
  OpenNextBoxes(n);
  result.next = n;
  result.outcome = LockedOut(n) ? TapOutcome::lost : TapOutcome::played;
  return result;
}

}  // namespace boltbox::levels
