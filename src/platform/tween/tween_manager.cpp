/*
 * Owns the tween records and steps them once per AfterUpdate, handing each to Advance when its
 * delay is spent. Callbacks run during that pass and may create or kill tweens, so while a Busy
 * guard is held new records go to pending_ and kills only mark records dead. The outermost guard
 * merges pending_ into records_, and the end of AfterUpdate erases the marked ones. Lookup is a
 * binary search that needs both containers ordered by id.
 */
#include "platform/tween/tween_manager.h"

#include "platform/engine/engine.h"

#include <algorithm>

namespace engine::tween {

namespace {

// Delays end within this many seconds of their length; frame deltas are floats.
constexpr double kDelayTolerance = 1e-5;

template <class Records>
auto FindIn(Records& records, std::uint64_t id) -> decltype(&*records.begin()) {
  auto it = std::lower_bound(records.begin(), records.end(), id,
                             [](const TweenRecord& r, std::uint64_t key) { return r.id < key; });
  // lower_bound gives the first id not below the wanted one, which may be a later record if the
  // wanted one was erased.
  return it != records.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(Engine& engine) {
  if (auto* manager = engine.FindSystem<TweenManager>()) return *manager;
  return engine.AddSystem<TweenManager>(engine);
}

TweenManager::Busy::~Busy() {
  // Nested guards, such as KillRecord's inside KillMatching's, leave the merge to the outermost
  // one, so records_ cannot reallocate under a reference an outer call still holds.
  if (--manager_.depth_ == 0) manager_.Merge();
}

// With no guard held, the next Add may reallocate records_, so callers fill in the record at once
// and keep only its id.
TweenRecord& TweenManager::Add(const Ref<Object>& target) {
  TweenRecord record;
  record.id = nextId_++;
  record.target = target;
  record.bornFrame = engine_.time().frameCount;
  if (depth_ > 0) return pending_.emplace_back(std::move(record));
  return records_.emplace_back(std::move(record));
}

// Ids only grow, and pending_ only fills while records_ is held still, so both stay sorted and
// every pending id is larger than every id in records_.
TweenRecord* TweenManager::Find(std::uint64_t id) {
  if (id == 0) return nullptr;
  if (TweenRecord* r = FindIn(records_, id)) return r;
  return FindIn(pending_, id);
}

const TweenRecord* TweenManager::Find(std::uint64_t id) const {
  return const_cast<TweenManager*>(this)->Find(id);
}

bool TweenManager::IsLive(const TweenRecord& record) const {
  if (record.dead || record.targetGone()) return false;
  // A completed child stays live because a later round of its sequence can play it again.
  return !record.completed || record.sequence != 0;
}

void TweenManager::Merge() {
  for (TweenRecord& r : pending_) records_.push_back(std::move(r));
  pending_.clear();
}

Tween TweenManager::Start(const Ref<Object>& target, float duration, std::function<TweenValue()> get,
                          std::function<void(const TweenValue&)> set, TweenValue end) {
  if (!target || target->destroyRequested()) return {};
  TweenRecord& r = Add(target);
  r.duration = std::max(0.0f, duration);
  r.get = std::move(get);
  r.set = std::move(set);
  r.to = end;
  return Tween(*this, r.id);
}

Sequence TweenManager::StartSequence(const Ref<Object>& target) {
  if (!target || target->destroyRequested()) return {};
  TweenRecord& r = Add(target);
  r.isSequence = true;
  r.ease = Ease::Linear;
  return Sequence(*this, r.id);
}

void TweenManager::AfterUpdate() {
  const Time& time = engine_.time();
  const std::int64_t frame = time.frameCount;
  {
    Busy busy(*this);
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
      TweenRecord& r = records_[i];
      // Children are moved by their sequence's Sweep; advancing them here too would play them
      // twice.
      if (r.dead || r.sequence != 0 || r.bornFrame == frame) continue;
      if (r.targetGone()) {
        Bury(r);
        continue;
      }
      // Nothing moves, starts or calls back while its clock stands still (a paused game).
      const float delta = r.unscaled ? time.unscaledDeltaTime : time.deltaTime;
      if (delta <= 0) continue;
      r.elapsed += delta;
      // elapsed includes the delay. With a delay of 0.5 and elapsed at 0.52, play begins at 0.02;
      // if elapsed falls short by no more than the tolerance, the max below turns the negative
      // remainder into 0.
      if (r.elapsed + kDelayTolerance < r.delay) continue;
      Advance(r, std::max(0.0, r.elapsed - r.delay));
    }
  }
  if (hasDead_) {
    // Erasing shifts records, so it waits until the guard has ended. pending_ is merged by then,
    // so tweens both made and killed during the pass go too.
    std::erase_if(records_, [](const TweenRecord& r) { return r.dead; });
    hasDead_ = false;
  }
}

void TweenManager::Bury(TweenRecord& record) {
  record.dead = true;
  hasDead_ = true;
  // Callback and interval entries carry id 0, for which Find gives null.
  for (const SequenceEntry& entry : record.timeline)
    if (TweenRecord* child = Find(entry.tween)) {
      child->dead = true;
    }
}

void TweenManager::KillRecord(std::uint64_t id, bool complete) {
  Busy busy(*this);
  TweenRecord* r = Find(id);
  if (!r || r->dead) return;
  if (complete) Finish(*r);
  // Finish does not bury a child of a sequence when it plays it to its end, and returns at once if
  // the child had already completed, so the record may still need burying.
  if (!r->dead) Bury(*r);
}

int TweenManager::KillMatching(bool complete, const std::function<bool(const TweenRecord&)>& matches) {
  Busy busy(*this);
  // Only tweens that exist now: a tween started by an OnComplete below survives. Records stay put
  // while the guard holds, and new ones go to the end of pending_.
  const std::size_t settled = records_.size();
  const std::size_t waiting = pending_.size();
  int killed = 0;
  const auto visit = [&](TweenRecord& r) {
    // An OnComplete fired by an earlier kill, or the burial of a sequence, may have ended this
    // record already; it is then not counted.
    if (r.dead || !matches(r)) return;
    KillRecord(r.id, complete);
    ++killed;
  };
  for (std::size_t i = 0; i < settled; ++i) visit(records_[i]);
  for (std::size_t i = 0; i < waiting; ++i) visit(pending_[i]);
  return killed;
}

int TweenManager::Kill(const Ref<Object>& target, bool complete) {
  if (!target.token()) return 0;
  return KillMatching(complete, [&](const TweenRecord& r) { return r.target == target; });
}

int TweenManager::KillWithComponents(const GameObject& object, bool complete) {
  return KillMatching(complete, [&](const TweenRecord& r) {
    // A null t matches neither test, since dynamic_cast of a null pointer gives null.
    const Object* t = r.target.get();
    if (t == &object) return true;
    const auto* component = dynamic_cast<const Component*>(t);
    return component && &component->gameObject() == &object;
  });
}

std::size_t TweenManager::activeCount() const {
  // Both containers count, as tweens made during callbacks are still in pending_.
  const auto live = [this](const TweenRecord& r) { return IsLive(r); };
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), live) +
                                  std::count_if(pending_.begin(), pending_.end(), live));
}

}  // namespace engine::tween
