#pragma once
// A button that swells briefly when tapped and settles back to its resting size.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/sequence.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace boltbox {

class AnimationButton : public engine::Component {
 public:
  static constexpr float kPressScale = 1.1f;
  static constexpr float kGrowSeconds = 0.15f;
  static constexpr float kSettleSeconds = 0.09f;

  engine::Ref<engine::ui::Button> buttonMe;
  engine::Transform* _transform = nullptr;
  engine::Vec2 scaleDF{1, 1};  // the resting x and y scale

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnTap();

  engine::tween::Sequence press_;
};

}  // namespace boltbox
