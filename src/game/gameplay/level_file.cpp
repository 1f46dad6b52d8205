/*
 * Turns the JSON text of a level into a LevelDocument, or into a list of errors that say where
 * each problem sits; the document is handed over only when that list is empty. LevelReader first
 * reads every section, putting a default where a value is bad and keeping an entry for each bad
 * screw, plate, box, chain or rope. It then builds the screw index and runs the cross checks that
 * depend on it. Checker reads the typed values and gathers the errors, and Path supplies their
 * locations. The engine's outline functions judge the plate shapes, both here and when
 * FillMissingPieces computes pieces later.
 */
#include "game/gameplay/level_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/printable.h"
#include "platform/physics/convex_decomposition.h"

namespace boltbox {
namespace {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

// Passed as both the low and the high bound of the version field, so exactly this number is
// accepted.
constexpr int kFormatVersion = 1;
constexpr int kMaxPhysicsLayer = 31;
// Far beyond any board; a larger value is a typo and would upset the physics engine.
constexpr double kMaxCoordinate = 10000;
// Stored pieces may differ from the outline's area by this fraction (the outline is cleaned of
// near-duplicate corners before it is split).
constexpr double kAreaTolerance = 0.01;
constexpr std::size_t kMaxIdLength = 64;
constexpr std::size_t kMaxQuotedLength = 40;

// Where a value sits in the file. Spelt out ("plates[2].outline[0]") only when an error names it, so
// reading a valid level builds no path text. A child refers to its parent: keep the parent alive.
class Path {
 public:
  Path() = default;
  // The result stores the address of this Path and a view of the key, not copies. A chain such as
  // a / "b" / "c" is therefore fine inside one expression, but keeping its result in a variable
  // would leave it pointing at a destroyed middle part. That is why the readers below name each
  // level they keep.
  Path operator/(std::string_view key) const { return Path(this, key, 0); }
  Path operator[](std::size_t index) const { return Path(this, {}, index); }
  std::string str() const {
    if (!parent_) return {};
    // The recursion reaches the root first, so the text grows from left to right: "plates", then
    // "plates[2]", then "plates[2].outline".
    std::string text = parent_->str();
    // An empty key marks an index step, which is joined without a dot.
    if (key_.empty()) return text + "[" + std::to_string(index_) + "]";
    return text.empty() ? std::string(key_) : text + "." + std::string(key_);
  }

 private:
  Path(const Path* parent, std::string_view key, std::size_t index) : parent_(parent), key_(key), index_(index) {}
  const Path* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
};

// Lives as long as the program, so any path may start from it. Its text is empty, and an error
// reported on it concerns the file as a whole.
const Path kDocument;

// Quotes text from the file for an error message, cut short so a huge value stays readable.
std::string Quote(std::string_view text) {
  // The limit counts bytes and leaves out the quotes and dots: 40 bytes are shown whole, 41 are
  // cut to 40 and followed by dots.
  if (text.size() <= kMaxQuotedLength) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kMaxQuotedLength)) + "...\"";
}

template <std::size_t N>
std::string NameList(const std::array<std::string_view, N>& names) {
  std::string list;
  for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

bool IsIdCharacter(char c) {
  // Spelt out as ASCII ranges because std::isalnum depends on the locale and is undefined for
  // negative char values, which bytes of non-ASCII text can be.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ParseHexColor(std::string_view text) {
  // The length test comes first, so text[0] is never read from an empty string.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so a colour written with six digits is opaque.
  std::array<float, 4> channels = {1, 1, 1, 1};
  // Seven characters give c = 0 to 2 and nine give c = 0 to 3, so both digits of a pair are always
  // inside the text.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    const auto high = HexDigit(text[1 + c * 2]);
    const auto low = HexDigit(text[2 + c * 2]);
    if (!high || !low) return std::nullopt;
    // Dividing by 255 maps FF to exactly 1; 80 becomes 128 / 255, about 0.502.
    channels[c] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// Collects errors and reads typed values; every reader reports what it could not read and never throws.
class Checker {
 public:
  explicit Checker(std::string_view file) : file_(file) {}

  // Text from the file inside an error is escaped, so garbage bytes never reach a terminal raw.
  void Error(const Path& element, const std::string& problem) {
    // The list holds at most kMaxLevelErrors entries plus one closing notice, and truncated_ makes
    // sure the notice is added once. Path text is built only for errors that are kept.
    if (errors_.size() < kMaxLevelErrors) {
      const std::string where = element.str();
      errors_.push_back({file_, engine::Printable(where, where.size()), engine::Printable(problem, problem.size())});
    } else if (!truncated_) {
      truncated_ = true;
      errors_.push_back({file_, "", "too many errors; the rest are not listed"});
    }
  }
  std::size_t ErrorCount() const { return errors_.size(); }
  // Empties the checker, so it is called once, when a read is over.
  std::vector<LevelError> TakeErrors() { return std::move(errors_); }

  bool IsObject(const json& v, const Path& path) {
    if (v.is_object()) return true;
    Error(path, std::string("must be an object, not ") + v.type_name());
    return false;
  }
  bool IsArray(const json& v, const Path& path) {
    if (v.is_array()) return true;
    Error(path, std::string("must be an array, not ") + v.type_name());
    return false;
  }
  // An array of at most `most` entries.
  bool IsArray(const json& v, const Path& path, std::size_t most, std::string_view what) {
    // The type is tested first because size() also answers for values that are not arrays, such as
    // objects. Once this returns true, callers can loop over the array without a bound of their
    // own.
    if (!IsArray(v, path)) return false;
    if (v.size() <= most) return true;
    Error(path, "holds " + std::to_string(v.size()) + " " + std::string(what) + "; a level holds at most " +
                    std::to_string(most));
    return false;
  }

  // Catches misspelt field names, which would otherwise silently fall back to defaults.
  void OnlyKeys(const json& object, const Path& path, std::initializer_list<std::string_view> keys) {
    // Goes on after a hit, so every unknown field of the object is reported, not just the first.
    for (const auto& [key, value] : object.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) Error(path / key, "unknown field");
  }

  // Returns a pointer into the parsed tree, which stays valid only while the root lives. A field
  // written as null counts as present and then fails its own type check; null is returned only for
  // an absent field.
  const json* Field(const json& object, const Path& path, std::string_view key, bool required) {
    const auto it = object.find(key);
    if (it != object.end()) return &*it;
    if (required) Error(path / key, "missing");
    return nullptr;
  }

  std::optional<double> Number(const json& v, const Path& path) {
    if (!v.is_number()) {
      Error(path, std::string("must be a number, not ") + v.type_name());
      return std::nullopt;
    }
    const double value = v.get<double>();
    // Has to come before the range test: a comparison with NaN is false, so NaN would slip through
    // there.
    if (!std::isfinite(value)) {
      Error(path, "must be a finite number");
      return std::nullopt;
    }
    // Exactly 10000 in either direction is still accepted. The limit holds for every value read
    // through here, including rotations and times.
    if (std::abs(value) > kMaxCoordinate) {
      Error(path, "is out of range (more than 10000 in size)");
      return std::nullopt;
    }
    return value;
  }

  std::optional<int> Integer(const json& v, const Path& path, int low, int high) {
    // The JSON library keeps 3.0 as a floating-point value, so it is refused here even though it
    // is whole.
    if (!v.is_number_integer()) {
      Error(path, std::string("must be a whole number, not ") + (v.is_number() ? "a fraction" : v.type_name()));
      return std::nullopt;
    }
    // Compared as a double because a direct conversion to int could wrap a huge number into the
    // range: 4294967297 would typically turn into 1. After the test the cast to int always fits.
    const double value = v.get<double>();
    if (value < low || value > high) {
      Error(path, "must be from " + std::to_string(low) + " to " + std::to_string(high));
      return std::nullopt;
    }
    return static_cast<int>(value);
  }

  std::optional<bool> Bool(const json& v, const Path& path) {
    if (v.is_boolean()) return v.get<bool>();
    Error(path, std::string("must be true or false, not ") + v.type_name());
    return std::nullopt;
  }

  const std::string* String(const json& v, const Path& path) {
    // Points at the string inside the parsed tree and copies nothing, so a caller that keeps the
    // text must copy it before the root is gone.
    if (v.is_string()) return &v.get_ref<const std::string&>();
    Error(path, std::string("must be a string, not ") + v.type_name());
    return nullptr;
  }

  std::optional<std::string> Id(const json& v, const Path& path) {
    const std::string* text = String(v, path);
    if (!text) return std::nullopt;
    // all_of is true for an empty range, so emptiness needs its own test. It matters because the
    // reader stores an empty id to mean that a bad one was already reported, and the later checks
    // skip it.
    if (text->empty() || text->size() > kMaxIdLength || !std::all_of(text->begin(), text->end(), IsIdCharacter)) {
      Error(path, "id " + Quote(*text) + " must be 1 to 64 letters, digits, '_' or '-'");
      return std::nullopt;
    }
    return *text;
  }

  template <class E, std::size_t N>
  std::optional<E> Name(const json& v, const Path& path, const std::array<std::string_view, N>& names,
                        std::string_view kind) {
    const std::string* text = String(v, path);
    if (!text) return std::nullopt;
    // Each name in the table passes, including none for colours; callers that cannot use a value
    // refuse it themselves.
    if (auto value = screw_names::ValueOf<E>(names, *text)) return value;
    Error(path, "unknown " + std::string(kind) + " " + Quote(*text) + " (one of " + NameList(names) + ")");
    return std::nullopt;
  }

  // [x, y], or [x, y, z] when allowZ (z defaults to 0).
  std::optional<Vec3> Point(const json& v, const Path& path, bool allowZ) {
    // A third coordinate where only two are allowed is an error and is not silently dropped.
    const std::size_t most = allowZ ? 3 : 2;
    if (!v.is_array() || v.size() < 2 || v.size() > most) {
      Error(path, allowZ ? "must be [x, y] or [x, y, z]" : "must be [x, y]");
      return std::nullopt;
    }
    std::array<float, 3> c = {0, 0, 0};
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const auto value = Number(v[i], path[i]);
      if (value) c[i] = static_cast<float>(*value);
      // The loop does not stop at a bad coordinate, so [true, "a"] yields two errors in one run.
      ok = ok && value.has_value();
    }
    if (!ok) return std::nullopt;
    return Vec3{c[0], c[1], c[2]};
  }

  // One bad point fails the whole list, because an outline with a corner left out would be a
  // different shape. An empty array is not a failure here; callers that need entries test for
  // them.
  std::optional<std::vector<Vec2>> Points(const json& v, const Path& path, std::size_t most = LevelLimits::kPoints) {
    if (!IsArray(v, path, most, "points")) return std::nullopt;
    std::vector<Vec2> points;
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const auto p = Point(v[i], path[i], false);
      if (p) points.push_back(p->xy());
      ok = ok && p.has_value();
    }
    if (!ok) return std::nullopt;
    return points;
  }

  // Unlike Points, this keeps the good ids when others are bad. The error already bars the
  // document, and the good ones can still be checked against the screws.
  std::vector<std::string> Ids(const json& v, const Path& path, std::size_t most) {
    std::vector<std::string> ids;
    if (!IsArray(v, path, most, "ids")) return ids;
    for (std::size_t i = 0; i < v.size(); ++i)
      if (auto id = Id(v[i], path[i])) ids.push_back(std::move(*id));
    return ids;
  }

 private:
  std::string file_;
  std::vector<LevelError> errors_;
  bool truncated_ = false;
};

class LevelReader {
 public:
  LevelReader(std::string_view sourceName, LevelParseOptions options) : check_(sourceName), options_(options) {}

  // A reader serves one call: the document, the indexes and the error state are filled as it goes
  // and are not reset.
  LevelParseResult Read(std::string_view text) {
    LevelParseResult result;
    // Tested before parsing, so an oversized text costs no parsing time or memory.
    if (text.size() > LevelLimits::kFileBytes) {
      check_.Error(kDocument, "is " + std::to_string(text.size()) + " bytes; a level file holds at most " +
                                  std::to_string(LevelLimits::kFileBytes));
      result.errors = check_.TakeErrors();
      return result;
    }
    json root;
    try {
      root = json::parse(text);
    } catch (const json::exception& e) {
      check_.Error(kDocument, "not valid JSON: " + JsonProblem(e.what()));
      result.errors = check_.TakeErrors();
      return result;
    }
    if (check_.IsObject(root, kDocument)) ReadRoot(root);
    result.errors = check_.TakeErrors();
    // The errors have been moved out of the checker by now, so the test has to look at
    // result.errors.
    if (result.errors.empty()) result.document = std::move(doc_);
    return result;
  }

 private:
  static std::string JsonProblem(std::string_view what) {
    // The JSON library puts its exception name and number in square brackets before the message.
    // Everything up to the first "] " is dropped; a text without it is kept whole.
    const auto start = what.find("] ");
    return std::string(start == std::string_view::npos ? what : what.substr(start + 2));
  }

  void ReadRoot(const json& root) {
    check_.OnlyKeys(
        root, kDocument,
        {"version", "levelHard", "plates", "screws", "boxes", "holdingRow", "chains", "ropes", "screwFocus"});
    if (const json* v = check_.Field(root, kDocument, "version", true))
      check_.Integer(*v, kDocument / "version", kFormatVersion, kFormatVersion);
    if (const json* v = check_.Field(root, kDocument, "levelHard", false))
      doc_.levelHard = check_.Bool(*v, kDocument / "levelHard").value_or(false);

    // Taken after the version and the hard flag, so a mistake in those does not hold back the
    // count of slots and screws. Only errors in screws, plates and boxes should do that.
    const std::size_t before = check_.ErrorCount();
    if (const json* v = check_.Field(root, kDocument, "screws", true))
      ReadList(*v, kDocument / "screws", &LevelReader::ReadScrew, LevelLimits::kScrews, "screws");
    if (const json* v = check_.Field(root, kDocument, "plates", true))
      ReadList(*v, kDocument / "plates", &LevelReader::ReadPlate, LevelLimits::kPlates, "plates");
    if (const json* v = check_.Field(root, kDocument, "boxes", true)) ReadBoxQueue(*v);
    const bool boardRead = check_.ErrorCount() == before;
    if (const json* v = check_.Field(root, kDocument, "holdingRow", false)) ReadHoldingRow(*v);
    if (const json* v = check_.Field(root, kDocument, "chains", false))
      ReadList(*v, kDocument / "chains", &LevelReader::ReadChain, LevelLimits::kLinks, "chains");
    if (const json* v = check_.Field(root, kDocument, "ropes", false))
      ReadList(*v, kDocument / "ropes", &LevelReader::ReadRope, LevelLimits::kLinks, "ropes");
    if (const json* v = check_.Field(root, kDocument, "screwFocus", false))
      focusRaw_ = check_.Ids(*v, kDocument / "screwFocus", LevelLimits::kLinks);

    CheckPlatesPerLayer();
    // Must run before the four checks after it, since Resolve looks ids up in this index; with an
    // empty index every reference would be reported as unknown.
    IndexScrews();
    CheckPlateScrews();
    CheckChains();
    CheckRopes();
    CheckFocus();
    // Counting is only meaningful when every screw and box was read.
    if (boardRead) CheckBoxesMatchScrews();
  }

  // A deep stack of plates on one layer is one solid pile for the physics, never a puzzle.
  void CheckPlatesPerLayer() {
    std::map<int, std::size_t> perLayer;
    for (const LevelPlate& plate : doc_.plates) {
      // The count is raised first and compared with the limit plus one, so a layer is reported
      // once, at the plate that crosses the limit, and not again for each further plate.
      if (++perLayer[plate.layer] != LevelLimits::kPlatesPerLayer + 1) continue;
      check_.Error(kDocument / "plates", "more than " + std::to_string(LevelLimits::kPlatesPerLayer) +
                                             " plates on layer " + std::to_string(plate.layer));
    }
  }

  void ReadList(const json& v, const Path& path, void (LevelReader::*read)(const json&, const Path&), std::size_t most,
                std::string_view what) {
    // A list over its limit is not read at all, so its entries add no errors of their own.
    if (!check_.IsArray(v, path, most, what)) return;
    for (std::size_t i = 0; i < v.size(); ++i) (this->*read)(v[i], path[i]);
  }

  void ReadScrew(const json& v, const Path& path) {
    LevelScrew screw;
    // Kept apart from screw.layer so that a written 0 can be told from a missing layer, which is
    // later taken from the plate.
    std::optional<int> authoredLayer;
    if (check_.IsObject(v, path)) {
      check_.OnlyKeys(v, path, {"id", "position", "layer", "color", "shape", "attribute", "door"});
      if (const json* f = check_.Field(v, path, "id", true)) screw.id = check_.Id(*f, path / "id").value_or("");
      if (const json* f = check_.Field(v, path, "position", true))
        screw.position = check_.Point(*f, path / "position", true).value_or(Vec3{});
      if (const json* f = check_.Field(v, path, "layer", false))
        authoredLayer = check_.Integer(*f, path / "layer", 0, kMaxPhysicsLayer);
      if (const json* f = check_.Field(v, path, "color", true)) {
        const auto color = check_.Name<ColorScrew>(*f, path / "color", screw_names::kColorScrew, "colour");
        // An unknown name leaves color empty, which is not equal to none, so a misspelt colour
        // gets one error and not two.
        if (color == ColorScrew::none) check_.Error(path / "color", "none is not a screw colour");
        screw.colorScrew = color.value_or(ColorScrew::blue);
      }
      if (const json* f = check_.Field(v, path, "shape", false))
        screw.typeScew =
            check_.Name<TypeScew>(*f, path / "shape", screw_names::kTypeScew, "shape").value_or(TypeScew::normal);
      if (const json* f = check_.Field(v, path, "attribute", false))
        screw.attributeScrew =
            check_.Name<AttributeScrew>(*f, path / "attribute", screw_names::kAttributeScrew, "attribute")
                .value_or(AttributeScrew::none);
      if (const json* f = check_.Field(v, path, "door", false)) {
        screw.statusDoor = check_.Name<StatusDoor>(*f, path / "door", screw_names::kStatusDoor, "door state")
                               .value_or(StatusDoor::open);
        // Relies on the attribute having been read above, so the two fields must be handled in
        // this order.
        if (screw.attributeScrew != AttributeScrew::door)
          check_.Error(path / "door", "a door state on a screw whose attribute is " +
                                          std::string(ToName(screw.attributeScrew)) +
                                          " (a screw carries ice or a door, not both)");
      }
    }
    // Added even when it could not be read, so doc_.screws[i] is always screws[i] in the file and
    // authoredLayers_ stays in step with it. Error paths and index lookups depend on that.
    doc_.screws.push_back(std::move(screw));
    authoredLayers_.push_back(authoredLayer);
  }

  void ReadPlate(const json& v, const Path& path) {
    LevelPlate plate;
    if (check_.IsObject(v, path)) {
      check_.OnlyKeys(
          v, path,
          {"id", "position", "rotation", "layer", "color", "outline", "pieces", "holdingScrews", "otherScrews"});
      if (const json* f = check_.Field(v, path, "id", true)) plate.id = check_.Id(*f, path / "id").value_or("");
      if (const json* f = check_.Field(v, path, "position", true))
        plate.position = check_.Point(*f, path / "position", true).value_or(Vec3{});
      if (const json* f = check_.Field(v, path, "rotation", false))
        plate.rotation = static_cast<float>(check_.Number(*f, path / "rotation").value_or(0));
      if (const json* f = check_.Field(v, path, "layer", true))
        plate.layer = check_.Integer(*f, path / "layer", 0, kMaxPhysicsLayer).value_or(0);
      if (const json* f = check_.Field(v, path, "color", false)) {
        if (const std::string* text = check_.String(*f, path / "color")) {
          if (auto color = ParseHexColor(*text))
            plate.color = *color;
          else
            check_.Error(path / "color", "colour " + Quote(*text) + " must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
      }
      ReadPlateShape(v, path, plate);
      if (const json* f = check_.Field(v, path, "holdingScrews", false))
        plate.holdingScrews = check_.Ids(*f, path / "holdingScrews", LevelLimits::kScrewsPerPlate);
      if (const json* f = check_.Field(v, path, "otherScrews", false))
        plate.otherScrews = check_.Ids(*f, path / "otherScrews", LevelLimits::kScrewsPerPlate);
    }
    // Added even when faulty, for the same reason as screws: CheckPlateScrews names plates by
    // their position in the file.
    doc_.plates.push_back(std::move(plate));
  }

  void ReadPlateShape(const json& v, const Path& path, LevelPlate& plate) {
    const Path outlinePath = path / "outline";
    const json* outlineJson = check_.Field(v, path, "outline", true);
    // Empty both when the field is missing and when a point is bad; either way the error is
    // already recorded and the shape tests are skipped.
    const auto outline = outlineJson ? check_.Points(*outlineJson, outlinePath) : std::nullopt;
    bool outlineOk = false;
    if (outline) {
      plate.outline = *outline;
      // Stored pieces are checked against the outline below; splitting it again would be wasted.
      const std::string error = v.contains("pieces") ? engine::CheckOutline(plate.outline)
                                                     : engine::DecomposeOutline(plate.outline).error;
      if (error.empty())
        outlineOk = true;
      else
        check_.Error(outlinePath, error);
    }

    const Path piecesPath = path / "pieces";
    const json* piecesJson = check_.Field(v, path, "pieces", false);
    if (!piecesJson) {
      // Without this option the pieces may be absent: the trial split above has already shown
      // whether the outline can be divided, and FillMissingPieces does the real work later.
      if (options_.piecesRequired) check_.Error(piecesPath, "missing (a shipped level carries its convex pieces)");
      return;
    }
    if (!check_.IsArray(*piecesJson, piecesPath, LevelLimits::kPoints, "pieces")) return;
    // An empty list has to be refused because FillMissingPieces takes a plate with no pieces as
    // one still to be split.
    if (piecesJson->empty()) {
      check_.Error(piecesPath, "must hold at least one piece (leave the field out to have them computed)");
      return;
    }
    bool piecesOk = true;
    // A bad piece is skipped and the loop goes on, so all bad pieces are reported together.
    for (std::size_t i = 0; i < piecesJson->size(); ++i) {
      const Path piecePath = piecesPath[i];
      auto piece = check_.Points((*piecesJson)[i], piecePath);
      if (!piece) {
        piecesOk = false;
        continue;
      }
      // Takes the piece by reference and may rearrange it, so the piece is stored only after this
      // call has succeeded.
      if (std::string error = engine::NormalizeConvexPiece(*piece); !error.empty()) {
        check_.Error(piecePath, error);
        piecesOk = false;
        continue;
      }
      plate.pieces.push_back(std::move(*piece));
    }
    // Comparing areas means something only when the outline and every piece were accepted;
    // otherwise it would add a second error for the same mistake.
    if (!outlineOk || !piecesOk) return;
    double piecesArea = 0;
    // The signed areas are summed as they are, which counts on normalized pieces all winding the
    // positive way. The outline may wind either way, so its area is taken as an absolute value.
    for (const auto& piece : plate.pieces) piecesArea += engine::SignedDoubleArea(piece) / 2.0;
    const double outlineArea = std::abs(engine::SignedDoubleArea(plate.outline)) / 2.0;
    // The tolerance grows with the plate: for an outline of area 100 the pieces may cover 99 to
    // 101, so 99.2 passes and 98.5 does not.
    if (std::abs(piecesArea - outlineArea) > kAreaTolerance * outlineArea)
      check_.Error(piecesPath, "pieces cover an area of " + std::to_string(piecesArea) + " but the outline's is " +
                                   std::to_string(outlineArea));
  }

  void ReadBoxQueue(const json& v) {
    const Path path = kDocument / "boxes";
    if (!check_.IsObject(v, path)) return;
    LevelBoxQueue& queue = doc_.boxQueue;
    check_.OnlyKeys(v, path, {"queue", "posSingle", "posMultiple", "indexPosSingleCenter", "timeMoveBox"});
    if (const json* f = check_.Field(v, path, "queue", true)) {
      const Path queuePath = path / "queue";
      if (check_.IsArray(*f, queuePath, LevelLimits::kBoxes, "boxes")) {
        if (f->empty()) check_.Error(queuePath, "must hold at least one box");
        for (std::size_t i = 0; i < f->size(); ++i) ReadBox((*f)[i], queuePath[i]);
      }
    }
    if (const json* f = check_.Field(v, path, "posSingle", false))
      queue.posSingle = check_.Points(*f, path / "posSingle").value_or(queue.posSingle);
    if (const json* f = check_.Field(v, path, "posMultiple", false))
      queue.posMultiple = check_.Points(*f, path / "posMultiple").value_or(queue.posMultiple);
    if (const json* f = check_.Field(v, path, "timeMoveBox", false)) {
      const auto time = check_.Number(*f, path / "timeMoveBox");
      // A missing value was already reported by Number, so only a number that was read is tested
      // here.
      if (time && *time <= 0) check_.Error(path / "timeMoveBox", "must be above 0 seconds");
      queue.timeMoveBox = static_cast<float>(time.value_or(queue.timeMoveBox));
    }
    // Counted after both optional lists were read, so defaults take part. The default lists have
    // four positions each; a file that gives five in posSingle must therefore give five in
    // posMultiple as well.
    const std::size_t positions = queue.posSingle.size();
    if (positions < 4)
      check_.Error(path / "posSingle", "has " + std::to_string(positions) +
                                           " positions; the queue needs at least 4 (waiting, on deck, "
                                           "open, exit)");
    if (queue.posMultiple.size() != positions)
      check_.Error(path / "posMultiple", "has " + std::to_string(queue.posMultiple.size()) +
                                             " positions but posSingle has " + std::to_string(positions) +
                                             "; they must be as many");
    if (const json* f = check_.Field(v, path, "indexPosSingleCenter", false)) {
      // The last position is the exit, so the highest choice is the one before it: 4 positions
      // allow only 2, and 6 allow 2 to 4. The cast to int comes before the subtraction because an
      // unsigned count below 2 would wrap, and max keeps the range valid when there are too few
      // positions.
      const int highest = std::max(2, static_cast<int>(positions) - 2);
      queue.indexPosSingleCenter =
          check_.Integer(*f, path / "indexPosSingleCenter", 2, highest).value_or(queue.indexPosSingleCenter);
    }
  }

  void ReadBox(const json& v, const Path& path) {
    LevelBox box;
    if (check_.IsObject(v, path)) {
      check_.OnlyKeys(v, path, {"color", "slots"});
      if (const json* f = check_.Field(v, path, "color", true)) {
        const auto color = check_.Name<ColorScrew>(*f, path / "color", screw_names::kColorScrew, "colour");
        if (color == ColorScrew::none) check_.Error(path / "color", "none is not a box colour");
        box.colorScrew = color.value_or(ColorScrew::blue);
      }
      if (const json* f = check_.Field(v, path, "slots", true)) {
        const Path slotsPath = path / "slots";
        if (check_.IsArray(*f, slotsPath, LevelLimits::kBoxSlots, "slots")) {
          if (f->empty()) check_.Error(slotsPath, "must hold at least one slot");
          // A slot with an unknown shape is left out of the box. Its error also stops the later
          // count of slots against screws, which would be wrong by one.
          for (std::size_t i = 0; i < f->size(); ++i)
            if (auto shape = check_.Name<TypeScew>((*f)[i], slotsPath[i], screw_names::kTypeScew, "shape"))
              box.slots.push_back(*shape);
        }
      }
    }
    doc_.boxQueue.boxes.push_back(std::move(box));
  }

  void ReadHoldingRow(const json& v) {
    const Path path = kDocument / "holdingRow";
    if (!check_.IsObject(v, path)) return;
    LevelHoldingRow& row = doc_.holdingRow;
    check_.OnlyKeys(v, path, {"slots", "active"});
    if (const json* f = check_.Field(v, path, "slots", false)) {
      // Read before the active count, whose upper bound is the number of slots.
      row.slots = check_.Points(*f, path / "slots", LevelLimits::kHoldingSlots).value_or(row.slots);
      if (row.slots.empty()) check_.Error(path / "slots", "must hold at least one slot");
    }
    if (const json* f = check_.Field(v, path, "active", false)) {
      // At least 1, so an empty row, already reported, does not produce an impossible range in a
      // second message.
      const int most = std::max(1, static_cast<int>(row.slots.size()));
      row.activeCount = check_.Integer(*f, path / "active", 1, most).value_or(row.activeCount);
    } else if (row.activeCount > static_cast<int>(row.slots.size()) && !row.slots.empty()) {
      // A file can shorten the row without mentioning the active count. The default then has to
      // fit too, and an empty row is left out because it has its own error.
      check_.Error(path / "active", "missing: the default of " + std::to_string(row.activeCount) +
                                        " active slots is more than the row's " + std::to_string(row.slots.size()));
    }
  }

  // An end that is missing or malformed is stored as an empty id, which Resolve passes over, so
  // the link checks do not report it again. Ropes work the same way.
  void ReadChain(const json& v, const Path& path) {
    LevelChain chain;
    if (check_.IsObject(v, path)) {
      check_.OnlyKeys(v, path, {"extraScrew", "mainScrew", "typeLength"});
      if (const json* f = check_.Field(v, path, "extraScrew", true))
        chain.extraScrew = check_.Id(*f, path / "extraScrew").value_or("");
      if (const json* f = check_.Field(v, path, "mainScrew", true))
        chain.mainScrew = check_.Id(*f, path / "mainScrew").value_or("");
      if (const json* f = check_.Field(v, path, "typeLength", false))
        chain.typeLength = check_.Name<TypeLength>(*f, path / "typeLength", screw_names::kTypeLength, "chain length")
                               .value_or(TypeLength::mt_6);
    }
    doc_.chains.push_back(std::move(chain));
  }

  void ReadRope(const json& v, const Path& path) {
    LevelRope rope;
    if (check_.IsObject(v, path)) {
      check_.OnlyKeys(v, path, {"startScrew", "endScrew"});
      if (const json* f = check_.Field(v, path, "startScrew", true))
        rope.startScrew = check_.Id(*f, path / "startScrew").value_or("");
      if (const json* f = check_.Field(v, path, "endScrew", true))
        rope.endScrew = check_.Id(*f, path / "endScrew").value_or("");
    }
    doc_.ropes.push_back(std::move(rope));
  }

  void IndexScrews() {
    const Path screws = kDocument / "screws";
    for (std::size_t i = 0; i < doc_.screws.size(); ++i) {
      const std::string& id = doc_.screws[i].id;
      // Entries with a bad id all hold an empty string; without this skip they would be reported
      // as duplicates of each other.
      if (id.empty()) continue;
      // emplace keeps the first entry, so if screws[0] and screws[4] share an id, the error sits
      // at screws[4].id and names screws[0]. References to that id resolve to the first.
      const auto [it, inserted] = screwIndex_.emplace(id, i);
      if (!inserted)
        check_.Error(screws[i] / "id", "duplicate screw id " + Quote(id) + " (also " + screws[it->second].str() + ")");
    }
    const Path plates = kDocument / "plates";
    // The keys are views into the ids held by doc_.plates, so that list must not change while this
    // map is in use.
    std::map<std::string_view, std::size_t> plateIndex;
    for (std::size_t i = 0; i < doc_.plates.size(); ++i) {
      const std::string& id = doc_.plates[i].id;
      if (id.empty()) continue;
      const auto [it, inserted] = plateIndex.emplace(id, i);
      if (!inserted)
        check_.Error(plates[i] / "id", "duplicate plate id " + Quote(id) + " (also " + plates[it->second].str() + ")");
    }
  }

  // Index of the screw with this id, or nullopt after reporting that there is none.
  std::optional<std::size_t> Resolve(const std::string& id, const Path& path) {
    if (id.empty()) return std::nullopt;  // already reported as a bad id
    const auto it = screwIndex_.find(id);
    if (it != screwIndex_.end()) return it->second;
    check_.Error(path, "no screw with id " + Quote(id));
    return std::nullopt;
  }

  void CheckPlateScrews() {
    // Remembers where a screw was first listed, so that a second listing can name that place.
    struct Listing {
      std::size_t plate;
      std::string_view list;
      std::size_t index;
    };
    const Path plates = kDocument / "plates";
    // One entry per screw, shared by all plates and both lists: a screw may be listed once in the
    // whole level, not once per plate.
    std::vector<std::optional<Listing>> listedAt(doc_.screws.size());
    for (std::size_t p = 0; p < doc_.plates.size(); ++p) {
      const LevelPlate& plate = doc_.plates[p];
      const Path platePath = plates[p];
      const std::pair<const std::vector<std::string>*, std::string_view> lists[] = {
          {&plate.holdingScrews, "holdingScrews"}, {&plate.otherScrews, "otherScrews"}};
      for (const auto& [ids, name] : lists) {
        const Path listPath = platePath / name;
        for (std::size_t i = 0; i < ids->size(); ++i) {
          const auto screw = Resolve((*ids)[i], listPath[i]);
          if (!screw) continue;
          if (const auto& first = listedAt[*screw]) {
            // The temporary paths in this chain live until the end of the full expression, so
            // str() can still walk up through them.
            check_.Error(listPath[i], "screw " + Quote((*ids)[i]) + " is already listed at " +
                                          (plates[first->plate] / first->list)[first->index].str());
            continue;
          }
          listedAt[*screw] = Listing{p, name, i};
          // A screw without its own layer takes that of the plate listing it: on a plate of layer
          // 3 it gets 3. A duplicate listing never reaches this line, so the first plate decides.
          if (!authoredLayers_[*screw]) doc_.screws[*screw].layer = plate.layer;
        }
      }
    }
    // Layers written in the file are applied last and win: a screw with layer 5 keeps 5 on a plate
    // of layer 3. A screw with neither a layer nor a plate keeps the default from LevelScrew.
    for (std::size_t i = 0; i < doc_.screws.size(); ++i)
      if (authoredLayers_[i]) doc_.screws[i].layer = *authoredLayers_[i];
  }

  void CheckChains() {
    const Path chains = kDocument / "chains";
    // Maps a screw to the chain it is the free end of. Only extraScrew is entered, so one screw
    // may be the mainScrew of several chains but the free end of one.
    std::map<std::size_t, std::size_t> freeEndOf;
    for (std::size_t c = 0; c < doc_.chains.size(); ++c) {
      const LevelChain& chain = doc_.chains[c];
      const Path path = chains[c];
      const auto extra = Resolve(chain.extraScrew, path / "extraScrew");
      const auto main = Resolve(chain.mainScrew, path / "mainScrew");
      if (extra && main && *extra == *main)
        check_.Error(path, "chains screw " + Quote(chain.extraScrew) + " to itself");
      // The duplicate test needs only the free end, so it still runs when the main screw is
      // unknown.
      if (!extra) continue;
      const auto [it, inserted] = freeEndOf.emplace(*extra, c);
      if (!inserted)
        check_.Error(path / "extraScrew",
                     "screw " + Quote(chain.extraScrew) + " is already the free end of " + chains[it->second].str());
    }
  }

  void CheckRopes() {
    const Path ropes = kDocument / "ropes";
    // Stricter than for chains: both ends are entered, so a screw may be tied by one rope at most,
    // whichever end it is.
    std::map<std::size_t, std::size_t> tiedBy;
    for (std::size_t r = 0; r < doc_.ropes.size(); ++r) {
      const LevelRope& rope = doc_.ropes[r];
      const Path path = ropes[r];
      const std::pair<const std::string*, std::string_view> ends[] = {{&rope.startScrew, "startScrew"},
                                                                      {&rope.endScrew, "endScrew"}};
      std::optional<std::size_t> resolved[2];
      for (std::size_t e = 0; e < 2; ++e) resolved[e] = Resolve(*ends[e].first, path / ends[e].second);
      if (resolved[0] && resolved[1] && *resolved[0] == *resolved[1]) {
        check_.Error(path, "ties screw " + Quote(rope.startScrew) + " to itself");
        // Without leaving here, the second end would find the first in tiedBy and report the same
        // rope again as a duplicate.
        continue;
      }
      for (std::size_t e = 0; e < 2; ++e) {
        if (!resolved[e]) continue;
        const auto [it, inserted] = tiedBy.emplace(*resolved[e], r);
        if (!inserted)
          check_.Error(path / ends[e].second,
                       "screw " + Quote(*ends[e].first) + " is already tied by " + ropes[it->second].str());
      }
    }
  }

  void CheckFocus() {
    const Path focus = kDocument / "screwFocus";
    // Maps a screw to its first place in the list, so a repeat can name it: the third entry
    // repeating the first is reported at screwFocus[2] as already screwFocus[0].
    std::map<std::size_t, std::size_t> seen;
    for (std::size_t i = 0; i < focusRaw_.size(); ++i) {
      const auto screw = Resolve(focusRaw_[i], focus[i]);
      if (!screw) continue;
      const auto [it, inserted] = seen.emplace(*screw, i);
      if (!inserted) check_.Error(focus[i], "screw " + Quote(focusRaw_[i]) + " is already " + focus[it->second].str());
    }
    // Stored as ids in the order of the file. If any of them was bad, the error list keeps the
    // whole document back.
    doc_.screwFocus = focusRaw_;
  }

  // Every screw must end in a box slot of its colour and shape, and every slot must be filled.
  void CheckBoxesMatchScrews() {
    // Writing through operator[] creates a pair of zeros for a new key, so a colour and shape
    // found on only one side still shows up, for instance with 0 slots and 2 screws.
    std::map<std::pair<int, int>, std::pair<int, int>> counts;  // (colour, shape) -> (slots, screws)
    for (const LevelBox& box : doc_.boxQueue.boxes)
      for (TypeScew shape : box.slots) ++counts[{static_cast<int>(box.colorScrew), static_cast<int>(shape)}].first;
    for (const LevelScrew& screw : doc_.screws)
      ++counts[{static_cast<int>(screw.colorScrew), static_cast<int>(screw.typeScew)}].second;
    for (const auto& [key, count] : counts) {
      // Equality is required in both directions. Two blue boxes with three slots of one shape need
      // exactly six blue screws of that shape; five or seven are both reported.
      if (count.first == count.second) continue;
      check_.Error(kDocument / "boxes" / "queue", std::string(ToName(static_cast<ColorScrew>(key.first))) + " " +
                                                      std::string(ToName(static_cast<TypeScew>(key.second))) + ": " +
                                                      std::to_string(count.first) + " box slots but " +
                                                      std::to_string(count.second) + " screws on the board");
    }
  }

  Checker check_;
  LevelParseOptions options_;
  LevelDocument doc_;
  std::vector<std::optional<int>> authoredLayers_;  // per screw, as written in the file
  std::vector<std::string> focusRaw_;
  // Points into doc_.screws by position, which works because no screw is added or removed after
  // IndexScrews.
  std::map<std::string, std::size_t, std::less<>> screwIndex_;
};

}  // namespace

// In order: waiting, on deck, open and exit. The third entry, at the centre, is the lowest that
// indexPosSingleCenter may choose.
std::vector<Vec2> LevelBoxQueue::DefaultPosSingle() { return {{-7.0f, 0}, {-3.2f, 0}, {0, 0}, {7.0f, 0}}; }

// Must have as many entries as DefaultPosSingle, or a file that leaves both lists out would fail
// the length check.
std::vector<Vec2> LevelBoxQueue::DefaultPosMultiple() { return {{1.6f, 0}, {-1.6f, 0}, {8.6f, 0}, {7.0f, 0}}; }

std::vector<Vec2> LevelHoldingRow::DefaultSlots() {
  // The five that start active sit centred; the reserve opens outwards, right then left.
  return {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {-3, 0}, {4, 0}};
}

// Searches from the front on each call and returns null when no screw matches. The pointer refers
// into the list and is lost when screws are added or removed.
const LevelScrew* LevelDocument::FindScrew(std::string_view id) const {
  const auto it = std::find_if(screws.begin(), screws.end(), [&](const LevelScrew& s) { return s.id == id; });
  return it == screws.end() ? nullptr : &*it;
}

const LevelPlate* LevelDocument::FindPlate(std::string_view id) const {
  const auto it = std::find_if(plates.begin(), plates.end(), [&](const LevelPlate& p) { return p.id == id; });
  return it == plates.end() ? nullptr : &*it;
}

bool LevelDocument::FillMissingPieces() {
  bool allSplit = true;
  for (LevelPlate& plate : plates) {
    // Plates that already have pieces are left alone, so stored pieces are kept and a second call
    // only retries the plates that failed.
    if (!plate.pieces.empty()) continue;
    engine::ConvexPieces split = engine::DecomposeOutline(plate.outline);
    if (split.ok())
      plate.pieces = std::move(split.pieces);
    else
      allSplit = false;
  }
  // False means at least one plate still has no pieces; the others were filled all the same,
  // because a failure does not stop the loop.
  return allSplit;
}

std::string LevelError::ToString() const {
  // An error about the file as a whole has no element, so that part is left out: "file: problem"
  // instead of "file: plates[2].outline: problem".
  return element.empty() ? file + ": " + problem : file + ": " + element + ": " + problem;
}

LevelParseResult ParseLevel(std::string_view text, std::string_view sourceName, LevelParseOptions options) {
  // Each call gets a fresh reader, so no ids or errors carry over from one level to the next.
  return LevelReader(sourceName, options).Read(text);
}

}  // namespace boltbox
