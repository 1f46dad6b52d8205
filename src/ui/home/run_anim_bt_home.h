#pragma once
// The idle animation of a decorated home button: a first play 1 to 4 s after the screen starts,
// then again every 3.5 to 8 s, each a random wait, so the buttons never move in step. A missing
// animation is skipped quietly.
#include <string>

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace boltbox {

class RunAnimBtHome : public engine::Component {
 public:
  static constexpr float kFirstMin = 1, kFirstMax = 4;
  static constexpr float kAgainMin = 3.5f, kAgainMax = 8;

  std::string nameAnim = "animation";
  engine::Ref<engine::anim::SkeletonAnimation> anim;

  void RunAnim();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace boltbox
