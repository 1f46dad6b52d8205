#pragma once
// Puts a set of elements at other heights on screens whose safe area is cut short by a notch.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace boltbox {

class ChangePosUI : public engine::Component {
 public:
  ChangePosUI(std::vector<engine::Ref<engine::ui::RectTransform>> rects, std::vector<float> heights)
      : transformsUI(std::move(rects)), newPosY(std::move(heights)) {}

  std::vector<engine::Ref<engine::ui::RectTransform>> transformsUI;
  std::vector<float> newPosY;  // the anchored y of the element at the same index

 protected:
  void Awake() override;
};

}  // namespace boltbox
