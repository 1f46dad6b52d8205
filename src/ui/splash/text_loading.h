#pragma once
// The splash scene's animated "Loading" text: one, two, three dots and none, 0.2 s each, over and
// over while enabled; enabling it again starts from one dot.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine::ui {
class Text;
}

namespace boltbox {

class TextLoading : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.2f;

  engine::Ref<engine::ui::Text> textLoading;  // the text on this object

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Cycle();
};

}  // namespace boltbox
