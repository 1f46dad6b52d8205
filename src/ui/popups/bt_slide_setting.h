#pragma once
// One slide toggle of the settings popup: the knob slides to the right for on and to the left for
// off in 0.15 s, and only once it has arrived does the track swap its on and off backgrounds.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace boltbox {

class BtSlideSetting : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 0.15f;

  engine::Ref<engine::GameObject> bgOn, bgOff;
  engine::Ref<engine::ui::RectTransform> posLeft, posRight;  // the knob's places for off and on
  engine::Ref<engine::ui::RectTransform> circle;             // the knob

  void MoveCircle(bool statusOn);

 protected:
  void Awake() override;
};

}  // namespace boltbox
