#pragma once
// Whether the device can reach the network. The desktop build has no radio to ask and reports
// reachable; tests flip the stand-in to play going offline and coming back.
#include "platform/engine/engine_system.h"

namespace engine {

class Reachability final : public EngineSystem {
 public:
  explicit Reachability(bool reachable = true) : reachable_(reachable) {}

  bool IsReachable() const { return reachable_; }
  void SetReachable(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

}  // namespace engine
