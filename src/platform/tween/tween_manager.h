#pragma once
// Runs every tween of one engine, once a frame in the AfterUpdate pass (after Update, routines and
// delayed calls; before LateUpdate). Tweens live in one flat vector ordered by id; the dead are
// compacted away at the end of each pass, so a steady set of tweens allocates nothing per frame.
// Tweens made while callbacks run wait in a side list and join at the end of the outermost call.
#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::tween {

class TweenManager final : public EngineSystem {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The engine's tween manager, added on first use.
  static TweenManager& Of(Engine& engine);

  // A tween of duration seconds that reads its start with get and writes with set, bound to target:
  // it dies with it. A null target, or one already asked to be destroyed, gives an inactive handle.
  Tween Start(const Ref<Object>& target, float duration, std::function<TweenValue()> get,
              std::function<void(const TweenValue&)> set, TweenValue end);
  Sequence StartSequence(const Ref<Object>& target);

  // Kills every tween bound to exactly this object (not to its components or children).
  int Kill(const Ref<Object>& target, bool complete = false);
  // Kills the tweens bound to the object or to any of its components.
  int KillWithComponents(const GameObject& object, bool complete = false);

  // Tweens and sequences not yet ended, children of sequences included.
  std::size_t activeCount() const;

  void AfterUpdate() override;

 private:
  friend class TweenHandle;
  friend class Sequence;

  // Keeps records in place while callbacks run; new records wait in pending_ until the outermost
  // guard ends.
  class Busy {
   public:
    explicit Busy(TweenManager& manager) : manager_(manager) { ++manager_.depth_; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenManager& manager_;
  };

  TweenRecord& Add(const Ref<Object>& target);
  TweenRecord* Find(std::uint64_t id);
  const TweenRecord* Find(std::uint64_t id) const;
  bool IsLive(const TweenRecord& record) const;
  int KillMatching(bool complete, const std::function<bool(const TweenRecord&)>& matches);
  void KillRecord(std::uint64_t id, bool complete);
  void Bury(TweenRecord& record);
  void Merge();

  // Playback (tween_playback.cpp).
  void Advance(TweenRecord& record, double position);
  void PlayTween(TweenRecord& tween, double position);
  void PlaySequence(TweenRecord& sequence, double position);
  bool Sweep(TweenRecord& sequence, std::uint32_t serial, double roundStart, double from, double to,
             bool forward, bool inclusive);
  bool Rewind(TweenRecord& sequence, std::uint32_t serial);
  void Finish(TweenRecord& record);
  bool Fire(TweenRecord& record, TweenCallback TweenRecord::*slot, std::uint32_t serial);
  bool Current(TweenRecord& record, std::uint32_t serial);
  double ChildSpan(const TweenRecord& child) const;
  double TimelineEnd(const TweenRecord& sequence) const;

  Engine& engine_;
  std::vector<TweenRecord> records_;
  std::deque<TweenRecord> pending_;  // a deque: records in it stay put while more are added
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
  bool hasDead_ = false;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace engine::tween
