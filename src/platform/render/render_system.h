#pragma once
// Draws the frame once the tree is final (EndFrame): every active renderer in sorting order
// through the world-to-screen transform, then the screen overlays, then presents. Without a
// backend it draws nothing, so headless runs need no setup.
#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/render/affine2d.h"
#include "platform/render/piece_cache.h"
#include "platform/render/render_backend.h"
#include "platform/render/sorting_layers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Engine;
class Renderer;
class ScreenOverlay;
class Component;

class RenderSystem : public EngineSystem {
 public:
  // Maps world points to render pixels (top-left origin, see screen_space.h) for an output of the
  // given size; CameraView installs one that looks through a Camera.
  using ViewProvider = std::function<Affine2D(PixelSize)>;

  explicit RenderSystem(Engine& engine) : engine_(engine) {}
  static RenderSystem& Of(Engine& engine);

  void setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }
  SortingLayers& sortingLayers() { return layers_; }
  void setClearColor(Color color) { clear_ = color; }
  // Without a provider one world unit is one pixel, y up, the origin at the screen's centre.
  void setViewProvider(ViewProvider provider) { view_ = std::move(provider); }
  static Affine2D DefaultView(PixelSize size);
  Affine2D worldToScreen() const;

  // Returns the creation index of the renderer.
  std::uint64_t Register(Renderer& renderer);
  void RegisterOverlay(Component& owner, ScreenOverlay& overlay);

  // The renderers that would be drawn now, in drawing order.
  std::vector<Renderer*> SortedRenderers();
  // The active, enabled ones of these renderers, in drawing order.
  std::vector<Renderer*> InDrawingOrder(const std::vector<Renderer*>& renderers);
  // Draws and presents a frame at once (EndFrame does this every frame).
  void Render();
  // The pixels of the next rendered frame, read just before it is presented; empty when the
  // backend keeps no pixels.
  void RequestCapture() { captureRequested_ = true; }
  std::optional<RgbaImage> TakeCapture() { return std::exchange(capture_, std::nullopt); }

  void EndFrame() override { Render(); }

  // Pieces drawn from kept pictures (on by default); off, every piece is drawn shape by shape.
  void setPieceCaching(bool on);
  const PieceCache& pieceCache() const { return pieces_; }

 private:
  struct OverlayEntry {
    Ref<Component> owner;
    ScreenOverlay* overlay;
  };

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  SortingLayers layers_;
  Color clear_{0, 0, 0, 1};
  ViewProvider view_;
  std::vector<Ref<Renderer>> renderers_;
  std::size_t prunedSize_ = 0;  // the list's length when its destroyed renderers were last dropped
  std::vector<OverlayEntry> overlays_;
  std::uint64_t nextCreationIndex_ = 1;
  PieceCache pieces_;
  bool piecesOn_ = true;
  bool captureRequested_ = false;
  std::optional<RgbaImage> capture_;
};

}  // namespace engine
