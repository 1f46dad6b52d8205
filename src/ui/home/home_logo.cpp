/*
 * Builds the game's name as a row of seven tiles from plain rounded panels and labels, with no
 * picture files. BuildLogo places and tilts an empty node for each letter, then hands it to
 * ScrewHead for an 'o' or to LetterTile for any other glyph. Both fill the tile from back to
 * front, shadow first, so the order of the calls is the order of the layers.
 */
#include <array>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/home/home_view_parts.h"
#include "ui/kit/palette.h"

namespace boltbox::home_view {
namespace {

constexpr engine::Vec2 kTile{112, 124};
// Less than a tile's width, so neighbouring tiles overlap by 4 units before tilting.
constexpr float kStep = 108;
constexpr float kCorner = 30;
constexpr engine::Color kShadow{0, 0, 0, 0.28f};
constexpr engine::Color kRecess{0.22f, 0.24f, 0.30f, 1};

engine::Color Darker(engine::Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }
// Moves each channel part of the way to white, so it cannot pass 1: 0.22 lightened by 0.45 gives
// 0.22 + 0.78 * 0.45, about 0.57.
engine::Color Lighter(engine::Color c, float by) { return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by, c.a}; }

struct Letter {
  char glyph;
  engine::Color color;
  float tilt;
};

// A round steel head with a cross recess, the size of a letter tile.
void ScrewHead(engine::Transform& tile) {
  constexpr engine::Color kSteel{0.78f, 0.81f, 0.87f, 1};
  const float d = kTile.x;
  // A corner radius of half the side turns each square panel into a disc.
  ui_kit::AddPanel(tile, "Shadow", {.position = {6, -10}, .size = {d, d}}, kShadow, d / 2);
  ui_kit::AddPanel(tile, "Rim", {.size = {d, d}}, Darker(kSteel, 0.55f), d / 2);
  ui_kit::AddPanel(tile, "Face", {.size = {d - 14, d - 14}}, kSteel, (d - 14) / 2);
  ui_kit::AddPanel(tile, "Shine", {.position = {-14, 18}, .size = {d * 0.5f, d * 0.3f}}, Lighter(kSteel, 0.5f), d * 0.15f);
  ui_kit::AddPanel(tile, "Hollow", {.size = {d * 0.5f, d * 0.5f}}, Darker(kSteel, 0.8f), d * 0.25f);
  // Two equal bars, one turned by 90 degrees, make the cross. They are about 49 units long, so
  // they stay inside the 56-unit hollow.
  for (const float turn : {0.0f, 90.0f}) {
    engine::ui::Image* bar = ui_kit::AddPanel(tile, "Recess", {.size = {d * 0.44f, d * 0.13f}}, kRecess, d * 0.065f);
    bar->transform().setLocalRotationZ(turn);
  }
}

void LetterTile(engine::Transform& tile, const Letter& letter) {
  ui_kit::AddPanel(tile, "Shadow", {.position = {6, -10}, .size = kTile}, kShadow, kCorner);
  ui_kit::AddPanel(tile, "Rim", {.size = kTile}, Darker(letter.color, 0.55f), kCorner);
  // The face is 6 units smaller on each side and its corner radius is 6 less, which keeps the rim
  // equally wide round the corners.
  ui_kit::AddPanel(tile, "Face", {.size = kTile - engine::Vec2{12, 12}}, letter.color, kCorner - 6);
  ui_kit::AddPanel(tile, "Shine", {.position = {0, kTile.y / 2 - 22}, .size = {kTile.x - 30, 14}}, Lighter(letter.color, 0.45f), 7);
  ui_kit::AddLabel(tile, "GlyphShadow", {.position = {3, -5}, .size = kTile}, std::string(1, letter.glyph), 96, {0, 0, 0, 0.25f});
  ui_kit::AddLabel(tile, "Glyph", {.size = kTile}, std::string(1, letter.glyph), 96, ui_kit::kLightInk);
}

}  // namespace

void BuildLogo(engine::Transform& parent, const ui_kit::Placement& place) {
  const std::array<Letter, 7> letters{{{'b', {0.22f, 0.46f, 0.95f, 1}, -6},
                                       {'o', {}, 0},
                                       {'l', {0.30f, 0.78f, 0.36f, 1}, -3},
                                       {'t', {1.0f, 0.78f, 0.18f, 1}, 5},
                                       {'b', {1.0f, 0.58f, 0.16f, 1}, -5},
                                       {'o', {}, 0},
                                       {'x', {0.60f, 0.36f, 0.90f, 1}, 4}}};
  engine::Transform& logo = ui_kit::AddNode(parent, "Logo", place)->transform();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // Centres the row on the logo's node: with seven letters x runs from -3 * 108 = -324 to 324.
    const float x = (static_cast<float>(i) - (letters.size() - 1) / 2.0f) * kStep;
    const float lift = (i % 2 == 0) ? 6 : -6;
    engine::Transform& tile = ui_kit::AddNode(logo, "Tile", {.position = {x, lift}, .size = kTile})->transform();
    tile.setLocalRotationZ(letters[i].tilt);
    if (letters[i].glyph == 'o')
      ScrewHead(tile);
    else
      LetterTile(tile, letters[i]);
  }
}

}  // namespace boltbox::home_view
