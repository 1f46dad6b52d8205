#pragma once
// The ways game code starts tweens. Every tween is bound to the object it animates (or to an owner
// given explicitly) and dies with it. Transform tweens are bound to the transform's GameObject.
//
//   tween::Move(screw->transform(), slotPosition, 0.4f).SetEase(Ease::OutBack).OnComplete(fn);
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_value.h"

#include <functional>
#include <type_traits>

namespace engine::tween {

// Any float, Vec2, Vec3 or Color property: getter() reads it when the tween starts, setter(value)
// writes it every frame.
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
  requires Tweenable<T> && std::is_invocable_v<Set&, T>
Tween To(const Ref<Object>& target, Get getter, Set setter, std::type_identity_t<T> end, float duration) {
  return TweenManager::Of(Engine::current())
      .Start(
          target, duration, [getter = std::move(getter)]() mutable { return ValuePacking<T>::Pack(getter()); },
          [setter = std::move(setter)](const TweenValue& v) mutable { setter(ValuePacking<T>::Unpack(v)); },
          ValuePacking<T>::Pack(end));
}

// A value that lives nowhere but in onValue, from `from` to `to`.
Tween Float(const Ref<Object>& owner, float from, float to, float duration, std::function<void(float)> onValue);
// Calls fn once after delay seconds (game time, or real time with SetUpdate(true)).
Tween DelayedCall(const Ref<Object>& owner, float delay, std::function<void()> fn);
Sequence CreateSequence(const Ref<Object>& owner);

// Kills the tweens bound to exactly this object; returns how many.
int Kill(const Ref<Object>& target, bool complete = false);
// Kills the tweens bound to the object or to any of its components.
int KillWithComponents(const GameObject& object, bool complete = false);

// Transform, world space.
Tween Move(Transform& transform, Vec3 end, float duration);
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);
// Transform, parent space.
Tween LocalMove(Transform& transform, Vec3 end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);
// Local scale.
Tween Scale(Transform& transform, Vec3 end, float duration);
Tween Scale(Transform& transform, float uniformEnd, float duration);
// Z rotation in degrees, interpolated as a plain number: 0 to 720 spins twice, 350 to 10 turns
// back 340 degrees rather than forward 20.
Tween RotateZ(Transform& transform, float endDegrees, float duration);
Tween LocalRotateZ(Transform& transform, float endDegrees, float duration);

}  // namespace engine::tween
