// How one tween or sequence moves to a new position. Positions count seconds over all rounds, the
// delay excluded. Every callback may kill or replay the record being played, so after each one the
// playback checks that it is still the current one (Current) before going on.
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::tween {

namespace {

// Positions this close to a round's end count as the end; frame deltas are floats.
constexpr double kEndTolerance = 1e-5;
// Keeps a position snapped onto a round boundary inside the round it starts.
constexpr double kRoundBias = 1e-9;

// Zero-length tweens and sequences finish on their first update, whatever their loops.
bool Finite(const TweenRecord& r) { return r.loops >= 0 || r.duration <= 0; }

double Total(const TweenRecord& r) {
  if (r.duration <= 0) return 0;
  if (r.loops < 0) return std::numeric_limits<double>::infinity();
  return r.duration * std::max(r.loops, 1);
}

double Snap(const TweenRecord& r, double p) {
  const double total = Total(r);
  if (p + kEndTolerance >= total) return total;
  const double round = std::round(p / r.duration);
  if (std::abs(p - round * r.duration) < kEndTolerance) return round * r.duration;
  return std::max(0.0, p);
}

std::int64_t RoundsDone(const TweenRecord& r, double p) {
  if (Finite(r) && p >= Total(r)) return r.duration <= 0 ? 1 : std::max(r.loops, 1);
  return static_cast<std::int64_t>(std::floor(p / r.duration + kRoundBias));
}

// The round p falls in; the very end belongs to the last round.
std::int64_t RoundAt(const TweenRecord& r, double p) {
  if (r.duration <= 0) return 0;
  const auto round = static_cast<std::int64_t>(std::floor(p / r.duration + kRoundBias));
  return Finite(r) ? std::min<std::int64_t>(round, std::max(r.loops, 1) - 1) : round;
}

bool Backward(const TweenRecord& r, std::int64_t round) { return r.loopType == LoopType::Yoyo && round % 2 == 1; }

TweenValue ValueAt(const TweenRecord& r, double p) {
  double progress = 1;
  if (r.duration > 0) {
    const std::int64_t round = RoundAt(r, p);
    progress = std::clamp((p - static_cast<double>(round) * r.duration) / r.duration, 0.0, 1.0);
    if (Backward(r, round)) progress = 1 - progress;
  }
  const float eased = Evaluate(r.ease, static_cast<float>(progress));
  if (eased == 1.0f) return r.to;
  if (eased == 0.0f) return r.from;
  return Lerp(r.from, r.to, eased);
}

}  // namespace

bool TweenManager::Current(TweenRecord& r, std::uint32_t serial) {
  if (r.dead || r.playSerial != serial) return false;
  if (r.targetGone()) {
    Bury(r);
    return false;
  }
  return true;
}

// The callback runs from a local copy: it may replace itself through its handle, or kill the
// record, without destroying the function while it runs.
bool TweenManager::Fire(TweenRecord& r, TweenCallback TweenRecord::*slot, std::uint32_t serial) {
  if (r.*slot) {
    TweenCallback call = std::move(r.*slot);
    r.*slot = nullptr;
    call();
    if (!(r.*slot)) r.*slot = std::move(call);
  }
  return Current(r, serial);
}

void TweenManager::Advance(TweenRecord& record, double position) {
  if (record.isSequence) {
    PlaySequence(record, position);
  } else {
    PlayTween(record, position);
  }
}

void TweenManager::PlayTween(TweenRecord& r, double position) {
  if (r.dead) return;
  const std::uint32_t serial = ++r.playSerial;
  if (!Current(r, serial)) return;
  const bool firstPlay = !r.started;
  if (firstPlay) {
    r.started = true;
    if (r.get) r.from = r.get();
    if (r.relative) r.to = r.from + r.to;
    if (!Fire(r, &TweenRecord::onStart, serial)) return;
  }
  const double p = Snap(r, position);
  const std::int64_t before = firstPlay ? 0 : RoundsDone(r, r.position);
  r.position = p;
  if (r.set) {
    r.set(ValueAt(r, p));
    if (!Current(r, serial)) return;
  }
  if (!Fire(r, &TweenRecord::onUpdate, serial)) return;
  for (std::int64_t rounds = RoundsDone(r, p) - before; rounds > 0; --rounds)
    if (!Fire(r, &TweenRecord::onStepComplete, serial)) return;
  if (!Finite(r) || p < Total(r) || r.completed) return;
  r.completed = true;
  if (r.sequence == 0) Bury(r);  // a child stays with its sequence, which may play it again
  Fire(r, &TweenRecord::onComplete, serial);
}

void TweenManager::PlaySequence(TweenRecord& s, double position) {
  if (s.dead) return;
  const std::uint32_t serial = ++s.playSerial;
  if (!Current(s, serial)) return;
  if (!s.started) {
    s.started = true;
    std::stable_sort(s.timeline.begin(), s.timeline.end(),
                     [](const SequenceEntry& a, const SequenceEntry& b) { return a.at < b.at; });
    s.duration = TimelineEnd(s);
    if (!Fire(s, &TweenRecord::onStart, serial)) return;
  }
  const double total = Total(s);
  const double p = Snap(s, position);
  if (s.duration > 0) {
    const double old = s.position;
    const std::int64_t first = RoundAt(s, old);
    const std::int64_t last = RoundAt(s, p);
    for (std::int64_t round = first; round <= last; ++round) {
      const double roundStart = static_cast<double>(round) * s.duration;
      if (round > first) {
        s.position = roundStart;
        if (!Fire(s, &TweenRecord::onStepComplete, serial)) return;
        if (s.loopType == LoopType::Restart && !Rewind(s, serial)) return;
      }
      const bool inclusive = s.freshSweep || (round > first && s.loopType == LoopType::Restart);
      s.freshSweep = false;
      const double a = round == first ? old - roundStart : 0;
      const double b = round == last ? p - roundStart : s.duration;
      const bool backward = Backward(s, round);
      if (!Sweep(s, serial, roundStart, backward ? s.duration - a : a, backward ? s.duration - b : b, !backward,
                 inclusive))
        return;
    }
  } else if (s.freshSweep) {
    s.freshSweep = false;
    if (!Sweep(s, serial, 0, 0, 0, true, true)) return;
  }
  s.position = p;
  if (!Fire(s, &TweenRecord::onUpdate, serial)) return;
  if (!Finite(s) || p < total || s.completed) return;
  if (!Fire(s, &TweenRecord::onStepComplete, serial)) return;
  s.completed = true;
  Bury(s);
  Fire(s, &TweenRecord::onComplete, serial);
}

// Moves the playhead across one round of the timeline, from `from` to `to` (timeline seconds;
// to < from when playing backwards). Children whose span the move touches are set to where the
// playhead leaves them; callbacks passed fire. `from` itself counts only when inclusive (the first
// sweep, and each Restart round), since the previous sweep already ended there.
bool TweenManager::Sweep(TweenRecord& s, std::uint32_t serial, double roundStart, double from, double to,
                         bool forward, bool inclusive) {
  const std::size_t count = s.timeline.size();
  for (std::size_t step = 0; step < count; ++step) {
    const SequenceEntry& entry = s.timeline[forward ? step : count - 1 - step];
    if (entry.tween != 0) {
      TweenRecord* child = Find(entry.tween);
      if (!child || child->dead) continue;
      const double begin = entry.at + child->delay;
      const double end = entry.at + ChildSpan(*child);
      const bool touched = forward ? (inclusive ? end >= from : end > from) && begin <= to
                                   : (inclusive ? begin <= from : begin < from) && end >= to;
      if (!touched) continue;
      PlayTween(*child, std::clamp(to - begin, 0.0, Total(*child)));
    } else if (entry.callback) {
      const bool passed = forward ? (inclusive ? entry.at >= from : entry.at > from) && entry.at <= to
                                  : (inclusive ? entry.at <= from : entry.at < from) && entry.at >= to;
      if (!passed) continue;
      // A callback that replays the sequence (Complete) picks up from here, not from before it.
      s.position = roundStart + (forward ? entry.at : s.duration - entry.at);
      entry.callback();
    }
    if (!Current(s, serial)) return false;
  }
  return true;
}

// Puts started children back on their start values, latest first, so that the earliest child's
// start wins where several animate the same property.
bool TweenManager::Rewind(TweenRecord& s, std::uint32_t serial) {
  for (std::size_t i = s.timeline.size(); i-- > 0;) {
    TweenRecord* child = Find(s.timeline[i].tween);
    if (!child || child->dead || !child->started) continue;
    PlayTween(*child, 0);
    if (!Current(s, serial)) return false;
  }
  return true;
}

void TweenManager::Finish(TweenRecord& r) {
  if (r.dead || r.completed) return;
  if (r.targetGone()) {
    Bury(r);
    return;
  }
  // An endless tween ends with the round it is in.
  if (r.loops < 0) r.loops = static_cast<int>(RoundAt(r, r.position)) + 1;
  Advance(r, Total(r));
}

double TweenManager::ChildSpan(const TweenRecord& child) const { return child.delay + Total(child); }

double TweenManager::TimelineEnd(const TweenRecord& s) const {
  double end = 0;
  for (const SequenceEntry& entry : s.timeline) {
    double entryEnd = entry.at + entry.length;
    if (const TweenRecord* child = Find(entry.tween)) entryEnd = entry.at + ChildSpan(*child);
    end = std::max(end, entryEnd);
  }
  return end;
}

}  // namespace engine::tween
