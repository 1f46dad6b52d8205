#pragma once
// The procedural look of the board pieces the level builder makes: plates with rounded corners, a
// rim and their screw holes, screws drawn by their skeleton (shadow, thread, coloured head, shape
// mark), boxes with a lid and socketed, shape-marked slots, and the holding row's sockets. With the
// colour-blind aid on, screws and boxes also carry their colour's letter in a small badge.
#include <string_view>
#include <vector>

#include "game/board/screw_types.h"
#include "platform/engine/math.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_renderer.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace boltbox {

// Preference (int): 1 turns the colour-blind aid on. Read when a level is built.
inline constexpr std::string_view kColorBlindAidKey = "colorBlindAid";

// Behind the board, in the window and in screenshots.
inline constexpr engine::Color kBoardBackground{0.8f, 0.85f, 0.9f, 1};

struct BoardArtStyle {
  bool colorBlindAid = false;
  static BoardArtStyle FromPreferences(engine::Engine& engine);
};

// The letter the colour-blind aid shows: R O Y G C B V P, and S (steel) for gray.
char ColorLetter(ColorScrew color);
// Strokes of that letter in a box one unit tall centred on the origin; none for other letters.
std::vector<std::vector<engine::Vec2>> LetterStrokes(char letter);

// The outline with each corner replaced by an arc of up to `radius` (less where the edges beside
// it are short), convex and concave corners alike.
std::vector<engine::Vec2> RoundCorners(const std::vector<engine::Vec2>& outline, float radius);

// The slot icons of a box, indexed by TypeScew; entry 0 doubles as the plain (filled) slot.
std::vector<engine::Shape> SlotIcons();

// Draws a plate's face above its shadow and below its screws: the fill in the plate's colour, a lit
// bevel along the edges that face up and a shaded one along those that face down, the rim, and a
// countersunk hole with a bright lower lip for every screw.
class PlateDetail : public engine::Renderer {
 public:
  static constexpr int kOrder = 6;
  std::vector<engine::Vec2> outline;  // rounded, plate-local
  std::vector<engine::Vec2> holes;    // plate-local centres
  engine::Color color;
  engine::Color rimColor, bevelLight, bevelShade;
  std::vector<std::vector<engine::Vec2>> litEdges, shadedEdges;

  void Draw(engine::Painter& painter) override;

 private:
  void DrawFace(engine::Painter& painter) const;
};

// The runs of an outline whose corners face up (or down), moved `inset` inside it.
std::vector<std::vector<engine::Vec2>> FacingRuns(const std::vector<engine::Vec2>& outline, float inset, bool up);

// The plate's look on its "Sprite" object (which already carries the fill renderer): rounds the
// fill's corners and draws the face, the rim and the holes at the given plate-local points.
void DressPlate(engine::GameObject& sprite, const std::vector<engine::Vec2>& outline, engine::Color color,
                const std::vector<engine::Vec2>& holes);
// The screw's look on its "Body" object (which carries the skeleton); the head object's plain
// circle is kept for its size but no longer drawn.
void DressScrew(engine::GameObject& body, engine::GameObject& head, ColorScrew color, TypeScew type,
                const BoardArtStyle& style);
// The box body on the box object (its skeleton's "body" slot, so the closing squash shows).
void DressBox(engine::GameObject& box, float width, ColorScrew color, const BoardArtStyle& style);
void DressBoxSlot(engine::GameObject& slot, ColorScrew color);
void DressLid(engine::GameObject& cover, float width, ColorScrew color);
void DressHoldingSlot(engine::GameObject& slot);

}  // namespace boltbox
