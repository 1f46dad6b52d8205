#pragma once
// Plays a skeleton's animations on numbered tracks. A track plays one entry at a time and queues
// more; higher tracks override, channel by channel, what lower ones set.
//
// SetAnimation replaces a track's entry (and its queue) at once. AddAnimation queues an entry after
// the track's last one: with delay > 0 it starts that many seconds after the previous entry started,
// otherwise at the end of the previous entry's first run plus delay; on an empty track it starts
// after delay (at once for delay <= 0). A finished entry that does not loop holds its last pose until
// something replaces it. Callbacks run after the update that caused them, so they may set or queue
// animations freely.
#include "platform/anim/skeleton_data.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::anim {

struct TrackEntry {
  const Animation* animation = nullptr;
  int track = 0;
  bool loop = false;
  float delay = 0;
  float timeScale = 1;
  // Seconds played, not wrapped by looping.
  float trackTime = 0;
  // Each finished run: every loop of a looping entry, the end of one that does not loop.
  std::function<void()> onComplete;
  std::function<void()> onStart;
  // The entry was replaced, cleared or followed by the next queued one.
  std::function<void()> onEnd;

  const std::string& name() const { return animation->name; }
  float duration() const { return animation->duration; }
  bool finished() const { return !loop && trackTime >= duration(); }

 private:
  friend class AnimationState;
  bool started = false;
  float waitLeft = 0;
  int completions = 0;
};

using TrackEntryRef = std::shared_ptr<TrackEntry>;

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Both return nothing (and log) when the skeleton has no such animation.
  TrackEntryRef SetAnimation(int track, const std::string& name, bool loop);
  TrackEntryRef AddAnimation(int track, const std::string& name, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntryRef GetCurrent(int track) const;

  // Advances every track by deltaTime × timeScale, then runs the callbacks that became due.
  void Update(float deltaTime);
  // The pose of every bone, in its parent's space: the rest pose with the tracks applied in order.
  std::vector<BonePose> Pose() const;

  float timeScale = 1;
  const SkeletonData& data() const { return *data_; }

 private:
  struct Track {
    TrackEntryRef current;
    std::deque<TrackEntryRef> queue;
  };
  enum class Event { Start, Complete, End };

  TrackEntryRef MakeEntry(int track, const std::string& name, bool loop, float delay);
  void Begin(TrackEntryRef entry, float overshoot);
  void Advance(TrackEntry& entry, float dt);
  void End(TrackEntryRef entry);

  std::shared_ptr<const SkeletonData> data_;
  std::map<int, Track> tracks_;
  std::vector<std::pair<TrackEntryRef, Event>> pending_;
};

}  // namespace engine::anim
