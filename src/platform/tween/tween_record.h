#pragma once
// The manager's bookkeeping for one tween or sequence. Internal to the tween folder: game code holds
// Tween and Sequence handles, never records.
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"
#include "platform/tween/tween_value.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::tween {

using TweenCallback = std::function<void()>;

// One item on a sequence's timeline: a child tween, a callback, or an interval (neither).
struct SequenceEntry {
  double at = 0;
  std::uint64_t tween = 0;
  TweenCallback callback;
  double length = 0;  // intervals only
};

struct TweenRecord {
  std::uint64_t id = 0;
  Ref<Object> target;
  std::int64_t bornFrame = 0;
  std::uint64_t sequence = 0;  // the sequence driving this tween; 0 when it runs on its own
  bool isSequence = false;
  bool dead = false;
  bool started = false;    // past its delay; start value captured, OnStart delivered
  bool completed = false;  // OnComplete delivered
  bool unscaled = false;
  bool relative = false;
  bool freshSweep = true;  // a sequence's first sweep also covers its start point
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;
  double duration = 0;  // one round; for a sequence, the length of its timeline
  double delay = 0;
  double elapsed = 0;   // seconds advanced, delay included
  double position = 0;  // where playback stands, over all rounds
  // Bumped by every playback of this record; a callback that replays the record (Complete from
  // OnUpdate) makes the outer playback stop where it is.
  std::uint32_t playSerial = 0;

  TweenValue from;
  TweenValue to;
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;

  TweenCallback onStart;
  TweenCallback onUpdate;
  TweenCallback onStepComplete;
  TweenCallback onComplete;

  std::vector<SequenceEntry> timeline;
  double joinAt = 0;  // where Join places the next child: the start of the last thing added

  // A tween stops the moment its target is asked to be destroyed, as the target's own per-frame
  // callbacks do, and never touches it again.
  bool targetGone() const {
    const Object* object = target.get();
    return !object || object->destroyRequested();
  }
};

}  // namespace engine::tween
