#pragma once
// Keeps its object upright on screen while a parent turns (a prize on the lucky-spin wheel), so
// what it shows reads the same all the way round.
#include "platform/engine/component.h"

namespace boltbox {

class KeepUpright : public engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace boltbox
