#pragma once
// The software drawing of one frame: the clear, every draw and clip change are kept in order as
// they arrive, and rasterised together when the frame is read or shown, in horizontal bands on a
// few threads at once (a band skips the draws that lie wholly outside its rows). Every band replays the whole list inside its rows, so the pixels are the
// same as drawing each call at once on one thread.
#include "platform/render/band_workers.h"
#include "platform/render/software_rasterizer.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class SoftwareCanvas {
 public:
  // helpers: drawing threads besides the caller's.
  explicit SoftwareCanvas(int helpers);

  // Starts a frame into target, cleared to the colour. The pixels must stay valid until Finish.
  void Begin(const PixelView& target, Color clear);
  void Draw(std::span<const DrawVertex> vertices, std::span<const int> indices, const TexelImage* texture);
  void SetClip(std::optional<ScreenRect> clip);
  // Rasterises everything kept since Begin (or the last Finish) into the target.
  void Finish();
  // Lets go of the target once its frame is shown; nothing is drawn until the next Begin.
  void Release();
  const PixelView& target() const { return target_; }

 private:
  struct Command {
    std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    const TexelImage* texture = nullptr;
    std::optional<ScreenRect> clip;
    int top = 0, bottom = 0;  // the rows its vertices span
  };

  PixelView target_;
  std::optional<Color> clear_;
  std::optional<ScreenRect> clip_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> commands_;
  BandWorkers workers_;
  std::vector<SoftwareRasterizer> bandRasterizers_;  // one per band, each drawn by one thread at a time
};

}  // namespace engine
