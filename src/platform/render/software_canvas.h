#pragma once
// The software drawing of one frame: the clear, every draw and clip change are kept in order as
// they arrive, and rasterised together when the frame is read or shown, in horizontal bands on a
// few threads at once (a band skips the draws that lie wholly outside its rows). Every band
// replays the whole list inside its rows, so the pixels are the same as drawing each call at once
// on one thread.
//
// Only what changed is drawn again: the frame's draws are matched, in order, against the last
// frame's, and the pixels that any unmatched draw (new, gone, moved or changed) can reach are
// drawn afresh from the whole list, clipped to them; every other pixel already holds what the
// list gives it. A pixel's bytes do not depend on how a clip cuts its rows (see Scan), so a frame
// drawn in parts is the frame drawn whole.
#include "platform/render/band_workers.h"
#include "platform/render/software_rasterizer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class SoftwareCanvas {
 public:
  // helpers: drawing threads besides the caller's.
  explicit SoftwareCanvas(int helpers);

  // Starts a frame into target, cleared to the colour. The pixels must stay valid until Finish,
  // and keep what was drawn into them until the next Begin on the same pixels.
  void Begin(const PixelView& target, Color clear);
  void Draw(std::span<const DrawVertex> vertices, std::span<const int> indices, const TexelImage* texture);
  void SetClip(std::optional<ScreenRect> clip);
  // Rasterises everything kept since Begin (or the last Finish) into the target.
  void Finish();
  // Lets go of the target once its frame is shown; nothing is drawn until the next Begin.
  void Release();
  const PixelView& target() const { return target_; }
  // The pixels the last Finish drew (for the benchmark's and tests' eyes).
  std::int64_t lastDrawnPixels() const { return lastDrawnPixels_; }

 private:
  struct Command {
    std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    const TexelImage* texture = nullptr;  // never read in the last frame's list: it may be gone
    std::uint64_t textureId = 0;
    std::optional<ScreenRect> clip;
    int top = 0, bottom = 0;  // the rows its vertices span
    ScreenRect reach;         // the pixels it can touch
    std::uint64_t fingerprint = 0;
  };
  // One frame's list, kept to compare the next one with.
  struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<Command> commands;
    std::optional<Color> clear;
    void Reset();
  };

  std::vector<ScreenRect> ChangedSinceLastFrame() const;
  bool SameDraw(const Command& a, const Command& b) const;
  // Draws the list from firstCommand on, inside the parts only (cleared first if asked).
  void DrawInside(std::span<const ScreenRect> parts, std::size_t firstCommand, bool clearFirst);

  PixelView target_;
  std::optional<ScreenRect> clip_;
  DrawList frame_, last_;
  bool lastValid_ = false;  // last_ is what the target's pixels show
  bool finished_ = false;   // this frame was rasterised once already
  std::size_t drawnUpTo_ = 0;
  PixelView lastTarget_;
  std::int64_t lastDrawnPixels_ = 0;
  BandWorkers workers_;
  std::vector<SoftwareRasterizer> bandRasterizers_;  // one per band, each drawn by one thread at a time
  std::vector<std::vector<const Command*>> bandCommands_;
};

}  // namespace engine
