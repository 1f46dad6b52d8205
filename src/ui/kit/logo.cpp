/*
 * Builds the logo as a tree of interface nodes: an outer node placed by the caller, an inner one
 * carrying the fit scale, and a tilted slot per entry of the tile table. A slot stacks shadow,
 * edge, face and shine, then takes either a screw head or a shadowed letter. The pieces sit inside
 * the slot, so they share its tilt and rise.
 */
#include "ui/kit/logo.h"

#include <array>
#include <string>

#include "game/gameplay/level_builder.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_rim.h"

namespace boltbox::ui_kit {

namespace {

constexpr float kTile = 124;
constexpr float kGap = 10;
constexpr float kCorner = 30;
constexpr float kLetterSize = 104;
constexpr engine::Color kShadow{0.05f, 0.04f, 0.12f, 0.35f};
constexpr engine::Color kHighlight{1, 1, 1, 0.3f};
constexpr engine::Color kLetterShadow{0, 0, 0, 0.3f};
constexpr engine::Color kSteel{0.86f, 0.88f, 0.92f, 1};
constexpr engine::Color kSteelRim{0.45f, 0.48f, 0.55f, 1};
constexpr engine::Color kRecess{0.3f, 0.32f, 0.38f, 1};

// One entry of the row, read left to right; tilt turns the slot and rise shifts it off the row's
// middle line.
struct Tile {
  char letter;
  ColorScrew color;
  float tilt;  // degrees
  float rise;  // canvas units
};

constexpr std::array<Tile, 7> kTiles = {{
    {'b', ColorScrew::red, -7, 4},
    {'o', ColorScrew::orange, 5, -6},
    {'l', ColorScrew::yellow, -3, 8},
    {'t', ColorScrew::green, 6, -2},
    {'b', ColorScrew::cyan, -5, 6},
    {'o', ColorScrew::blue, 4, -5},
    {'x', ColorScrew::violet, -6, 3},
}};

// A screw head in place of an "o": a steel disc with a rim and a cross recess.
void AddScrewHead(engine::Transform& tile) {
  // With a tile of 124 this is about 81.8 units; half of it as corner radius turns the square into
  // a disc. The head is 10 units smaller and slightly offset, so the rim shows unevenly around it.
  const float d = kTile * 0.66f;
  AddPanel(tile, "Rim", {.size = {d, d}}, kSteelRim, d / 2);
  AddPanel(tile, "Head", {.position = {-2, 3}, .size = {d - 10, d - 10}}, kSteel, (d - 10) / 2);
  // The same bar is laid twice, at 45 and -45 degrees, to make the cross.
  for (const float turn : {45.0f, -45.0f}) {
    AddPanel(tile, "Recess", {.size = {d * 0.56f, d * 0.14f}}, kRecess, d * 0.07f)->transform().setLocalRotationZ(turn);
  }
}

}  // namespace

engine::ui::RectTransform* AddLogo(engine::Transform& parent, std::string_view name, const Placement& placement) {
  // Only the width counts: a placement 480 wide gives a scale of 0.5 and an outer node of 480 x
  // 95, and the placement's height and pivot are ignored.
  const float scale = placement.size.x / kLogoSize.x;
  engine::ui::RectTransform* outer = AddNode(parent, name, {.position = placement.position, .size = kLogoSize * scale,
                                                            .anchor = placement.anchor, .pivot = kCentre});
  // The fit to the given width lives on an inner node, so a screen may scale the logo itself.
  engine::ui::RectTransform* logo = AddNode(outer->transform(), "Tiles", {.size = kLogoSize});
  logo->transform().setLocalScale({scale, scale, 1});
  const float step = kTile + kGap;
  // Centres the row on the node: the step is 134, so seven tiles run from -402 to 402 and span 928
  // units, inside the logo's 960 before tilt.
  const float first = -step * float(kTiles.size() - 1) / 2;
  for (std::size_t i = 0; i < kTiles.size(); ++i) {
    const Tile& t = kTiles[i];
    const engine::Color face = DrawColor(t.color);
    const std::string id = "Tile" + std::to_string(i);
    engine::ui::RectTransform* slot =
        AddNode(logo->transform(), id, {.position = {first + step * float(i), t.rise}, .size = {kTile, kTile}});
    slot->transform().setLocalRotationZ(t.tilt);
    engine::Transform& tile = slot->transform();
    AddPanel(tile, "Shadow", {.position = {6, -10}, .size = {kTile, kTile}}, kShadow, kCorner);
    AddPanel(tile, "Edge", {.size = {kTile, kTile}}, engine::Scaled(face, 0.62f), kCorner);
    // Smaller than the edge panel and raised by 4, the face leaves the darker colour showing 5
    // units at the sides, 2 above and 10 below, which gives the tile its thickness.
    AddPanel(tile, "Face", {.position = {0, 4}, .size = {kTile - 10, kTile - 12}}, face, kCorner - 4);
    AddPanel(tile, "Shine", {.position = {0, kTile * 0.3f}, .size = {kTile - 34, 14}}, kHighlight, 7);
    if (t.letter == 'o') {
      AddScrewHead(tile);
      continue;
    }
    const std::string letter(1, t.letter);
    AddTitle(tile, "LetterShadow", {.position = {3, -3}, .size = {kTile, kTile}}, letter, kLetterSize, kLetterShadow);
    // Rimmed in the tile's own darker colour: white alone is lost on the yellow and cyan tiles.
    RimIfFaint(*AddTitle(tile, "Letter", {.size = {kTile, kTile}}, letter, kLetterSize, kLightInk), face);
  }
  return outer;
}

}  // namespace boltbox::ui_kit
