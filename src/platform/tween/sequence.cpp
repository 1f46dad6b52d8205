/*
 * Builds a sequence's timeline while it waits to start: each entry holds a start time plus a child
 * tween's id, a callback or a gap length. Append calls place the entry at TimelineEnd and Join
 * reuses joinAt, the start of the last entry added. Entries stay in call order here; playback
 * sorts them by time when the sequence starts, keeping call order for equal times.
 */
#include "platform/tween/sequence.h"

#include "platform/engine/log.h"
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <string>

namespace engine::tween {

namespace {

bool RefuseIfStarted(const TweenRecord& sequence, const char* verb) {
  if (!sequence.started) return false;
  LogWarning(std::string("sequence ") + verb + " ignored: the sequence has already started");
  return true;
}

}  // namespace

Sequence& Sequence::Add(double at, Tween tween, const char* verb) {
  TweenRecord* s = live();
  if (!s || RefuseIfStarted(*s, verb)) return *this;
  TweenManager* m = manager();
  // Ids are unique only within one manager, so a tween of another manager becomes null here
  // instead of being looked up by its id.
  TweenRecord* child = tween.manager() == m ? tween.live() : nullptr;
  if (!child || child->started || child->sequence != 0 || child->isSequence) {
    LogWarning(std::string("sequence ") + verb + " ignored: the tween is over, playing, or in a sequence already");
    return *this;
  }
  // An endless child of non-zero length would make the timeline, and so the sequence's duration,
  // infinite.
  if (child->loops < 0) {
    LogWarning("an endlessly looping tween plays one round inside a sequence");
    child->loops = 1;
  }
  child->sequence = s->id;
  at = std::max(0.0, at);
  s->timeline.push_back({at, child->id, {}, 0});
  s->joinAt = at;
  return *this;
}

Sequence& Sequence::AddCallback(double at, std::function<void()> fn) {
  TweenRecord* s = live();
  if (!s || RefuseIfStarted(*s, "callback")) return *this;
  at = std::max(0.0, at);
  s->timeline.push_back({at, 0, std::move(fn), 0});
  s->joinAt = at;
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  TweenRecord* s = live();
  return s ? Add(manager()->TimelineEnd(*s), std::move(tween), "append") : *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenRecord* s = live();
  return s ? Add(s->joinAt, std::move(tween), "join") : *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) { return Add(atSeconds, std::move(tween), "insert"); }

Sequence& Sequence::AppendInterval(float seconds) {
  TweenRecord* s = live();
  if (!s || RefuseIfStarted(*s, "interval")) return *this;
  const double at = manager()->TimelineEnd(*s);
  // The gap has neither tween nor callback; only its length counts, in TimelineEnd. After a 1 s
  // tween and a 0.5 s gap, a following Append lands at 1.5 and a following Join at 1.
  s->timeline.push_back({at, 0, {}, std::max(0.0f, seconds)});
  s->joinAt = at;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenRecord* s = live();
  if (!s || RefuseIfStarted(*s, "interval")) return *this;
  const double shift = std::max(0.0f, seconds);
  for (SequenceEntry& entry : s->timeline) entry.at += shift;
  s->joinAt += shift;
  s->timeline.push_back({0, 0, {}, shift});
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  TweenRecord* s = live();
  return s ? AddCallback(manager()->TimelineEnd(*s), std::move(fn)) : *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  return AddCallback(atSeconds, std::move(fn));
}

float Sequence::Duration() const {
  const TweenRecord* s = live();
  if (!s) return 0;
  // Until the start the length is worked out afresh, as children's delays and loops may still
  // change it.
  return static_cast<float>(s->started ? s->duration : manager()->TimelineEnd(*s));
}

}  // namespace engine::tween
