/*
 * Turns calls on a handle into changes to the TweenRecord with its id. The record is looked up
 * again on each call, because records move in memory when the manager's vector grows or is
 * compacted. Delay and relative are locked once the tween has started, while ease, loops and
 * callbacks may still change during play.
 */
#include "platform/tween/tween.h"

#include "platform/engine/log.h"
#include "platform/tween/tween_manager.h"

#include <algorithm>

namespace engine::tween {

TweenHandle::TweenHandle(TweenManager& manager, std::uint64_t id)
    : manager_(&manager), managerAlive_(manager.alive_), id_(id) {}

// The weak pointer expires with the manager's alive_ token, which guards the raw manager_ pointer.
// In a default handle it is empty and counts as expired.
TweenManager* TweenHandle::manager() const { return managerAlive_.expired() ? nullptr : manager_; }

TweenRecord* TweenHandle::live() const {
  TweenManager* m = manager();
  if (!m) return nullptr;
  TweenRecord* r = m->Find(id_);
  return r && m->IsLive(*r) ? r : nullptr;
}

bool TweenHandle::IsActive() const { return live() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenRecord* r = live();
  return r && r->started;
}

void TweenHandle::Kill(bool complete) {
  if (TweenManager* m = manager()) m->KillRecord(id_, complete);
}

void TweenHandle::SetDelayImpl(float seconds) {
  TweenRecord* r = live();
  if (!r) return;
  if (r->started) {
    LogWarning("tween delay ignored: the tween has already started");
    return;
  }
  r->delay = std::max(0.0f, seconds);
}

void TweenHandle::SetUpdateImpl(bool unscaled) {
  if (TweenRecord* r = live()) r->unscaled = unscaled;
}

void TweenHandle::SetLoopsImpl(int count, LoopType type) {
  TweenRecord* r = live();
  if (!r) return;
  if (count < 0 && r->sequence != 0) {
    LogWarning("endless loops ignored on a tween inside a sequence");
    count = 1;
  }
  // A count of 0 plays one round, and any negative count means endless.
  r->loops = count < 0 ? kInfiniteLoops : std::max(count, 1);
  r->loopType = type;
}

void TweenHandle::SetCallback(Callback which, std::function<void()> fn) {
  TweenRecord* r = live();
  if (!r) return;
  switch (which) {
    case Callback::Start: r->onStart = std::move(fn); break;
    case Callback::Update: r->onUpdate = std::move(fn); break;
    case Callback::StepComplete: r->onStepComplete = std::move(fn); break;
    case Callback::Complete: r->onComplete = std::move(fn); break;
  }
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = live()) r->ease = ease;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenRecord* r = live();
  // PlayTween adds the start value into the end value once, on first play, so a later change would
  // come too late.
  if (r && !r->started) r->relative = relative;
  return *this;
}

}  // namespace engine::tween
