#pragma once
// What lies behind the board: the workshop wall (a violet-blue gradient under a faint lattice of
// screw recesses) over the whole screen and, in the world, the birch pegboard the plates hang on, in
// its wooden frame with its drop shadow. None of it moves during play, so it is painted once into a
// picture of the screen's size and drawn as one copied texture; it is painted again when the screen
// or the view changes. The engine keeps the last few pictures painted, so a scene built again on
// the same screen (the next level, the home screen after it) paints nothing.
#include <memory>
#include <optional>

#include "platform/engine/math.h"
#include "platform/render/affine2d.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"

namespace engine {
class Engine;
class Painter;
class Texture;
}  // namespace engine

namespace boltbox {

namespace backdrop_palette {
inline constexpr engine::Color kWallTop{0x6F / 255.0f, 0x7C / 255.0f, 0xC0 / 255.0f, 1};
inline constexpr engine::Color kWallBottom{0x3D / 255.0f, 0x3A / 255.0f, 0x72 / 255.0f, 1};
inline constexpr engine::Color kWallPattern{1, 1, 1, 0.06f};
inline constexpr engine::Color kPegboardTop{0xEF / 255.0f, 0xE2 / 255.0f, 0xC8 / 255.0f, 1};
inline constexpr engine::Color kPegboardBottom{0xE2 / 255.0f, 0xCF / 255.0f, 0xAE / 255.0f, 1};
inline constexpr engine::Color kPegHole{0xC2 / 255.0f, 0xA7 / 255.0f, 0x82 / 255.0f, 1};
inline constexpr engine::Color kFrameWood{0xB5 / 255.0f, 0x7F / 255.0f, 0x52 / 255.0f, 1};
inline constexpr engine::Color kFrameLight{0xD4 / 255.0f, 0x9F / 255.0f, 0x6E / 255.0f, 1};
inline constexpr engine::Color kFrameDark{0x80 / 255.0f, 0x53 / 255.0f, 0x2F / 255.0f, 1};
}  // namespace backdrop_palette

// The pegboard's rectangle in world units; its width is also held inside the view.
struct Pegboard {
  float top = 4.0f;
  float bottom = -7.25f;
  float halfWidth = 5.25f;
  float frame = 0.22f;  // the wooden border, inside the rectangle
  float viewMargin = 0.14f;  // least room kept between the frame and the screen's edges
  bool operator==(const Pegboard&) const = default;
};

// The pegboard's world rectangle for a view (world to render pixels) of a screen: its half width
// shrinks to fit a narrow view.
struct WorldRect {
  engine::Vec2 min, max;
};
WorldRect PegboardRect(const Pegboard& pegboard, const engine::Affine2D& view, engine::PixelSize screen);

// Paints the wall over the whole screen and, when given, the pegboard through the view.
void PaintBackdrop(engine::Painter& painter, engine::PixelSize screen, const engine::Affine2D& view,
                   const std::optional<Pegboard>& pegboard);

class BoardBackdrop : public engine::Renderer {
 public:
  // Below everything else on the first sorting layer.
  static constexpr int kOrder = -1000;
  // Nothing: the wall only (the home and splash screens).
  std::optional<Pegboard> pegboard = Pegboard{};

  void Draw(engine::Painter& painter) override;
  int paintCount() const { return paintCount_; }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const engine::Texture> picture_;
  engine::PixelSize paintedSize_{};
  engine::Affine2D paintedView_{};
  int paintCount_ = 0;  // pictures this backdrop painted itself, not found already painted
};

// Adds the backdrop to a new object of the active scene.
BoardBackdrop* AddBackdrop(engine::Engine& engine, std::optional<Pegboard> pegboard);

}  // namespace boltbox
