#pragma once
// A decoration's small idle motion while it is shown, on game time: a slow turn (the rays behind a
// reward) or a twinkle (a sparkle growing and shrinking). Hidden, it rests.
#include "platform/engine/component.h"
#include "platform/tween/tween.h"

namespace boltbox {

class IdleMotion : public engine::Component {
 public:
  enum class Kind { Turn, Twinkle };
  static constexpr float kTwinkleSmallest = 0.55f;

  Kind kind = Kind::Turn;
  float seconds = 8;  // one whole turn, or one grow-and-shrink

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::tween::Tween motion_;
};

}  // namespace boltbox
