#include "game/solver/solver.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "game/solver/board_model.h"
#include "game/solver/play_rules.h"

namespace boltbox::levels {

namespace {

struct Move {
  int screw = 0;
  PlayState next;
  int rank = 0;  // lower first
  bool toBox = false;
};

class Search {
 public:
  // guided: where a tap into the open box exists, try only the best such tap, and among the holding
  // row's taps try first those that free a screw the open box wants, then those whose box comes
  // soonest; remember the furthest position reached. Not a complete search (a door's parity or a
  // shared slot can make another order the only win), but it goes straight down the obvious line
  // on boards far too large to search in full.
  Search(const PlayRules& rules, std::size_t budget, bool guided = false)
      : rules_(rules), budget_(budget), guided_(guided) {}

  // Accepted taps from s that lead to distinct positions, best first; lost ones are counted apart.
  std::vector<Move> Moves(const PlayState& s, int* losing = nullptr) const {
    std::vector<Move> moves;
    const auto& screws = rules_.model().screws();
    const int plateCount = static_cast<int>(rules_.model().plates().size());
    const ScrewMask blockers = guided_ ? Blockers(s) : ScrewMask{};
    for (int i = 0; i < static_cast<int>(screws.size()); ++i) {
      if (!(s.board & Bit(i))) continue;
      const TapResult r = rules_.Tap(s, i);
      if (r.outcome == TapOutcome::lost) {
        if (losing) ++*losing;
        continue;
      }
      if (r.outcome != TapOutcome::played) continue;
      if (std::any_of(moves.begin(), moves.end(), [&](const Move& m) { return m.next == r.next; })) continue;
      int dropped = 0;
      for (int p = 0; p < plateCount; ++p) {
        const ScrewMask hold = rules_.model().plates()[p].holding;
        if ((hold & s.board) && !(hold & r.next.board)) ++dropped;
      }
      int rank = (r.toBox ? 0 : 100) - dropped * 10 + (r.next.box > s.box ? -5 : 0);
      if (guided_ && !r.toBox) rank += (blockers & Bit(i) ? -40 : 0) + BoxesUntil(s, screws[i].color);
      moves.push_back({i, r.next, rank, r.toBox});
    }
    std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.rank < b.rank; });
    return moves;
  }

  // True when a win is reachable; the winning taps are appended in reverse order.
  bool Win(const PlayState& s, std::vector<int>* reversedPath) {
    if (rules_.Won(s)) return true;
    if (dead_.count(s)) return false;
    if (won_.count(s) && !reversedPath) return true;
    if (states_ >= budget_) {
      exhausted_ = true;
      return false;
    }
    ++states_;
    auto moves = Moves(s);
    if (guided_) {
      if (!moves.empty() && moves.front().toBox) moves.resize(1);
      const int score = Progress(s);
      if (score > bestScore_) {
        bestScore_ = score;
        bestPath_ = stack_;
      }
    }
    for (const Move& m : moves) {
      stack_.push_back(m.screw);
      const bool win = Win(m.next, reversedPath);
      stack_.pop_back();
      if (win) {
        if (reversedPath) reversedPath->push_back(m.screw);
        won_.insert(s);
        return true;
      }
      if (exhausted_) return false;
    }
    if (moves.empty()) ++deadEnds_;
    dead_.insert(s);
    return false;
  }

  // A side question with its own budget; the answer is open (nullopt) when the budget runs out.
  std::optional<bool> WinWithin(const PlayState& s, std::size_t budget) {
    const std::size_t saved = budget_;
    budget_ = std::min(saved, states_ + budget);
    const bool win = Win(s, nullptr);
    const bool open = exhausted_;
    budget_ = saved;
    exhausted_ = false;
    if (open) return std::nullopt;
    return win;
  }

  bool exhausted() const { return exhausted_; }
  const std::vector<int>& furthest() const { return bestPath_; }
  std::size_t states() const { return states_; }
  int deadEnds() const { return deadEnds_; }

 private:
  const PlayRules& rules_;
  // Screws on the board that hold a plate over a screw the open box wants.
  ScrewMask Blockers(const PlayState& s) const {
    ScrewMask blockers;
    const BoardModel& model = rules_.model();
    if (s.box >= model.boxes().size()) return blockers;
    const ModelBox& box = model.boxes()[s.box];
    for (int j = 0; j < static_cast<int>(model.screws().size()); ++j) {
      const ModelScrew& screw = model.screws()[j];
      if (!(s.board & Bit(j)) || screw.color != box.color) continue;
      bool wanted = false;
      for (std::size_t slot = 0; slot < box.slots.size(); ++slot)
        wanted = wanted || (box.slots[slot] == screw.shape && !(s.boxFilled >> slot & 1u));
      if (!wanted) continue;
      for (int p : screw.coveringPlates) blockers |= model.plates()[p].holding & s.board;
    }
    return blockers;
  }
  // How many boxes come before one of this colour opens.
  int BoxesUntil(const PlayState& s, ColorScrew color) const {
    const auto& boxes = rules_.model().boxes();
    for (std::size_t b = s.box; b < boxes.size(); ++b)
      if (boxes[b].color == color) return static_cast<int>(b - s.box);
    return static_cast<int>(boxes.size());
  }
  static int Progress(const PlayState& s) {
    int filled = 0;
    for (unsigned bits = s.boxFilled; bits; bits &= bits - 1) ++filled;
    return s.box * 1000 + filled * 30 - s.heldCount * 10;
  }

  std::size_t budget_;
  bool guided_;
  std::vector<int> stack_, bestPath_;
  int bestScore_ = -1'000'000;
  std::size_t states_ = 0;
  int deadEnds_ = 0;
  bool exhausted_ = false;
  std::unordered_set<PlayState, PlayStateHash> dead_, won_;
};

std::optional<bool> WinsWithRow(const BoardModel& model, int capacity, std::size_t budget) {
  const PlayRules rules(model, capacity);
  Search search(rules, budget);
  const bool win = search.Win(rules.Start(), nullptr);
  if (!win && search.exhausted()) return std::nullopt;
  return win;
}

}  // namespace

double SolveMetrics::Difficulty(int holdingActive) const {
  const double trapRate = choices > 0 ? double(traps) / choices : 0;
  const double rowPressure = minHoldingRow > 0 && holdingActive > 0 ? double(minHoldingRow) / holdingActive : 0;
  return 100 * trapRate + 25 * rowPressure + 0.5 * length;
}

Plan PlanFrom(const PlayRules& rules, const PlayState& start, std::size_t stateBudget) {
  Plan plan;
  // The guided line on a quarter of the budget, then the full search on the rest.
  for (const bool guided : {true, false}) {
    Search search(rules, guided ? stateBudget / 4 : stateBudget - plan.states, guided);
    plan.taps.clear();
    const bool win = search.Win(start, &plan.taps);
    plan.states += search.states();
    if (guided) plan.furthest = search.furthest();
    if (win) {
      std::reverse(plan.taps.begin(), plan.taps.end());
      plan.status = SolveStatus::winnable;
      return plan;
    }
    plan.status = search.exhausted() ? SolveStatus::undecided : SolveStatus::unwinnable;
  }
  plan.taps.clear();
  return plan;
}

SolveResult Solve(const LevelDocument& document, const SolveOptions& options) {
  SolveResult result;
  auto built = BoardModel::Build(document);
  if (auto* error = std::get_if<std::string>(&built)) {
    result.error = *error;
    return result;
  }
  const BoardModel& model = std::get<BoardModel>(built);
  const PlayRules rules(model, options.holdingCapacity);
  Search search(rules, options.stateBudget);
  std::vector<int> reversed;
  const PlayState start = rules.Start();
  const bool win = search.Win(start, &reversed);
  result.metrics.states = search.states();
  result.metrics.deadEnds = search.deadEnds();
  if (!win) {
    result.status = search.exhausted() ? SolveStatus::undecided : SolveStatus::unwinnable;
    return result;
  }
  result.status = SolveStatus::winnable;
  std::reverse(reversed.begin(), reversed.end());
  for (int screw : reversed) result.taps.push_back(model.screws()[screw].id);
  result.metrics.length = static_cast<int>(reversed.size());

  // Walk the solution: how many taps each position offers and how many of them throw the win away.
  PlayState s = start;
  int branching = 0;
  for (int screw : reversed) {
    int losing = 0;
    const auto moves = search.Moves(s, &losing);
    branching += static_cast<int>(moves.size()) + losing;
    result.metrics.choices += static_cast<int>(moves.size()) + losing;
    result.metrics.traps += losing;
    if (options.metrics)
      for (const Move& m : moves)
        if (m.screw != screw && search.WinWithin(m.next, options.trapBudget) == false) ++result.metrics.traps;
    s = rules.Tap(s, screw).next;
  }
  result.metrics.meanBranching = reversed.empty() ? 0 : double(branching) / double(reversed.size());
  result.metrics.deadEnds = search.deadEnds();
  result.metrics.states = search.states();

  if (options.metrics) {
    const int active = rules.holdingCapacity();
    result.metrics.minHoldingRow = active;
    for (int c = 1; c < active; ++c) {
      const auto wins = WinsWithRow(model, c, options.rowBudget);
      if (wins.value_or(false)) {
        result.metrics.minHoldingRow = c;
        break;
      }
    }
  }
  return result;
}

}  // namespace boltbox::levels
