#pragma once
// Places a drawn piece where a bone of a skeleton animation is: position, rotation and scale
// relative to the skeleton's object, and the bone's alpha on the piece's colour. This is how the
// procedural obstacle art shows its skeletal animations.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class ShapeRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

namespace boltbox {

class BoneFollower : public engine::Component {
 public:
  engine::Ref<engine::anim::SkeletonAnimation> skeleton;  // on this object's parent
  std::string bone;
  engine::Color baseColor;  // the piece's colour at alpha 1

 protected:
  void LateUpdate() override;
};

}  // namespace boltbox
