#pragma once
// Moves a UI element the way one bone of a skeleton on the same object is posed: the bone's offset
// (in canvas units per skeleton unit), turn and scale are applied on top of the element's resting
// place, turn and scale, after every frame's updates. That is how the home buttons play their
// authored idle animations (assets/anim/home_button.json).
#include <string>

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace boltbox {

class UiBoneFollower : public engine::Component {
 public:
  static constexpr float kCanvasUnitsPerSkeletonUnit = 100;

  std::string bone = "icon";
  engine::Ref<engine::anim::SkeletonAnimation> skeleton;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vec2 restPosition_{};
  float restRotation_ = 0;
  engine::Vec3 restScale_{1, 1, 1};
  int boneIndex_ = -1;
};

}  // namespace boltbox
