#pragma once
// A timeline of tweens and callbacks played as one tween. Children are driven by the sequence
// (their own SetUpdate is ignored; the sequence's applies to all of them), and a child's delay
// shifts it on the timeline. Build a sequence before it starts playing (the frame it is made);
// once it has started, further Append/Insert calls are refused with a warning.
//
// Looping: a Restart round first puts every child back on its start value (latest child first);
// a Yoyo round plays the timeline backwards, callbacks included. Callbacks fire when the playhead
// reaches their time. Children's OnStart and OnComplete fire once (the first time they are reached
// and finished); their OnUpdate fires whenever the sequence moves them. Killing the sequence kills
// its children; a child whose target is destroyed drops out and the sequence carries on. A
// zero-length sequence fires its callbacks once and completes, whatever its loops.
#include "platform/tween/tween.h"

#include <functional>

namespace engine::tween {

class Sequence final : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  // Adds the tween at the current end of the timeline. The tween must not have started yet nor
  // belong to another sequence; an infinitely looping child plays one round.
  Sequence& Append(Tween tween);
  // Adds the tween at the start time of the last tween, interval or callback added.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  // Pushes everything already on the timeline later by seconds.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  // Length of one round of the timeline, in seconds.
  float Duration() const;

 private:
  friend class TweenManager;
  using TweenSettings<Sequence>::TweenSettings;

  Sequence& Add(double at, Tween tween, const char* verb);
  Sequence& AddCallback(double at, std::function<void()> fn);
};

}  // namespace engine::tween
