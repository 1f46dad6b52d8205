#pragma once
// Keeps the rope's end tip pinned on the end screw: at its centre, turned like the followed object.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class EndTip : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tipFollow;

 protected:
  void Update() override;
};

}  // namespace boltbox
