#pragma once
// A level as plain records, read from the JSON level file (docs/level-format.md) and fully checked:
// whatever the text, parsing either yields a document the loader can build without further checks
// or a list of errors, each naming the file, the element and the problem.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/screw_types.h"
#include "platform/engine/math.h"

namespace boltbox {

struct LevelScrew {
  std::string id;
  engine::Vec3 position;  // board space
  int layer = 0;          // physics layer; defaults to the layer of the plate that lists the screw
  ColorScrew colorScrew = ColorScrew::blue;
  TypeScew typeScew = TypeScew::normal;
  AttributeScrew attributeScrew = AttributeScrew::none;
  StatusDoor statusDoor = StatusDoor::open;  // meaningful for door screws only
};

struct LevelPlate {
  std::string id;
  engine::Vec3 position;  // board space
  float rotation = 0;     // degrees about z
  int layer = 0;          // physics layer: a plate covers screws of lower layers
  engine::Color color;
  std::vector<engine::Vec2> outline;               // plate-local units, as authored
  std::vector<std::vector<engine::Vec2>> pieces;   // convex, counter-clockwise; empty when not stored
  std::vector<std::string> holdingScrews;          // in order: the first is the hinge of a lone screw
  std::vector<std::string> otherScrews;
};

struct LevelBox {
  ColorScrew colorScrew = ColorScrew::blue;
  std::vector<TypeScew> slots;  // one shape per slot, in slot order
};

struct LevelBoxQueue {
  static constexpr float kDefaultTimeMoveBox = 0.275f;
  static constexpr int kDefaultIndexPosSingleCenter = 2;
  static std::vector<engine::Vec2> DefaultPosSingle();
  static std::vector<engine::Vec2> DefaultPosMultiple();

  std::vector<LevelBox> boxes;  // the queue, in order
  std::vector<engine::Vec2> posSingle = DefaultPosSingle();
  std::vector<engine::Vec2> posMultiple = DefaultPosMultiple();
  int indexPosSingleCenter = kDefaultIndexPosSingleCenter;
  float timeMoveBox = kDefaultTimeMoveBox;
};

struct LevelHoldingRow {
  static constexpr int kDefaultActiveCount = 5;
  static std::vector<engine::Vec2> DefaultSlots();

  std::vector<engine::Vec2> slots = DefaultSlots();  // every slot object, row-local, in order
  int activeCount = kDefaultActiveCount;             // the first activeCount slots start active
};

struct LevelChain {
  std::string extraScrew;  // the free end: moving it breaks the chain
  std::string mainScrew;   // the locked end
  TypeLength typeLength = TypeLength::mt_6;
};

struct LevelRope {
  std::string startScrew;
  std::string endScrew;
};

struct LevelDocument {
  bool levelHard = false;
  std::vector<LevelPlate> plates;  // board order
  std::vector<LevelScrew> screws;  // authoring order (the level's ice and door lists follow it)
  LevelBoxQueue boxQueue;
  LevelHoldingRow holdingRow;
  std::vector<LevelChain> chains;
  std::vector<LevelRope> ropes;
  std::vector<std::string> screwFocus;  // the level-1 tutorial's screws, in step order

  const LevelScrew* FindScrew(std::string_view id) const;
  const LevelPlate* FindPlate(std::string_view id) const;
  // Splits every plate outline that has no stored pieces. Returns false when an outline cannot be
  // split (that plate keeps no pieces); never the case for a document that parsed.
  bool FillMissingPieces();
};

struct LevelError {
  std::string file;
  std::string element;  // e.g. "plates[2].holdingScrews[1]"; empty for the file as a whole
  std::string problem;
  std::string ToString() const;  // "file: element: problem"
};

struct LevelParseResult {
  std::optional<LevelDocument> document;  // set exactly when errors is empty
  std::vector<LevelError> errors;
  bool ok() const { return document.has_value(); }
};

struct LevelParseOptions {
  // Shipped levels carry their convex pieces; hand-written fixtures may leave them out.
  bool piecesRequired = false;
};

inline constexpr std::size_t kMaxLevelErrors = 100;

// Size limits: several times the largest shipped level, small enough that a level within them
// loads and plays at full speed. A file beyond one is refused with an error naming the limit.
struct LevelLimits {
  static constexpr std::size_t kFileBytes = 1 << 20;
  static constexpr std::size_t kPlates = 200;
  static constexpr std::size_t kPlatesPerLayer = 64;
  static constexpr std::size_t kScrews = 500;
  static constexpr std::size_t kScrewsPerPlate = 32;
  static constexpr std::size_t kBoxes = 200;
  static constexpr std::size_t kBoxSlots = 8;
  static constexpr std::size_t kHoldingSlots = 16;
  static constexpr std::size_t kPoints = 64;  // outline corners, pieces of a plate, box positions
  static constexpr std::size_t kLinks = 200;  // chains, ropes, tutorial steps
};

LevelParseResult ParseLevel(std::string_view text, std::string_view sourceName, LevelParseOptions options = {});

}  // namespace boltbox
