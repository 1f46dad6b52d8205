/*
 * Plays named skeleton animations on numbered tracks and combines them into one pose. SetAnimation
 * replaces what a track holds and AddAnimation lines up behind it; Update moves the clocks and
 * hands over to queued entries, and Pose samples the entries that have started. Start, Complete
 * and End events gather in pending_ and reach their callbacks only at the end of Update.
 */
#include "platform/anim/animation_state.h"

#include "platform/engine/log.h"

#include <cmath>

namespace engine::anim {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Returns null after logging an unknown name; the callers then leave before touching a track, so
// whatever is playing carries on.
TrackEntryRef AnimationState::MakeEntry(int track, const std::string& name, bool loop, float delay) {
  const Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    LogError("animation \"" + name + "\" is not in skeleton \"" + data_->name() + "\"");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->animation = animation;
  entry->track = track;
  entry->loop = loop;
  entry->delay = delay;
  return entry;
}

void AnimationState::Begin(TrackEntryRef entry, float overshoot) {
  Track& track = tracks_[entry->track];
  if (track.current) End(track.current);
  // current must be set before Advance runs, because Advance finds the entry's track by comparing
  // it with each current entry.
  track.current = entry;
  entry->started = true;
  entry->trackTime = 0;
  pending_.emplace_back(entry, Event::Start);
  if (overshoot > 0) Advance(*entry, overshoot);
}

void AnimationState::End(TrackEntryRef entry) { pending_.emplace_back(std::move(entry), Event::End); }

TrackEntryRef AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  TrackEntryRef entry = MakeEntry(track, name, loop, 0);
  if (!entry) return nullptr;
  Track& t = tracks_[track];
  // Dropped queue entries get an End event although they never had a Start.
  for (auto& queued : t.queue) End(queued);
  t.queue.clear();
  Begin(entry, 0);
  return entry;
}

TrackEntryRef AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  TrackEntryRef entry = MakeEntry(track, name, loop, delay);
  if (!entry) return nullptr;
  Track& t = tracks_[track];
  // An idle track has nothing to wait behind, so a positive delay counts from now and any other
  // starts at once.
  if (!t.current && t.queue.empty()) {
    if (delay > 0) {
      entry->waitLeft = delay;
      t.current = entry;  // waits, drawing nothing on this track, until its delay has passed
    } else {
      Begin(entry, 0);
    }
    return entry;
  }
  t.queue.push_back(entry);
  return entry;
}

// The End events outlive the erased track, since pending_ holds its own reference to each entry.
void AnimationState::ClearTrack(int track) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  if (it->second.current) End(it->second.current);
  for (auto& queued : it->second.queue) End(queued);
  tracks_.erase(it);
}

void AnimationState::ClearTracks() {
  while (!tracks_.empty()) ClearTrack(tracks_.begin()->first);
}

TrackEntryRef AnimationState::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.current;
}

// Compares the runs finished so far with those already reported. A 2 s loop moved from 1.5 s to
// 6.5 s goes from 0 to 3 and posts three Complete events; without loop there is at most one.
void AnimationState::Advance(TrackEntry& entry, float dt) {
  entry.trackTime += dt;
  const float d = entry.duration();
  int runs = 0;
  if (entry.loop) {
    // A loop without length counts as one run once time has passed, which avoids dividing by zero.
    runs = d > 0 ? static_cast<int>(std::floor(entry.trackTime / d)) : (entry.trackTime > 0 ? 1 : 0);
    if (d <= 0) runs = std::min(runs, 1);
  } else {
    runs = entry.trackTime >= d ? 1 : 0;
  }
  for (; entry.completions < runs; ++entry.completions) {
    for (auto& [index, track] : tracks_) {
      if (track.current.get() == &entry) pending_.emplace_back(track.current, Event::Complete);
    }
  }
}

void AnimationState::Update(float deltaTime) {
  const float dt = deltaTime * timeScale;
  for (auto& [index, track] : tracks_) {
    TrackEntryRef current = track.current;
    if (!current) continue;
    const float step = dt * current->timeScale;
    if (!current->started) {
      current->waitLeft -= step;
      if (current->waitLeft > 0) continue;
      // The part of the step beyond the delay is played at once: 0.1 s left and a 0.25 s step
      // start the entry at 0.15 s.
      const float overshoot = -current->waitLeft;
      // Emptied first, or Begin would post an End for the very entry it is starting.
      track.current = nullptr;
      Begin(current, overshoot);
      continue;
    }
    Advance(*current, step);
    // The next queued entry takes over once the current one has played long enough.
    while (!track.queue.empty()) {
      TrackEntryRef next = track.queue.front();
      // A positive delay counts from the current entry's start; otherwise it is added to the
      // duration, so 2 s and -0.5 hand over at 1.5 s. The leftover time passes on, and one long
      // step can run through several short entries.
      const float startAt = next->delay > 0 ? next->delay : track.current->duration() + next->delay;
      if (track.current->trackTime < startAt) break;
      const float overshoot = track.current->trackTime - startAt;
      track.queue.pop_front();
      Begin(next, overshoot);
    }
  }
  // Callbacks last: they may change the tracks.
  std::vector<std::pair<TrackEntryRef, Event>> due;
  // The swap leaves pending_ empty, so events posted by a callback wait for the next Update and do
  // not disturb this loop.
  due.swap(pending_);
  for (auto& [entry, event] : due) {
    const auto& fn = event == Event::Start ? entry->onStart : event == Event::Complete ? entry->onComplete : entry->onEnd;
    if (fn) fn();
  }
}

// Begins with the rest pose; each value is computed from rest, so a track visited later replaces
// an earlier one on the same channel instead of adding to it.
std::vector<BonePose> AnimationState::Pose() const {
  std::vector<BonePose> pose;
  pose.reserve(data_->bones().size());
  for (const Bone& bone : data_->bones()) pose.push_back(bone.rest);
  for (const auto& [index, track] : tracks_) {
    const TrackEntryRef& entry = track.current;
    if (!entry || !entry->started) continue;
    const float d = entry->duration();
    // A loop wraps, so 6.5 s in a 2 s animation samples 0.5 s; otherwise time stops at the
    // duration and the final pose is held.
    const float t = entry->loop && d > 0 ? std::fmod(entry->trackTime, d) : std::min(entry->trackTime, d);
    for (const Curve& curve : entry->animation->curves) {
      const Bone& bone = data_->bones()[static_cast<std::size_t>(curve.bone)];
      BonePose& p = pose[static_cast<std::size_t>(curve.bone)];
      const float v = curve.Sample(t);
      // Position and rotation values are added to rest, scale values multiply it, and alpha
      // replaces it.
      switch (curve.channel) {
        case Channel::X: p.position.x = bone.rest.position.x + v; break;
        case Channel::Y: p.position.y = bone.rest.position.y + v; break;
        case Channel::Rotation: p.rotation = bone.rest.rotation + v; break;
        case Channel::ScaleX: p.scale.x = bone.rest.scale.x * v; break;
        case Channel::ScaleY: p.scale.y = bone.rest.scale.y * v; break;
        case Channel::Alpha: p.alpha = v; break;
      }
    }
  }
  return pose;
}

}  // namespace engine::anim
