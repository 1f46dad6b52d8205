#pragma once
// A drop shadow under a sprite: the sprite's first child, tinted black and kept at a fixed world
// offset from the sprite however the sprite moves or turns.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class ShadowEffect : public engine::Component {
 public:
  static constexpr int kOrderAboveSprite = 5;

  engine::Vec3 offset{-0.035f, -0.065f, 0};
  engine::Color colorShadow{0, 0, 0, 0.2f};
  engine::Ref<engine::GameObject> shadow;
  bool startEffect = false;

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace boltbox
