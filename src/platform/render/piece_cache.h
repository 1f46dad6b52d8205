#pragma once
// Pictures of board pieces (a plate, a screw's head, a shadow) drawn once per look and scale and
// then shown as one textured quad a frame, turned and moved with the piece: a busy board costs a
// few hundred quads instead of tens of thousands of anti-aliased triangles.
//
// A picture is made at the piece's first placement on screen, so while it rests where it was
// drawn the quad lands texel on pixel and shows exactly what drawing it would; moved or turned it
// is sampled bilinearly. Scales are told apart in steps of about half a percent, so a piece
// breathing or growing gets a picture per step and is never stretched further than that.
#include "platform/render/affine2d.h"
#include "platform/render/render_backend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace engine {

class Painter;
class Texture;

class PieceCache {
 public:
  // Draws what `draw` paints at the painter's current transform (it must paint relative to it and
  // nothing else), from the picture kept for `look` at this scale, made now if there is none.
  void Draw(Painter& painter, std::uint64_t look, const std::function<void(Painter&)>& draw);
  // Once a frame: pictures not shown for a while are dropped, and the oldest ones beyond the
  // budget (pixels) too.
  void EndFrame(std::size_t pixelBudget);
  void Clear();
  std::size_t size() const { return entries_.size(); }
  std::size_t pixels() const { return pixels_; }

 private:
  struct Entry {
    std::shared_ptr<const Texture> picture;  // null: the piece paints nothing, or is drawn directly
    bool direct = false;  // textured or huge: not worth a picture
    Affine2D pictureToLocal;  // a picture pixel to the piece's space
    std::uint64_t lastUsed = 0;
    std::size_t pixels = 0;
  };
  Entry Make(Painter& painter, const Affine2D& linear, const std::function<void(Painter&)>& draw);

  std::unordered_map<std::uint64_t, Entry> entries_;
  std::size_t pixels_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
