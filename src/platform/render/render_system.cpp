/*
 * Runs one frame from clear to present, sending the sorted renderers and then the overlays through
 * a single Painter. Both kinds register once and have no call to unregister; entries whose object
 * is gone are erased before drawing. A capture request waits in a flag until the next Render fills
 * capture_, and TakeCapture empties it.
 */
#include "platform/render/render_system.h"

#include "platform/engine/engine.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/screen_space.h"

#include <algorithm>

namespace engine {

RenderSystem& RenderSystem::Of(Engine& engine) {
  if (auto* system = engine.FindSystem<RenderSystem>()) return *system;
  return engine.AddSystem<RenderSystem>(engine);
}

Affine2D RenderSystem::worldToScreen() const {
  // Without a backend the size comes from Screen, so headless code can still map world points.
  const PixelSize size = backend_ ? backend_->outputSize() : Screen::Of(engine_).size();
  return view_ ? view_(size) : DefaultView(size);
}

Affine2D RenderSystem::DefaultView(PixelSize size) {
  // The translation applies first, then the y flip: at 540x960 world (10, 20) becomes (280, 500),
  // then (280, 460).
  return ScreenPointsToRenderPixels(size) * Affine2D::Translation({size.width / 2.0f, size.height / 2.0f});
}

std::uint64_t RenderSystem::Register(Renderer& renderer) {
  // Drawing drops destroyed renderers, but a run without a window never draws: dropping them here
  // too, whenever the list has doubled, keeps a long headless session from growing level by level.
  if (renderers_.size() >= 2 * prunedSize_ + 64) {
    // The first sweep comes at 64 entries; if 100 survive it, the next waits for 264.
    std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
    prunedSize_ = renderers_.size();
  }
  renderers_.emplace_back(&renderer);
  return nextCreationIndex_++;
}

void RenderSystem::RegisterOverlay(Component& owner, ScreenOverlay& overlay) {
  overlays_.push_back({Ref<Component>(&owner), &overlay});
}

std::vector<Renderer*> RenderSystem::SortedRenderers() {
  std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
  std::vector<Renderer*> all;
  all.reserve(renderers_.size());
  for (const Ref<Renderer>& ref : renderers_) all.push_back(ref.get());
  return InDrawingOrder(all);
}

std::vector<Renderer*> RenderSystem::InDrawingOrder(const std::vector<Renderer*>& renderers) {
  struct Keyed {
    int layer;
    int order;
    std::uint64_t created;
    Renderer* renderer;
  };
  // The layer name is resolved once per renderer here, not in each comparison.
  std::vector<Keyed> keyed;
  for (Renderer* r : renderers) {
    if (!r->isActiveAndEnabled()) continue;
    keyed.push_back({layers_.IndexOf(r->sortingLayerName()), r->sortingOrder(), r->creationIndex(), r});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Registered renderers have distinct creation indices, so equal layers and orders still sort
    // the same way each frame.
    return a.created < b.created;
  });
  std::vector<Renderer*> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(k.renderer);
  return out;
}

void RenderSystem::setPieceCaching(bool on) {
  piecesOn_ = on;
  if (!on) pieces_.Clear();
}

void RenderSystem::Render() {
  if (!backend_) return;
  const PixelSize size = backend_->outputSize();
  // Set before anything draws, so code that asks Screen while drawing sees this frame's size.
  Screen::Of(engine_).setSize(size);
  backend_->BeginFrame(clear_);
  Painter painter(*backend_);
  if (piecesOn_ && backend_->takesPiecePictures()) painter.setPieceCache(&pieces_);
  const Affine2D view = worldToScreen();
  for (Renderer* renderer : SortedRenderers()) {
    // Set again for each renderer, because the previous one may have left its own transform in the
    // painter.
    painter.setTransform(view);
    renderer->Draw(painter);
  }
  // Must precede the loop below, which dereferences each owner.
  std::erase_if(overlays_, [](const OverlayEntry& e) { return !e.owner; });
  std::vector<OverlayEntry> overlays;
  for (const OverlayEntry& e : overlays_)
    if (e.owner->isActiveAndEnabled()) overlays.push_back(e);
  // Stable, so overlays of equal order keep their registration order.
  std::stable_sort(overlays.begin(), overlays.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
    return a.overlay->overlayOrder() < b.overlay->overlayOrder();
  });
  for (const OverlayEntry& e : overlays) {
    painter.setTransform({});
    e.overlay->DrawOverlay(painter);
  }
  backend_->SetClip(std::nullopt);
  if (captureRequested_) {
    captureRequested_ = false;
    capture_ = backend_->ReadPixels();
  }
  backend_->Present();
  // A few screens' worth of pictures: a board's pieces fit many times over.
  const std::size_t area = static_cast<std::size_t>(std::max(size.width, 0)) * static_cast<std::size_t>(std::max(size.height, 0));
  // At 540x960 the limit is 3 * 518400 = 1555200; small outputs get the floor of 1048576.
  pieces_.EndFrame(std::max<std::size_t>(3 * area, std::size_t{1} << 20));
}

}  // namespace engine
