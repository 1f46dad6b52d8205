/*
 * Exercises ParseLevel and the document it returns, from well-formed fixtures through deliberately
 * broken ones to random damage. A parse result holds either a LevelDocument or a list of
 * LevelError, and each error carries the file label, the path of the element and a problem text.
 * Most failure tests load the good example as a JSON tree, change one thing, dump it back to text
 * and parse that, so the expected errors depend on the exact contents of example.json. Convex
 * pieces are checked in two steps: parsing keeps or demands stored pieces, and FillMissingPieces
 * then builds those that are absent.
 */
#include "game/gameplay/level_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/text_file.h"

#include "game/board/screw_types.h"
#include "platform/physics/convex_decomposition.h"

using namespace boltbox;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The macro must not end in a separator: parent_path would then strip only the separator, and the
// fixture and docs paths below would point inside the assets directory.
const fs::path kRepo = fs::path(BOLTBOX_ASSETS_DIR).parent_path();

// An unreadable file turns into an empty string, so a missing fixture does not fail here but
// later, as a parse error in the test that asked for it.
std::string ReadText(const fs::path& path) { return engine::ReadTextFile(path).value_or(""); }

std::string Fixture(const std::string& name) { return ReadText(kRepo / "tests/fixtures/levels" / name); }

// The areas are signed, so a piece wound the opposite way lowers the sum instead of adding to it.
// Comparing the total with a positive area therefore checks the winding as well as the size.
double PiecesArea(const LevelPlate& plate) {
  double area = 0;
  for (const auto& piece : plate.pieces) area += engine::SignedDoubleArea(piece) / 2.0;
  return area;
}

}  // namespace

// The position in each list is the expected stored value: blue must be 0 and none must be 9.
// Moving an enumerator fails here even if its name still converts both ways.
TEST(ScrewTypes, NamesAndStoredValuesFollowTheGamesOrder) {
  const std::vector<std::string_view> colors = {"blue", "cyan", "gray",   "green",  "orange",
                                                "pink", "red",  "violet", "yellow", "none"};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    EXPECT_EQ(ToName(static_cast<ColorScrew>(i)), colors[i]);
    EXPECT_EQ(ColorScrewFromName(colors[i]), static_cast<ColorScrew>(i));
  }
  const std::vector<std::string_view> shapes = {"normal", "diamond", "star", "triangle"};
  for (std::size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(TypeScewFromName(shapes[i]), static_cast<TypeScew>(i));
  EXPECT_EQ(static_cast<int>(AttributeScrew::door), 2);
  EXPECT_EQ(AttributeScrewFromName("ice"), AttributeScrew::ice);
  EXPECT_EQ(static_cast<int>(TypeLength::mt_10), 2);
  EXPECT_EQ(StatusDoorFromName("close"), StatusDoor::close);
  // Lookup is case sensitive and gives no value for an unknown or empty name.
  EXPECT_FALSE(ColorScrewFromName("Red"));
  EXPECT_FALSE(TypeScewFromName(""));
  // 42 lies past the last colour, and such a value must give an empty name rather than an index
  // beyond the name table.
  EXPECT_EQ(ToName(static_cast<ColorScrew>(42)), "");
}

TEST(LevelFile, ExampleParsesWithItsValues) {
  const LevelParseResult result = ParseLevel(Fixture("example.json"), "example.json", {.piecesRequired = true});
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // the empty error list of a good parse.
  ASSERT_TRUE(result.ok()) << result.errors.front().ToString();
  const LevelDocument& doc = *result.document;
  EXPECT_TRUE(doc.levelHard);

  ASSERT_EQ(doc.plates.size(), 3u);
  const LevelPlate& ell = doc.plates[1];
  EXPECT_EQ(ell.id, "ell");
  EXPECT_EQ(ell.position, engine::Vec3(0.5f, -1.5f, -0.1f));
  EXPECT_FLOAT_EQ(ell.rotation, 90);
  EXPECT_EQ(ell.layer, 2);
  // Colour bytes are scaled by 255, so 0x4F (79) becomes about 0.31 and the alpha byte 0xCC (204)
  // becomes 0.8.
  EXPECT_FLOAT_EQ(ell.color.r, 0x4F / 255.0f);
  EXPECT_FLOAT_EQ(ell.color.a, 0xCC / 255.0f);
  EXPECT_EQ(ell.outline.size(), 6u);
  ASSERT_EQ(ell.pieces.size(), 2u);
  // The two pieces must cover the whole L shape. The shortened-pieces case further down removes
  // one of them and is left with 3.0 of this 4.5.
  EXPECT_NEAR(PiecesArea(ell), 4.5, 1e-5);
  EXPECT_EQ(ell.holdingScrews, (std::vector<std::string>{"s3", "s4"}));
  EXPECT_EQ(ell.otherScrews, (std::vector<std::string>{"s5"}));
  EXPECT_EQ(doc.plates[2].color, engine::Color{});  // white when not given
  EXPECT_FLOAT_EQ(doc.plates[2].rotation, 0);

  ASSERT_EQ(doc.screws.size(), 9u);
  const LevelScrew& s2 = doc.screws[1];
  EXPECT_EQ(s2.colorScrew, ColorScrew::blue);
  EXPECT_EQ(s2.typeScew, TypeScew::star);
  EXPECT_EQ(s2.attributeScrew, AttributeScrew::none);
  EXPECT_EQ(doc.FindScrew("s4")->attributeScrew, AttributeScrew::ice);
  EXPECT_EQ(doc.FindScrew("s5")->statusDoor, StatusDoor::close);
  EXPECT_EQ(doc.FindScrew("s8")->statusDoor, StatusDoor::open);
  // Layers: the listing plate's unless given; board screws 0.
  EXPECT_EQ(doc.FindScrew("s1")->layer, 1);
  EXPECT_EQ(doc.FindScrew("s5")->layer, 2);
  // No plate lists s7, as the missing-screws case below shows, so its layer 3 is a given one and
  // not taken from a plate.
  EXPECT_EQ(doc.FindScrew("s7")->layer, 3);
  EXPECT_EQ(doc.FindScrew("s8")->layer, 0);
  EXPECT_EQ(doc.FindScrew("s5")->position, engine::Vec3(-0.25f, -0.9f, -0.25f));
  EXPECT_EQ(doc.FindScrew("nope"), nullptr);
  // The lookup returns the address of the element inside the document, not of a copy, so the
  // pointer is good only while the plates vector is neither resized nor destroyed.
  EXPECT_EQ(doc.FindPlate("wedge"), &doc.plates[2]);

  const LevelBoxQueue& queue = doc.boxQueue;
  ASSERT_EQ(queue.boxes.size(), 3u);
  EXPECT_EQ(queue.boxes[1].colorScrew, ColorScrew::blue);
  EXPECT_EQ(queue.boxes[1].slots, (std::vector<TypeScew>{TypeScew::normal, TypeScew::star, TypeScew::normal}));
  EXPECT_EQ(queue.posSingle.size(), 4u);
  EXPECT_EQ(queue.posMultiple[2], engine::Vec2(8.6f, 0));
  EXPECT_EQ(queue.indexPosSingleCenter, 2);
  EXPECT_FLOAT_EQ(queue.timeMoveBox, 0.3f);

  EXPECT_EQ(doc.holdingRow.slots.size(), 6u);
  EXPECT_EQ(doc.holdingRow.activeCount, 4);
  ASSERT_EQ(doc.chains.size(), 1u);
  EXPECT_EQ(doc.chains[0].extraScrew, "s7");
  EXPECT_EQ(doc.chains[0].mainScrew, "s3");
  EXPECT_EQ(doc.chains[0].typeLength, TypeLength::mt_8);
  ASSERT_EQ(doc.ropes.size(), 1u);
  EXPECT_EQ(doc.ropes[0].startScrew, "s8");
  EXPECT_EQ(doc.ropes[0].endScrew, "s9");
  EXPECT_EQ(doc.screwFocus, (std::vector<std::string>{"s1", "s2"}));
}

// The fixture leaves the optional fields out, so these values are the format's defaults. Changing
// a default changes how existing levels that rely on it are read, and this test is where that
// shows.
TEST(LevelFile, OptionalPartsTakeTheirDefaults) {
  const LevelParseResult result = ParseLevel(Fixture("concave_no_pieces.json"), "concave.json");
  ASSERT_TRUE(result.ok()) << result.errors.front().ToString();
  const LevelDocument& doc = *result.document;
  EXPECT_FALSE(doc.levelHard);
  EXPECT_EQ(doc.boxQueue.posSingle, LevelBoxQueue::DefaultPosSingle());
  EXPECT_EQ(doc.boxQueue.posMultiple, LevelBoxQueue::DefaultPosMultiple());
  EXPECT_EQ(doc.boxQueue.indexPosSingleCenter, 2);
  EXPECT_FLOAT_EQ(doc.boxQueue.timeMoveBox, 0.275f);
  EXPECT_EQ(doc.holdingRow.slots.size(), 8u);
  EXPECT_EQ(doc.holdingRow.activeCount, 5);
  EXPECT_TRUE(doc.chains.empty() && doc.ropes.empty() && doc.screwFocus.empty());
  EXPECT_EQ(doc.screws[0].typeScew, TypeScew::normal);
  EXPECT_EQ(doc.screws[0].attributeScrew, AttributeScrew::none);
}

// Without piecesRequired a plate lacking pieces still parses and its list stays empty.
// FillMissingPieces then splits the outline, and the same file must be refused when pieces are
// required.
TEST(LevelFile, MissingPiecesAreFilledFromAConcaveOutline) {
  LevelParseResult result = ParseLevel(Fixture("concave_no_pieces.json"), "concave.json");
  ASSERT_TRUE(result.ok());
  LevelDocument& doc = *result.document;
  ASSERT_TRUE(doc.plates[0].pieces.empty());
  ASSERT_TRUE(doc.FillMissingPieces());
  const LevelPlate& comb = doc.plates[0];
  ASSERT_GE(comb.pieces.size(), 4u);  // a bar and three teeth cannot be fewer
  // Each piece is taken by value, so whatever normalizing does to it leaves the document alone. An
  // empty text from NormalizeConvexPiece means it found no problem with the piece.
  for (auto piece : comb.pieces) {
    EXPECT_LE(piece.size(), engine::kMaxPieceVertices);
    EXPECT_EQ(engine::NormalizeConvexPiece(piece), "");
  }
  // The pieces together must have the area of the outline; a gap would make the sum smaller and an
  // overlap would make it larger.
  EXPECT_NEAR(PiecesArea(comb), 9.0, 1e-4);

  const auto required = ParseLevel(Fixture("concave_no_pieces.json"), "concave.json", {.piecesRequired = true});
  ASSERT_EQ(required.errors.size(), 1u);
  EXPECT_EQ(required.errors[0].element, "plates[0].pieces");
  EXPECT_NE(required.errors[0].problem.find("missing"), std::string::npos);
}

TEST(LevelFile, StoredPiecesAreKeptNotRecomputed) {
  LevelParseResult result = ParseLevel(Fixture("example.json"), "example.json");
  ASSERT_TRUE(result.ok());
  // This is a copy, since a reference would follow the document and compare equal to itself
  // whatever FillMissingPieces did.
  const auto before = result.document->plates[1].pieces;
  // Success is also the answer when there is nothing to fill: each plate in this fixture already
  // has its pieces.
  EXPECT_TRUE(result.document->FillMissingPieces());
  EXPECT_EQ(result.document->plates[1].pieces, before);
}

TEST(LevelFile, ErrorTextNamesFileElementAndProblem) {
  const auto result =
      ParseLevel(R"({"version": 1, "plates": [], "screws": [], "boxes": {"queue": []}})", "Level/Level_4.json");
  // Empty plate and screw lists are accepted, so the empty queue is the one error.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].ToString(), "Level/Level_4.json: boxes.queue: must hold at least one box");
  EXPECT_FALSE(result.document);
  const auto bad = ParseLevel("{", "Level/Level_4.json");
  ASSERT_EQ(bad.errors.size(), 1u);
  // Text that is not JSON has no element to blame, so the element stays empty and ToString leaves
  // that part out instead of printing a bare separator.
  EXPECT_EQ(bad.errors[0].element, "");
  // rfind with position 0 can match only at the start, which makes this a prefix test. The rest of
  // the message comes from the JSON library and is not pinned down.
  EXPECT_EQ(bad.errors[0].ToString().rfind("Level/Level_4.json: not valid JSON: parse error at line 1", 0), 0u)
      << bad.errors[0].ToString();
}

namespace {

// The element path must match exactly, while the problem needs only to contain the given text, so
// wording around it may change freely.
struct Expected {
  std::string element;
  std::string problem;  // a part of the problem text
};

// One deliberate fault and its full consequences. The edit works on its own copy of the example,
// and the parser must report exactly the listed errors in this order, no more and no fewer.
struct BrokenCase {
  std::string name;
  std::function<void(json&)> edit;
  std::vector<Expected> errors;  // all of them, in order
  LevelParseOptions options = {};
};

std::string Describe(const std::vector<LevelError>& errors) {
  std::string text;
  for (const auto& e : errors) text += "  " + e.ToString() + "\n";
  return text;
}

// Corners run counter-clockwise from the lower left one, with y pointing up. The area is size
// squared.
json Square(double x, double y, double size) {
  return json::array({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

}  // namespace

TEST(LevelFile, BrokenFilesNameTheElementAndTheProblem) {
  const json example = json::parse(Fixture("example.json"));
  // One fault may bring further errors, and these are listed too. Without the screws list there
  // are thirteen: the missing field and twelve references that no longer resolve, but none about
  // box slots. Likewise a screw with a bad or duplicate id is not known under its old id, so
  // whatever referred to that id fails as well. When adding a case, keep the rest of the level
  // consistent, or list what else breaks.
  const std::vector<BrokenCase> cases = {
      {"root is not an object", [](json& j) { j = json::array(); }, {{"", "must be an object, not array"}}},
      {"wrong version", [](json& j) { j["version"] = 2; }, {{"version", "must be from 1 to 1"}}},
      {"missing screws",
       [](json& j) { j.erase("screws"); },
       {{"screws", "missing"},
        {"plates[0].holdingScrews[0]", "no screw with id \"s1\""},
        {"plates[0].holdingScrews[1]", "no screw with id \"s2\""},
        {"plates[1].holdingScrews[0]", "no screw with id \"s3\""},
        {"plates[1].holdingScrews[1]", "no screw with id \"s4\""},
        {"plates[1].otherScrews[0]", "no screw with id \"s5\""},
        {"plates[2].holdingScrews[0]", "no screw with id \"s6\""},
        {"chains[0].extraScrew", "no screw with id \"s7\""},
        {"chains[0].mainScrew", "no screw with id \"s3\""},
        {"ropes[0].startScrew", "no screw with id \"s8\""},
        {"ropes[0].endScrew", "no screw with id \"s9\""},
        {"screwFocus[0]", "no screw with id \"s1\""},
        {"screwFocus[1]", "no screw with id \"s2\""}}},
      {"misspelt field",
       [](json& j) { j["plates"][0]["colour"] = "#FFFFFF"; },
       {{"plates[0].colour", "unknown field"}}},
      {"missing position", [](json& j) { j["screws"][0].erase("position"); }, {{"screws[0].position", "missing"}}},
      {"string where a number belongs",
       [](json& j) { j["plates"][0]["layer"] = "1"; },
       {{"plates[0].layer", "must be a whole number, not string"}}},
      {"fractional layer",
       [](json& j) { j["screws"][6]["layer"] = 1.5; },
       {{"screws[6].layer", "must be a whole number, not a fraction"}}},
      {"layer out of range",
       [](json& j) { j["plates"][0]["layer"] = 32; },
       {{"plates[0].layer", "must be from 0 to 31"}}},
      {"point with four numbers",
       [](json& j) {
         j["screws"][2]["position"] = {1, 2, 3, 4};
       },
       {{"screws[2].position", "must be [x, y] or [x, y, z]"}}},
      {"huge coordinate",
       [](json& j) { j["plates"][0]["outline"][1][0] = 1e300; },
       {{"plates[0].outline[1][0]", "out of range"}}},
      {"bad plate colour",
       [](json& j) { j["plates"][0]["color"] = "orange"; },
       {{"plates[0].color", "must be \"#RRGGBB\" or \"#RRGGBBAA\""}}},
      {"unknown colour",
       [](json& j) { j["screws"][3]["color"] = "purple"; },
       {{"screws[3].color",
         "unknown colour \"purple\" (one of blue, cyan, gray, green, orange, pink, red, violet, "
         "yellow, none)"}}},
      {"screw coloured none",
       [](json& j) { j["screws"][0]["color"] = "none"; },
       {{"screws[0].color", "none is not a screw colour"}}},
      {"unknown shape",
       [](json& j) { j["screws"][1]["shape"] = "hexagon"; },
       {{"screws[1].shape", "unknown shape \"hexagon\""}}},
      {"unknown attribute",
       [](json& j) { j["screws"][0]["attribute"] = "fire"; },
       {{"screws[0].attribute", "unknown attribute \"fire\""}}},
      {"unknown slot shape",
       [](json& j) { j["boxes"]["queue"][2]["slots"][0] = "circle"; },
       {{"boxes.queue[2].slots[0]", "unknown shape \"circle\""}}},
      {"ice and door on one screw",
       [](json& j) { j["screws"][3]["door"] = "open"; },
       {{"screws[3].door", "a door state on a screw whose attribute is ice"}}},
      {"unknown door state",
       [](json& j) { j["screws"][4]["door"] = "ajar"; },
       {{"screws[4].door", "unknown door state \"ajar\" (one of open, close)"}}},
      {"bad id",
       [](json& j) { j["screws"][8]["id"] = "s 9"; },
       {{"screws[8].id", "must be 1 to 64 letters"}, {"ropes[0].endScrew", "no screw with id \"s9\""}}},
      {"duplicate screw id",
       [](json& j) { j["screws"][4]["id"] = "s1"; },
       {{"screws[4].id", "duplicate screw id \"s1\" (also screws[0])"},
        {"plates[1].otherScrews[0]", "no screw with id \"s5\""}}},
      {"duplicate plate id",
       [](json& j) { j["plates"][2]["id"] = "top"; },
       {{"plates[2].id", "duplicate plate id \"top\" (also plates[0])"}}},
      {"hold reference to a missing screw",
       [](json& j) { j["plates"][1]["holdingScrews"][0] = "s99"; },
       {{"plates[1].holdingScrews[0]", "no screw with id \"s99\""}}},
      {"screw on two plates",
       [](json& j) { j["plates"][0]["otherScrews"] = {"s3"}; },
       {{"plates[1].holdingScrews[0]", "screw \"s3\" is already listed at plates[0].otherScrews[0]"}}},
      {"box slots do not match the screws",
       [](json& j) { j["boxes"]["queue"][0]["slots"][2] = "star"; },
       {{"boxes.queue", "red normal: 2 box slots but 3 screws on the board"},
        {"boxes.queue", "red star: 1 box slots but 0 screws on the board"}}},
      {"a box too many",
       [](json& j) {
         // Green is used by no screw in the example, so the extra box gives one slot against zero
         // screws and leaves the other colour counts balanced.
         j["boxes"]["queue"].push_back({{"color", "green"}, {"slots", {"normal"}}});
       },
       {{"boxes.queue", "green normal: 1 box slots but 0 screws"}}},
      {"box coloured none",
       [](json& j) { j["boxes"]["queue"][0]["color"] = "none"; },
       {{"boxes.queue[0].color", "none is not a box colour"}}},
      {"box without slots",
       [](json& j) { j["boxes"]["queue"][0]["slots"] = json::array(); },
       {{"boxes.queue[0].slots", "must hold at least one slot"}}},
      {"three queue positions",
       [](json& j) {
         // Both lists lose their fourth position. Shortening only one would make their lengths
         // differ and report that problem instead of, or besides, the low count.
         j["boxes"]["posSingle"].erase(3);
         j["boxes"]["posMultiple"].erase(3);
       },
       {{"boxes.posSingle", "has 3 positions; the queue needs at least 4"}}},
      {"queue position lists of different lengths",
       [](json& j) {
         // The JSON library turns a braced pair into an object entry only when its first item is a
         // string, so this appends the point [9, 0]. That makes five positions against four.
         j["boxes"]["posMultiple"].push_back({9, 0});
       },
       {{"boxes.posMultiple", "has 5 positions but posSingle has 4"}}},
      {"open position is the exit",
       [](json& j) { j["boxes"]["indexPosSingleCenter"] = 3; },
       {{"boxes.indexPosSingleCenter", "must be from 2 to 2"}}},
      {"box moves take no time",
       [](json& j) { j["boxes"]["timeMoveBox"] = 0; },
       {{"boxes.timeMoveBox", "must be above 0 seconds"}}},
      {"more active holding slots than slots",
       [](json& j) { j["holdingRow"]["active"] = 7; },
       {{"holdingRow.active", "must be from 1 to 6"}}},
      {"fewer holding slots than the default active count",
       [](json& j) {
         // Replacing the whole object also drops its active count. The default of 5 then applies,
         // and it does not fit a row of two slots.
         j["holdingRow"] = {{"slots", {{0, 0}, {1, 0}}}};
       },
       {{"holdingRow.active", "missing: the default of 5 active slots is more than the row's 2"}}},
      {"chain to a missing screw",
       [](json& j) { j["chains"][0]["mainScrew"] = "ghost"; },
       {{"chains[0].mainScrew", "no screw with id \"ghost\""}}},
      {"chain to itself",
       [](json& j) { j["chains"][0]["mainScrew"] = "s7"; },
       {{"chains[0]", "chains screw \"s7\" to itself"}}},
      {"two chains from one free screw",
       [](json& j) {
         // The main screw s1 exists and is free to be used, so the only fault is that s7 is
         // already the extraScrew of the first chain.
         j["chains"].push_back({{"extraScrew", "s7"}, {"mainScrew", "s1"}});
       },
       {{"chains[1].extraScrew", "screw \"s7\" is already the free end of chains[0]"}}},
      {"unknown chain length",
       [](json& j) { j["chains"][0]["typeLength"] = "mt_12"; },
       {{"chains[0].typeLength", "unknown chain length \"mt_12\" (one of mt_6, mt_8, mt_10)"}}},
      {"rope to a missing screw",
       [](json& j) { j["ropes"][0]["endScrew"] = "s10"; },
       {{"ropes[0].endScrew", "no screw with id \"s10\""}}},
      {"rope tying a screw to itself",
       [](json& j) { j["ropes"][0]["endScrew"] = "s8"; },
       {{"ropes[0]", "ties screw \"s8\" to itself"}}},
      {"screw on two ropes",
       [](json& j) {
         // s9 is the end of the first rope and the start of this one: a screw may be tied once, no
         // matter at which end.
         j["ropes"].push_back({{"startScrew", "s9"}, {"endScrew", "s1"}});
       },
       {{"ropes[1].startScrew", "screw \"s9\" is already tied by ropes[0]"}}},
      {"focus on a missing screw",
       [](json& j) { j["screwFocus"][1] = "s0"; },
       {{"screwFocus[1]", "no screw with id \"s0\""}}},
      {"focus twice on one screw",
       [](json& j) { j["screwFocus"][1] = "s1"; },
       {{"screwFocus[1]", "screw \"s1\" is already screwFocus[0]"}}},
      {"outline of two corners",
       [](json& j) {
         // The plate keeps its stored pieces, yet one error is expected, so pieces are not
         // measured against an outline that was itself refused.
         j["plates"][2]["outline"] = {{0, 0}, {1, 0}};
       },
       {{"plates[2].outline", "outline has fewer than 3 corners"}}},
      {"self-intersecting outline",
       [](json& j) {
         // In this order the corners form a bow tie: the edge from (0,0) to (1,1) crosses the edge
         // from (1,0) to (0,1) at (0.5,0.5).
         j["plates"][0]["outline"] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
       },
       {{"plates[0].outline", "outline crosses or touches itself"}}},
      {"degenerate outline",
       [](json& j) {
         // Three corners on one line pass the corner count but enclose no area. The expected text
         // is just the word outline, which leaves open which of the outline checks speaks up.
         j["plates"][0]["outline"] = {{0, 0}, {1, 0}, {2, 0}};
       },
       {{"plates[0].outline", "outline"}}},
      {"concave piece",
       [](json& j) { j["plates"][1]["pieces"] = {j["plates"][1]["outline"]}; },
       {{"plates[1].pieces[0]", "piece is not convex"}}},
      {"piece of nine corners",
       [](json& j) {
         json nine = json::array();
         // Nine steps of 0.6981317 radians add up to about 6.2832, one full turn, so this is a
         // regular convex polygon and its corner count is the only thing wrong with the piece
         // itself.
         for (int i = 0; i < 9; ++i) nine.push_back({0.5 * std::cos(i * 0.6981317), 0.5 * std::sin(i * 0.6981317)});
         // The braces wrap the polygon into a list of one piece, hence pieces[0] in the expected
         // path. Its area does not match the plate's either, but a refused piece is not followed
         // by an area error.
         j["plates"][0]["pieces"] = {nine};
       },
       {{"plates[0].pieces[0]", "piece has more than 8 corners"}}},
      {"pieces short of the outline",
       [](json& j) { j["plates"][1]["pieces"].erase(1); },
       {{"plates[1].pieces", "pieces cover an area of 3.000000 but the outline's is 4.500000"}}},
      {"overlapping pieces",
       [](json& j) {
         // The outline of this plate is convex and serves as a piece by itself, covering all 4.8.
         // The square adds 1.2 * 1.2 = 1.44, which gives the 6.24 in the message; overlap is
         // noticed through the sum of areas.
         j["plates"][0]["pieces"] = {Square(-2, -0.6, 1.2), j["plates"][0]["outline"]};
       },
       {{"plates[0].pieces", "pieces cover an area of 6.240000 but the outline's is 4.800000"}}},
      {"empty pieces",
       [](json& j) { j["plates"][2]["pieces"] = json::array(); },
       {{"plates[2].pieces", "must hold at least one piece"}}},
      {"pieces required",
       [](json& j) { j["plates"][0].erase("pieces"); },
       {{"plates[0].pieces", "missing (a shipped level carries its convex pieces)"}},
       {.piecesRequired = true}},
  };
  for (const BrokenCase& c : cases) {
    // Each case starts from an untouched copy, so edits cannot add up from one case to the next.
    json broken = example;
    c.edit(broken);
    const LevelParseResult result = ParseLevel(broken.dump(), "Level/Broken.json", c.options);
    EXPECT_FALSE(result.ok()) << c.name;
    // This has to stop the test, because the loop below uses one index for both lists. The printed
    // list shows which errors were extra or missing.
    ASSERT_EQ(result.errors.size(), c.errors.size()) << c.name << "\n" << Describe(result.errors);
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
      const LevelError& e = result.errors[i];
      EXPECT_EQ(e.file, "Level/Broken.json") << c.name;
      EXPECT_EQ(e.element, c.errors[i].element) << c.name << "\n" << Describe(result.errors);
      EXPECT_NE(e.problem.find(c.errors[i].problem), std::string::npos) << c.name << "\n" << Describe(result.errors);
    }
  }
}

TEST(LevelFile, NonFiniteAndMalformedTextIsAnErrorNotACrash) {
  std::string text = Fixture("example.json");
  const std::string position = "\"position\": [0, 1.5, 0]";
  // The search text must match the fixture down to its spaces. If it were not found, the replace
  // calls below would get npos as their position and throw.
  ASSERT_NE(text.find(position), std::string::npos);
  // JSON cannot spell infinity: an overflowing literal is bad JSON, a value beyond a float is out of range.
  std::string infinite = text;
  // 1e999 does not fit a double, so the JSON parser itself gives up and the error names no
  // element.
  infinite.replace(infinite.find(position), position.size(), "\"position\": [0, 1e999, 0]");
  const auto overflow = ParseLevel(infinite, "inf.json");
  ASSERT_EQ(overflow.errors.size(), 1u) << Describe(overflow.errors);
  EXPECT_EQ(overflow.errors[0].element, "");
  EXPECT_NE(overflow.errors[0].problem.find("number overflow"), std::string::npos) << overflow.errors[0].problem;
  std::string beyondFloat = text;
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38. It gets through the
  // JSON parser and must be caught by the coordinate limit, before any conversion to float. The
  // first match in the file is the position of plates[0], and index 1 is its y.
  beyondFloat.replace(beyondFloat.find(position), position.size(), "\"position\": [0, 1e39, 0]");
  const auto outOfRange = ParseLevel(beyondFloat, "float.json");
  ASSERT_EQ(outOfRange.errors.size(), 1u) << Describe(outOfRange.errors);
  EXPECT_EQ(outOfRange.errors[0].element, "plates[0].position[1]");
  EXPECT_EQ(outOfRange.errors[0].problem, "is out of range (more than 10000 in size)");

  // Besides plain syntax errors the list holds empty text, 200000 opened arrays, which must be
  // refused without exhausting the call stack, and bytes that are not valid UTF-8. Each must end
  // in a single error for the whole file.
  for (const std::string& bad : {std::string("NaN"), std::string(""), std::string("{\"version\": 1,}"),
                                 std::string(200000, '['), std::string("{\"a\":\"\xff\xfe\"}")}) {
    const auto r = ParseLevel(bad, "bad.json");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].element, "");
    EXPECT_EQ(r.errors[0].problem.rfind("not valid JSON", 0), 0u) << r.errors[0].problem;
  }
}

TEST(LevelFile, SizeLimitsRefuseOversizedLevels) {
  const json example = json::parse(Fixture("example.json"));
  // Grows a list to the given count with copies of its first entry. Numbering starts at the
  // current size, so three plates grown to 201 gain p3 to p200 and no new id repeats another.
  const auto copies = [](json& list, std::size_t count, const char* prefix) {
    // Taken by value, because push_back may move the array's storage and leave a reference to its
    // first entry dangling.
    const json first = list[0];
    for (std::size_t i = list.size(); i < count; ++i) {
      json copy = first;
      copy["id"] = prefix + std::to_string(i);
      // A screw may be listed by one plate only, so copies that kept the list would each add
      // errors that have nothing to do with size.
      if (copy.contains("holdingScrews")) copy.erase("holdingScrews");
      list.push_back(copy);
    }
  };
  struct Case {
    const char* name;
    std::function<void(json&)> grow;
    const char* element;
    const char* problem;
  };
  // Counts go just past what is allowed, such as 201 plates where 200 may be held. For the layer
  // limit, growing 3 plates to 70 adds 67 copies to the first plate on layer 1, so at least 68
  // share it, above 64 but well below the limit for the whole level.
  const std::vector<Case> cases = {
      {"plates", [&](json& j) { copies(j["plates"], 201, "p"); }, "plates", "holds 201 plates; a level holds at most 200"},
      {"plates on one layer", [&](json& j) { copies(j["plates"], 70, "p"); }, "plates", "more than 64 plates on layer 1"},
      {"screws", [&](json& j) { copies(j["screws"], 501, "x"); }, "screws", "holds 501 screws"},
      {"box slots", [](json& j) { j["boxes"]["queue"][0]["slots"] = json(std::vector<std::string>(9, "normal")); },
       "boxes.queue[0].slots", "holds 9 slots"},
      {"holding slots", [](json& j) { j["holdingRow"]["slots"] = json(std::vector<std::vector<int>>(17, {0, 0})); },
       "holdingRow.slots", "holds 17 points"},
      {"outline corners",
       [](json& j) {
         json outline = json::array();
         // Corners evenly spaced on a circle make a proper convex outline, leaving their number as
         // the only fault.
         for (int i = 0; i < 65; ++i)
           outline.push_back({std::cos(i * 2 * M_PI / 65), std::sin(i * 2 * M_PI / 65)});
         j["plates"][0]["outline"] = outline;
         // The stored pieces belong to the old outline. Parsing here does not require pieces, so
         // the plate may go without them.
         j["plates"][0].erase("pieces");
       },
       "plates[0].outline", "holds 65 points"},
  };
  for (const Case& c : cases) {
    json level = example;
    c.grow(level);
    const auto result = ParseLevel(level.dump(), "big.json");
    ASSERT_FALSE(result.ok()) << c.name;
    // One matching error is enough here, unlike in the broken-file cases: added screws, for
    // example, also upset the balance between screws and box slots.
    EXPECT_TRUE(std::any_of(result.errors.begin(), result.errors.end(), [&](const LevelError& e) {
      return e.element == c.element && e.problem.find(c.problem) != std::string::npos;
    })) << c.name << "\n" << Describe(result.errors);
  }

  // Trailing spaces are legal JSON, so the length is all that is wrong with this text. It exceeds
  // the limit by exactly the size of the fixture.
  const std::string padded = Fixture("example.json") + std::string(LevelLimits::kFileBytes, ' ');
  const auto tooLong = ParseLevel(padded, "long.json");
  ASSERT_EQ(tooLong.errors.size(), 1u);
  EXPECT_NE(tooLong.errors[0].problem.find("a level file holds at most 1048576"), std::string::npos);
}

TEST(LevelFile, GarbageBytesAreEscapedInErrors) {
  json level = json::parse(Fixture("example.json"));
  // The control character is written by dump as an escape, and the parser turns it back into a raw
  // byte of the field name. The error path must then show it as the four visible characters \x01.
  level["plates"][0]["colour\x01"] = 1;
  const auto unknownField = ParseLevel(level.dump(), "garbage.json");
  const auto badJson = ParseLevel("{\"a\": \"\xff\xfe\x1b[2J\"}", "garbage.json");
  for (const auto* result : {&unknownField, &badJson}) {
    ASSERT_FALSE(result->errors.empty());
    for (const LevelError& e : result->errors) {
      const std::string text = e.ToString();
      // Only printable ASCII passes, so line breaks are refused too. Bytes from 0x80 up fail
      // either way: as negative numbers where char is signed, as too large where it is not.
      EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) << text;
    }
  }
  EXPECT_EQ(unknownField.errors[0].element, "plates[0].colour\\x01");
}

TEST(LevelFile, ErrorListIsCapped) {
  json many = json::parse(Fixture("example.json"));
  // Each added screw repeats the id s1 and so yields at least one error. 300 of them are enough
  // only while kMaxLevelErrors stays below that number.
  for (int i = 0; i < 300; ++i) many["screws"].push_back({{"id", "s1"}, {"position", {0, 0}}, {"color", "red"}});
  const auto result = ParseLevel(many.dump(), "many.json");
  // The extra entry is the closing note that the list was cut short; it comes on top of the cap
  // and does not replace a real error.
  ASSERT_EQ(result.errors.size(), kMaxLevelErrors + 1);
  EXPECT_EQ(result.errors.back().problem, "too many errors; the rest are not listed");
}

TEST(LevelFile, DocumentedExampleIsAValidLevel) {
  const std::string doc = ReadText(kRepo / "docs/level-format.md");
  // The example is the first JSON block in the document, so another one placed before it would be
  // tested instead.
  const auto start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // The opening marker is 8 characters long, counting its line break. Searching from behind it
  // keeps the opening fence from being taken for the closing one, and the same 8 is left out of
  // the extracted text.
  const auto end = doc.find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  const auto result =
      ParseLevel(doc.substr(start + 8, end - start - 8), "docs/level-format.md", {.piecesRequired = true});
  EXPECT_TRUE(result.ok()) << Describe(result.errors);
}

TEST(LevelFile, LargestFixtureIsValid) {
  // With piecesRequired set, the 30 plates must all carry stored pieces; nothing is filled in for
  // them here.
  const auto result = ParseLevel(Fixture("large.json"), "large.json", {.piecesRequired = true});
  ASSERT_TRUE(result.ok()) << Describe(result.errors);
  EXPECT_EQ(result.document->plates.size(), 30u);
  EXPECT_EQ(result.document->screws.size(), 120u);
}

// Random damage to a valid level: whatever comes out, parsing answers with a document or errors and
// never crashes (the sanitizers watch every run).
TEST(LevelFile, FuzzedLevelsNeverCrash) {
  const std::string text = Fixture("example.json");
  const json tree = json::parse(text);
  // The fixed seed repeats the same run each time, so a failure can be reproduced. The
  // distribution below is not specified bit for bit by the standard, so another standard library
  // may produce other inputs.
  std::mt19937 random(20240611);
  // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap around to the largest
  // size and the index would lie outside whatever is being picked from.
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const std::vector<std::string> tokens = {"{",      "}",        "[",  "]",     ",",      ":",
                                           "\"",     "-",        "0",  "1e999", "-1e400", "null",
                                           "true",   "\"none\"", "[]", "{}",    "1.5",    "99999999999999999999",
                                           "\\u0000"};
  // All of these are legal JSON, so they test the checks on types, ranges, names and references
  // rather than the syntax.
  const std::vector<json> values = {nullptr,
                                    true,
                                    -1,
                                    0,
                                    2,
                                    33,
                                    1.5,
                                    1e300,
                                    "",
                                    "s1",
                                    "red",
                                    "none",
                                    "star",
                                    json::array(),
                                    json::object(),
                                    json::array({0, 0}),
                                    json::array({{0, 0}, {1, 0}})};

  int parsedOk = 0;
  // Even rounds damage the text and mostly try the JSON parser; odd rounds damage the parsed tree
  // and so reach the level checks behind it. Each kind gets 300 rounds.
  for (int round = 0; round < 600; ++round) {
    std::string mutated;
    if (round % 2 == 0) {
      mutated = text;
      for (std::size_t edits = 1 + pick(4); edits > 0; --edits) {
        const std::size_t at = pick(mutated.size());
        switch (pick(4)) {
          case 0:
            mutated[at] = static_cast<char>(pick(256));
            break;
          case 1:
            // The erased length may run past the end, as std::string cuts it to what is left.
            mutated.erase(at, 1 + pick(12));
            break;
          case 2:
            mutated.insert(at, tokens[pick(tokens.size())]);
            break;
          default:
            // substr returns a separate string, so inserting a stretch of the text into itself
            // does not read from storage that is being moved.
            mutated.insert(at, mutated.substr(pick(mutated.size()), 1 + pick(40)));
            break;
        }
        // Erasing can remove everything, and the next edit would then call pick with 0.
        if (mutated.empty()) mutated = "{";
      }
    } else {
      json damaged = tree;
      for (std::size_t edits = 1 + pick(3); edits > 0; --edits) {
        // Walk down a random path and replace or remove what is there.
        json* node = &damaged;
        // At each level the walk goes deeper with a chance of two in three, and it ends at plain
        // values and empty containers. Testing for empty before picking keeps pick from being
        // called with 0. It may also stop at once, which replaces the whole document.
        while ((node->is_object() || node->is_array()) && !node->empty() && pick(3) != 0) {
          auto it = node->begin();
          std::advance(it, static_cast<std::ptrdiff_t>(pick(node->size())));
          node = &*it;
        }
        *node = values[pick(values.size())];
      }
      // Dumping a tree gives well-formed JSON again, so odd rounds are never turned away for
      // syntax alone.
      mutated = damaged.dump();
    }
    const LevelParseResult result = ParseLevel(mutated, "fuzz.json");
    // A result must be consistent whatever the input: either it is ok and has no errors, or it is
    // not ok and has at least one.
    ASSERT_EQ(result.ok(), result.errors.empty()) << mutated;
    for (const LevelError& e : result.errors) ASSERT_EQ(e.file, "fuzz.json");
    if (result.ok()) {
      ++parsedOk;
      // The result is const and filling changes the document, so this works on a copy.
      LevelDocument doc = *result.document;
      // A level that passes parsing must also be one whose outlines can be split, even when the
      // damage removed its stored pieces.
      EXPECT_TRUE(doc.FillMissingPieces());
    }
  }
  // If no damaged level parsed, the check on FillMissingPieces above would never have run and the
  // test would pass without it.
  EXPECT_GT(parsedOk, 0);
}
