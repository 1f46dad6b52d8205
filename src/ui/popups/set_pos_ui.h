#pragma once
// Moves an element by a fixed offset on screens whose safe area is cut short by a notch.
#include "platform/engine/component.h"

namespace boltbox {

class SetPosUI : public engine::Component {
 public:
  SetPosUI(float x, float y) : newPosX(x), newPosY(y) {}

  float newPosX;
  float newPosY;

 protected:
  void Awake() override;
};

}  // namespace boltbox
