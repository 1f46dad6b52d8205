#pragma once
// The simulated network's banner in the window: a thin bar labelled "Advert" along the bottom of
// the screen's safe area, shown while the ad-mediation stand-in has its banner up. It is as tall
// as the banner height the SDK reports (in pixels: adaptive height times density), so the room the
// game leaves for it is exactly what it covers, and like a real banner view it takes the taps
// that land on it.
#include <limits>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {

class Engine;

namespace ui {
class Canvas;
}

class AdBannerStrip : public Component {
 public:
  // Over every game canvas, under the full-screen advert overlay.
  static constexpr int kSortingOrder = std::numeric_limits<int>::max() - 1;

  // The engine's banner strip, made on a root object kept across scene loads when first asked.
  static AdBannerStrip& Attach(Engine& engine);

  bool visible() const;
  ui::Canvas& canvas() const { return *canvas_; }
  // The bar itself (its rect transform, image and label).
  GameObject& bar() const { return *bar_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<ui::Canvas> canvas_;
  Ref<GameObject> frame_, bar_;
};

}  // namespace engine
