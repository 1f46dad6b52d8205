/*
 * Turns a level plan and a random stream into a board, and searches such boards for one worth
 * keeping. GenerateLevel seeds a stream per attempt and asks BuildCandidate for a document, which
 * is written to text, parsed back and solved. BuildCandidate lays plates, derives an order in
 * which their screws can come off, and then uses that order to place colours and obstacles, so the
 * order must exist before either. A step that fails gives up the whole candidate by returning a
 * document without screws, which GenerateLevel skips.
 */
#include "level_generator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/solver/board_model.h"
#include "game/solver/cover_geometry.h"
#include "level_writer.h"
#include "plate_shapes.h"
#include "platform/physics/convex_decomposition.h"

namespace boltbox::levels {

using engine::Vec2;

namespace {

// The SplitMix64 step: unsigned overflow wraps by design, and each operation is reversible, so two
// different inputs never give the same output.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Plate positions and screw centres are rounded before they are tested, so the checks see the same
// numbers that go into the document.
float Round4(float v) { return static_cast<float>(RoundForFile(v)); }
Vec2 Round4(Vec2 v) { return {Round4(v.x), Round4(v.y)}; }

// BuildCandidate draws an index below 8 into this table, so it must keep at least eight entries.
const engine::Color kPlateColors[] = {
    {0.91f, 0.64f, 0.24f, 0.8f}, {0.31f, 0.64f, 0.88f, 0.8f}, {0.55f, 0.80f, 0.38f, 0.8f}, {0.86f, 0.42f, 0.52f, 0.8f},
    {0.62f, 0.50f, 0.86f, 0.8f}, {0.36f, 0.78f, 0.74f, 0.8f}, {0.93f, 0.80f, 0.35f, 0.8f}, {0.78f, 0.56f, 0.40f, 0.8f},
};

// A plate that passed the checks in LayPlates. The plate keeps the shape's own outline, while
// geometry and screws are in board space, ready to compare with later plates.
struct Placed {
  LevelPlate plate;
  PlacedPlate geometry;
  std::vector<Vec2> screws;
};

// How a plate stands to a lower screw: covering it clearly, clear of it, or too close to call.
enum class Relation { covers, clear, unclear };

// Every ring point must pass the margin test before covers can be returned, so one point near an
// edge makes the whole relation unclear, even when others lie well inside.
Relation Relate(const PlacedPlate& plate, Vec2 screw, float ringRadius) {
  bool anyIn = false;
  for (Vec2 p : CheckRing(screw, ringRadius)) {
    if (plate.EdgeDistance(p) < kRingMargin) return Relation::unclear;
    anyIn = anyIn || plate.Contains(p);
  }
  if (anyIn) return Relation::covers;
  // No ring point is inside here, yet a small plate can still sit within the ring over the screw's
  // centre, or have an edge within 0.5 of it. Neither counts as clear.
  if (plate.Contains(screw) || plate.EdgeDistance(screw) < kTapClearance) return Relation::unclear;
  return Relation::clear;
}

// Testing the corners is enough: the board is a rectangle, so edges between corners inside it stay
// inside too. Corners exactly on the border are accepted.
bool InsideBoard(const PlacedPlate& plate) {
  return std::all_of(plate.outline.begin(), plate.outline.end(), [](Vec2 v) {
    return v.x >= kBoardMinX && v.x <= kBoardMaxX && v.y >= kBoardMinY && v.y <= kBoardMaxY;
  });
}

// Zero is listed twice among the square angles to favour unturned plates. Without tilted the first
// draw is skipped, so the flag also changes how much of the random stream is used.
float PickRotation(engine::Random& random, bool tilted) {
  static constexpr float square[] = {0, 0, 90, -90, 180};
  static constexpr float tilts[] = {15, -15, 30, -30, 45, -45, 60, -60};
  if (tilted && random.Value() < 0.4f) return tilts[random.Range(0, 8)];
  return square[random.Range(0, 5)];
}

// Lays the plates bottom up; each new plate is checked against every screw already placed.
std::vector<Placed> LayPlates(const LevelPlan& plan, const std::vector<int>& holdCounts, engine::Random& random) {
  // Both lists grow together: allScrews gathers the screws of all plates in placed, so a new plate
  // is tested against everything beneath it.
  std::vector<Placed> placed;
  std::vector<Vec2> allScrews;
  for (int i = 0; i < plan.plates; ++i) {
    std::vector<Placed> options;
    std::vector<int> coverCounts;
    // Gathers up to 24 valid options in at most 500 tries, so a crowded board ends the search
    // instead of looping forever.
    for (int attempt = 0; attempt < 500 && options.size() < 24; ++attempt) {
      const PlateShape shape = RandomPlateShape(random, plan.concave, static_cast<float>(plan.plates) / 12.0f);
      if (static_cast<int>(shape.screwSpots.size()) < holdCounts[i]) continue;
      LevelPlate plate;
      plate.rotation = PickRotation(random, plan.tilted);
      const float margin = 0.2f;
      // The 0.2 margin only keeps the plate's origin off the border; InsideBoard still decides
      // whether the turned outline fits. The z of 0 is a placeholder until BuildCandidate knows
      // the layer.
      plate.position = {Round4(random.Range(kBoardMinX + margin, kBoardMaxX - margin)),
                        Round4(random.Range(kBoardMinY + margin, kBoardMaxY - margin)), 0};
      plate.outline = shape.outline;
      const PlacedPlate geometry = PlacePlate(plate);
      if (!InsideBoard(geometry)) continue;

      // The holding screws: the first spots of the shape, in a random order of the spots.
      std::vector<int> spots(shape.screwSpots.size());
      std::iota(spots.begin(), spots.end(), 0);
      // A full shuffle of the spot indices, so taking the first holdCounts[i] of them gives a
      // random choice without repeats.
      for (std::size_t k = spots.size(); k > 1; --k) std::swap(spots[k - 1], spots[random.Range(0, static_cast<int>(k))]);
      std::vector<Vec2> screws;
      for (int k = 0; k < holdCounts[i]; ++k) screws.push_back(Round4(PlateToBoard(plate, shape.screwSpots[spots[k]])));
      bool ok = true;
      // Each new screw must be at least kMinScrewSpacing from its plate's other screws and from
      // all earlier ones, whichever plate holds them.
      for (std::size_t a = 0; a < screws.size() && ok; ++a) {
        for (std::size_t b = a + 1; b < screws.size(); ++b)
          ok = ok && std::hypot(screws[a].x - screws[b].x, screws[a].y - screws[b].y) >= kMinScrewSpacing;
        for (Vec2 other : allScrews)
          ok = ok && std::hypot(screws[a].x - other.x, screws[a].y - other.y) >= kMinScrewSpacing;
      }
      if (!ok) continue;
      // One unclear relation rejects the option; otherwise covers counts the lower screws it
      // hides, which is its score in the pick below.
      int covers = 0;
      for (Vec2 other : allScrews) {
        const Relation r = Relate(geometry, other, kRingRadius);
        if (r == Relation::unclear) ok = false;
        covers += r == Relation::covers;
      }
      if (!ok) continue;
      if (plan.tutorial && covers > 0) continue;
      options.push_back({plate, geometry, screws});
      coverCounts.push_back(covers);
    }
    // One plate without any option abandons the board, since leaving it out would break the screw
    // total that the boxes were planned for.
    if (options.empty()) return {};
    std::size_t pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(options.size())));
    if (random.Value() < plan.overlap) {
      // The candidate covering the most, with a cap so one plate does not bury the whole board.
      const int cap = 2 + static_cast<int>(plan.overlap * 3);
      int best = -1;
      for (std::size_t k = 0; k < options.size(); ++k) {
        const int score = std::min(coverCounts[k], cap);
        if (score > best) best = score, pick = k;
      }
    }
    placed.push_back(options[pick]);
    for (Vec2 s : options[pick].screws) allScrews.push_back(s);
  }
  return placed;
}

// Fisher-Yates: the upper bound of Range is exclusive, so k - 1 may be swapped with itself.
// Vectors of zero or one element draw nothing.
template <class T>
void Shuffle(std::vector<T>& v, engine::Random& random) {
  for (std::size_t k = v.size(); k > 1; --k) std::swap(v[k - 1], v[random.Range(0, static_cast<int>(k))]);
}

// An order in which the screws can come off when colours do not matter: always some uncovered screw.
std::vector<int> OpeningOrder(const LevelDocument& d, engine::Random& random) {
  // std::get throws if Build returned its other alternative, so the document must already form a
  // valid board. The model is a reference into built, which has to outlive it.
  auto built = BoardModel::Build(d);
  const BoardModel& model = std::get<BoardModel>(built);
  ScrewMask board = model.allScrews();
  std::vector<int> order;
  // Coverage is asked again each round with only the remaining screws, so taking one off can free
  // others. Picking at random among the free ones gives one of many valid orders.
  while (board) {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(d.screws.size()); ++i)
      if ((board & Bit(i)) && !model.Covered(i, board)) free.push_back(i);
    if (free.empty()) break;  // cannot happen: the topmost plate is never covered
    const int pick = free[random.Range(0, static_cast<int>(free.size()))];
    order.push_back(pick);
    board &= ~Bit(pick);
  }
  return order;
}

// Sorts the screws by opening rank plus noise, then cuts the result into threes, one box each.
// Every colour therefore has exactly as many screws as its boxes have slots, provided the screw
// count is a multiple of three.
void AssignColours(LevelDocument& d, const LevelPlan& plan, const std::vector<int>& opening, engine::Random& random) {
  const int n = static_cast<int>(d.screws.size());
  // With 12 screws and a mixing of 0.4 the noise reaches almost 4.8, so the screw of rank 2 can
  // sort behind the one of rank 6. With a mixing of 0 the opening order is kept exactly.
  std::vector<double> key(n, 0);
  for (int rank = 0; rank < static_cast<int>(opening.size()); ++rank)
    key[opening[rank]] = rank + plan.mixing * n * random.Value();
  std::vector<int> byKey(n);
  std::iota(byKey.begin(), byKey.end(), 0);
  std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return key[a] < key[b]; });

  std::vector<ColorScrew> palette = {ColorScrew::blue,   ColorScrew::cyan, ColorScrew::gray,
                                     ColorScrew::green,  ColorScrew::orange, ColorScrew::pink,
                                     ColorScrew::red,    ColorScrew::violet, ColorScrew::yellow};
  if (plan.tutorial) palette = {ColorScrew::red, ColorScrew::blue};
  else Shuffle(palette, random);
  // PlanLevel allows at most nine colours, the size of the full palette, so this only ever
  // shortens it.
  palette.resize(static_cast<std::size_t>(plan.colors));

  const int boxes = n / 3;
  d.boxQueue.boxes.clear();
  ColorScrew previous = ColorScrew::none;
  for (int b = 0; b < boxes; ++b) {
    ColorScrew c = plan.tutorial ? palette[b % 2] : palette[random.Range(0, plan.colors)];
    // Redraws to avoid two boxes of one colour in a row, but gives up after 8 tries, so a repeat
    // remains possible.
    for (int tries = 0; c == previous && tries < 8; ++tries) c = palette[random.Range(0, plan.colors)];
    previous = c;
    LevelBox box;
    box.colorScrew = c;
    for (int k = 0; k < 3; ++k) {
      LevelScrew& s = d.screws[byKey[b * 3 + k]];
      s.colorScrew = c;
      // The slot copies the screw's shape, so shapes have to be assigned before this runs.
      box.slots.push_back(s.typeScew);
    }
    d.boxQueue.boxes.push_back(box);
  }
}

void AssignShapes(LevelDocument& d, int count, engine::Random& random) {
  std::vector<int> order(d.screws.size());
  std::iota(order.begin(), order.end(), 0);
  // Walking a shuffled list gives each shape to a different screw; a count above the number of
  // screws simply stops at the end.
  Shuffle(order, random);
  static constexpr TypeScew shapes[] = {TypeScew::diamond, TypeScew::star, TypeScew::triangle};
  for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) d.screws[order[k]].typeScew = shapes[random.Range(0, 3)];
}

// Obstacles go on screws that carry none yet, chosen by where they come in the opening order.
void AssignObstacles(LevelDocument& d, const LevelPlan& plan, const std::vector<int>& opening, engine::Random& random) {
  const int n = static_cast<int>(opening.size());
  std::vector<bool> used(d.screws.size(), false);
  // Draws an unused screw with a rank from lowRank up to, but not including, highRank, and marks
  // it used. The range is clamped to the order, and -1 means nothing was left in it.
  auto pickFrom = [&](int lowRank, int highRank) -> int {
    std::vector<int> pool;
    for (int r = std::max(0, lowRank); r < std::min(n, highRank); ++r)
      if (!used[opening[r]]) pool.push_back(opening[r]);
    if (pool.empty()) return -1;
    const int s = pool[random.Range(0, static_cast<int>(pool.size()))];
    used[s] = true;
    return s;
  };
  // Ice skips the first fifth of the opening order: with 15 screws, ranks 0 to 2 never get it.
  for (int k = 0; k < plan.ice; ++k)
    if (int s = pickFrom(n / 5, n); s >= 0) d.screws[s].attributeScrew = AttributeScrew::ice;
  for (int k = 0; k < plan.doors; ++k)
    if (int s = pickFrom(0, n); s >= 0) {
      d.screws[s].attributeScrew = AttributeScrew::door;
      d.screws[s].statusDoor = random.Value() < 0.5f ? StatusDoor::close : StatusDoor::open;
    }
  // The second screw of a chain is drawn from ranks after the first one's, so in the opening order
  // the extra screw comes off before the main one.
  for (int k = 0; k < plan.chains; ++k) {
    const int extra = pickFrom(0, n * 2 / 3);
    if (extra < 0) break;
    const int rank = static_cast<int>(std::find(opening.begin(), opening.end(), extra) - opening.begin());
    const int main = pickFrom(rank + 1, n);
    if (main < 0) break;
    d.chains.push_back({d.screws[extra].id, d.screws[main].id, static_cast<TypeLength>(random.Range(0, 3))});
  }
  for (int k = 0; k < plan.ropes; ++k) {
    const int a = pickFrom(0, n);
    if (a < 0) break;
    const int rank = static_cast<int>(std::find(opening.begin(), opening.end(), a) - opening.begin());
    // Keeps both ends of a rope close in the opening order: with 15 screws and a at rank 10, b
    // comes from ranks 5 to 14. The used mark stops a from being drawn again.
    const int b = pickFrom(rank - n / 3, rank + n / 3);
    if (b < 0) break;
    d.ropes.push_back({d.screws[a].id, d.screws[b].id});
  }
}

}  // namespace

LevelDocument BuildCandidate(const LevelPlan& plan, engine::Random& random) {
  const int screwCount = plan.boxes * 3;
  std::vector<int> holdCounts(static_cast<std::size_t>(plan.plates), 2);
  // PlanLevel keeps the screw total between two and three per plate, so extra lies between 0 and
  // the plate count. Five plates and four boxes make 12 screws: two random plates hold three, the
  // others two.
  int extra = screwCount - 2 * plan.plates;
  std::vector<int> order(holdCounts.size());
  std::iota(order.begin(), order.end(), 0);
  Shuffle(order, random);
  for (int k = 0; k < extra && k < plan.plates; ++k) holdCounts[order[k]] = 3;
  if (plan.tutorial) holdCounts.assign(holdCounts.size(), 3);

  LevelDocument d;
  std::vector<Placed> placed = LayPlates(plan, holdCounts, random);
  if (placed.empty()) return d;
  int screwId = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    LevelPlate plate = placed[i].plate;
    plate.id = std::string(1, 'p').append(std::to_string(i));
    plate.layer = static_cast<int>(i);
    // Layers step towards lower z, so plate 3 lies at -0.75; its screws take the same z below.
    plate.position.z = Round4(-kLayerDepth * static_cast<float>(i));
    plate.color = kPlateColors[random.Range(0, 8)];
    // GenerateLevel parses with piecesRequired set, so the convex pieces must be in the document
    // before it is written.
    plate.pieces = engine::DecomposeOutline(plate.outline).pieces;
    for (auto& piece : plate.pieces)
      for (auto& v : piece) v = Round4(v);
    for (Vec2 p : placed[i].screws) {
      LevelScrew s;
      s.id = std::string(1, 's').append(std::to_string(screwId++));
      s.position = {p.x, p.y, plate.position.z};
      s.layer = plate.layer;
      plate.holdingScrews.push_back(s.id);
      d.screws.push_back(s);
    }
    d.plates.push_back(std::move(plate));
  }
  if (plan.tutorial) {
    // Top plate red, bottom plate blue; the hand points at every screw in turn.
    std::sort(d.plates.begin(), d.plates.end(), [](const LevelPlate& a, const LevelPlate& b) { return a.position.y > b.position.y; });
    // Built after the sort, so the upper plate's screws come first. With the tutorial's mixing of
    // 0, the first box then takes exactly that plate's three screws.
    std::vector<int> opening;
    for (const LevelPlate& p : d.plates)
      for (const auto& id : p.holdingScrews)
        for (int k = 0; k < static_cast<int>(d.screws.size()); ++k)
          if (d.screws[k].id == id) opening.push_back(k);
    // Sorting changed the plates' places, so layer and z are numbered again and copied to the
    // screws each plate holds.
    for (std::size_t i = 0; i < d.plates.size(); ++i) {
      LevelPlate& plate = d.plates[i];
      plate.layer = static_cast<int>(i);
      plate.position.z = Round4(-kLayerDepth * static_cast<float>(i));
      for (auto& s : d.screws)
        if (std::find(plate.holdingScrews.begin(), plate.holdingScrews.end(), s.id) != plate.holdingScrews.end()) {
          s.layer = plate.layer;
          s.position.z = plate.position.z;
        }
    }
    AssignColours(d, plan, opening, random);
    for (int k : opening) d.screwFocus.push_back(d.screws[k].id);
    // Leaves before the ring check at the end, which uses a screw's layer together with indices
    // into placed; the sort above may have broken that match.
    return d;
  }
  const std::vector<int> opening = OpeningOrder(d, random);
  // Shapes come before colours because box slots copy them, and obstacles come before the ring
  // check because a door changes the radius it uses.
  AssignShapes(d, plan.specialScrews, random);
  AssignColours(d, plan, opening, random);
  AssignObstacles(d, plan, opening, random);
  // A door screw's ring is smaller than the one the plates were laid against: check again.
  for (const LevelScrew& s : d.screws)
    for (std::size_t p = 0; p < placed.size(); ++p)
      if (static_cast<int>(p) > s.layer &&
          Relate(placed[p].geometry, {s.position.x, s.position.y}, RingRadius(s)) == Relation::unclear)
        return {};
  return d;
}

std::optional<GeneratedLevel> GenerateLevel(const GenerateOptions& options) {
  std::optional<GeneratedLevel> best;
  int found = 0, attempts = 0;
  const double target = TargetDifficulty(options.level, options.features);
  for (int attempt = 0; attempt < options.maxAttempts && found < options.candidates; ++attempt) {
    ++attempts;
    // The stream depends only on seed, level and attempt, so a level comes out the same whichever
    // thread builds it. Shifting the level by 20 bits keeps the pairs distinct while attempts stay
    // below 2^20.
    engine::Random random(Mix(Mix(options.seed) ^ Mix(static_cast<std::uint64_t>(options.level) << 20 | attempt)));
    const LevelPlan plan = PlanLevel(options.level, options.features, random);
    LevelDocument candidate = BuildCandidate(plan, random);
    if (candidate.screws.empty()) continue;
    std::string text = WriteLevel(candidate);
    // The solver is given the parsed text rather than the candidate, so what is judged is what a
    // reader of the file would get.
    auto parsed = ParseLevel(text, "generated", {.piecesRequired = true});
    if (!parsed.ok()) continue;
    SolveOptions solveOptions;
    solveOptions.stateBudget = options.stateBudget;
    SolveResult solved = Solve(*parsed.document, solveOptions);
    if (solved.status != SolveStatus::winnable) continue;
    ++found;
    const double difficulty = solved.metrics.Difficulty(parsed.document->holdingRow.activeCount);
    // The strict comparison keeps the earlier candidate when two are equally far from the target.
    if (!best || std::abs(difficulty - target) < std::abs(best->difficulty - target)) {
      best = GeneratedLevel{std::move(*parsed.document), std::move(text), std::move(solved), difficulty, 0};
    }
  }
  if (!best) return best;
  if (best->difficulty >= HardThreshold(options.level) && options.level > 5) {
    best->document.levelHard = true;
    // The text was written before the flag was set, so it is written again to keep text and
    // document in step.
    best->text = WriteLevel(best->document);
  }
  best->attempts = attempts;
  return best;
}

}  // namespace boltbox::levels
