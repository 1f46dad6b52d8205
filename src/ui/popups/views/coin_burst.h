#pragma once
// The coin shower of a claim: when shown, its coins spring out from its centre, rise to `rise`
// above it and fade, on game time; `onBurst` (the win popup's coin sound) runs as they leave.
#include <functional>

#include "platform/engine/component.h"

namespace boltbox {

class CoinBurst : public engine::Component {
 public:
  static constexpr float kSpreadSeconds = 0.25f;
  static constexpr float kRiseSeconds = 0.6f;
  static constexpr float kStagger = 0.05f;  // between one coin's start and the next one's

  float spread = 160;  // canvas units from the centre
  float rise = 700;
  std::function<void()> onBurst;

 protected:
  void OnEnable() override;
};

}  // namespace boltbox
