#pragma once
// Scene changes are soft: a new scene comes in from night blue, the cover over everything fading
// out over kSeconds on the real clock (so a paused game fades in too), then removing itself. The
// cover takes no taps.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Engine;
namespace ui {
class Image;
}
}  // namespace engine

namespace boltbox::ui_kit {

class SceneFade : public engine::Component {
 public:
  static constexpr float kSeconds = 0.3f;
  static constexpr int kCanvasOrder = 10000;  // over every popup
  engine::Ref<engine::ui::Image> cover;

 protected:
  void Update() override;

 private:
  float elapsed_ = 0;
};

// Covers the active scene and fades the cover out.
SceneFade* AddSceneFadeIn(engine::Engine& engine);

}  // namespace boltbox::ui_kit
