#pragma once
// Handles to running tweens. A handle holds only an id, so it stays safe to use, copy and keep
// after its tween has ended, been killed, or lost its target (or after the engine is gone): every
// call on a finished tween does nothing and the queries answer false.
//
// Timing. A tween (or sequence) made during frame N, or between frames N and N+1, first advances
// in frame N+1's AfterUpdate pass (after Update, routines and delayed calls, before LateUpdate),
// by that frame's deltaTime, or unscaledDeltaTime under SetUpdate(true). A frame in which its clock
// does not move (timeScale 0 for a scaled tween) leaves it alone: no value, no callback. Its delay
// is spent first; time left over in the frame the delay runs out already moves the tween. So a
// 0.5 s tween made before RunFrames(30, 60) lands on its end value in frame 30, exactly: the last
// round always sets the exact end value, then OnStepComplete and OnComplete fire.
//
// Start values are read when the tween starts playing (after its delay), so tweens queued one
// after another on the same property chain naturally. SetRelative makes the end value an offset
// from that start value.
//
// Callbacks, in order within a frame: OnStart (once, when the delay has run out), OnUpdate (every
// frame the tween moves, after its value was set), OnStepComplete (each finished round, the last one
// included), OnComplete (once). A frame that crosses a round boundary shows the next round's value.
// Infinite loops never complete by themselves; Complete() or Kill(true) ends one at the end of its
// current round and does fire OnComplete. Kill(false) never fires anything again. A tween dies
// silently the moment its target object is asked to be destroyed (Destroy on it or on an
// ancestor): no setter, no callbacks, as for the target's own per-frame callbacks; an inactive
// target keeps its tweens running. Killing any tween, this one included, from inside a callback
// is safe; tweens made inside a callback start next frame.
#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::tween {

class TweenManager;
struct TweenRecord;

// What every tween and sequence handle can do.
class TweenHandle {
 public:
  // Still running: not killed, not completed, target alive.
  bool IsActive() const;
  // Active and past its delay.
  bool IsPlaying() const;
  // Stops the tween. With complete, it first jumps to its end value and fires OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end value, fires OnComplete, and ends the tween (the same as Kill(true)).
  void Complete() { Kill(true); }
  std::uint64_t id() const { return id_; }

 protected:
  friend class Sequence;

  TweenHandle() = default;
  TweenHandle(TweenManager& manager, std::uint64_t id);

  TweenManager* manager() const;
  // The record while it may still be configured (alive); null otherwise.
  TweenRecord* live() const;

  void SetDelayImpl(float seconds);
  void SetUpdateImpl(bool unscaled);
  void SetLoopsImpl(int count, LoopType type);
  enum class Callback : std::uint8_t { Start, Update, StepComplete, Complete };
  void SetCallback(Callback which, std::function<void()> fn);

 private:
  TweenManager* manager_ = nullptr;
  std::weak_ptr<const int> managerAlive_;
  std::uint64_t id_ = 0;
};

// Settings shared by tweens and sequences, returning the concrete handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  // Seconds before the tween starts; only before it has started.
  Self& SetDelay(float seconds) { SetDelayImpl(seconds); return self(); }
  // Unscaled tweens advance by real time, so they also run while timeScale is 0 (pause menus).
  Self& SetUpdate(bool unscaled) { SetUpdateImpl(unscaled); return self(); }
  // count rounds in all (1 = play once), or kInfiniteLoops.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) { SetLoopsImpl(count, type); return self(); }
  Self& OnStart(std::function<void()> fn) { SetCallback(Callback::Start, std::move(fn)); return self(); }
  Self& OnUpdate(std::function<void()> fn) { SetCallback(Callback::Update, std::move(fn)); return self(); }
  Self& OnStepComplete(std::function<void()> fn) { SetCallback(Callback::StepComplete, std::move(fn)); return self(); }
  Self& OnComplete(std::function<void()> fn) { SetCallback(Callback::Complete, std::move(fn)); return self(); }

 protected:
  using TweenHandle::TweenHandle;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// A tween of one value towards an end value.
class Tween final : public TweenSettings<Tween> {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // The end value becomes an offset from the start value; only before the tween has started.
  Tween& SetRelative(bool relative = true);

 private:
  friend class TweenManager;
  friend class Sequence;
  using TweenSettings<Tween>::TweenSettings;
};

}  // namespace engine::tween
