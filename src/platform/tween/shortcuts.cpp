/*
 * Turns each shortcut into a call on the engine's TweenManager, for most of them Start with a
 * getter, a setter and a packed end value. Transform shortcuts go through OnTransform, which finds
 * the manager through the transform's own GameObject, while the calls that take an owner use the
 * current engine. The getter runs when the tween first plays, so the start value is the one in
 * place then, not at the time of the call.
 */
#include "platform/tween/shortcuts.h"

namespace engine::tween {

namespace {

TweenManager& ManagerOf(Transform& transform) { return TweenManager::Of(transform.gameObject().engine()); }

template <class T>
Tween OnTransform(Transform& transform, T end, float duration, T (*get)(const Transform&), void (*set)(Transform&, T)) {
  Transform* t = &transform;  // lives exactly as long as its GameObject, the tween's target
  return ManagerOf(transform).Start(
      &transform.gameObject(), duration, [t, get] { return ValuePacking<T>::Pack(get(*t)); },
      [t, set](const TweenValue& v) { set(*t, ValuePacking<T>::Unpack(v)); }, ValuePacking<T>::Pack(end));
}

// v is a copy, and the conditional picks the component to assign; an axis other than 0 or 1 means
// z. For example, {1, 2, 3} with axis 1 and value 9 gives {1, 9, 3}.
Vec3 WithAxis(Vec3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}

float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The axis is a template argument because OnTransform takes plain function pointers, and only
// lambdas without captures convert to those.
template <int A>
Tween MoveAxis(Transform& transform, float end, float duration) {
  // The setter reads the position again on each step and replaces one component, so MoveX and
  // MoveY can run together on one transform without undoing each other.
  return OnTransform<float>(
      transform, end, duration, [](const Transform& t) { return Axis(t.position(), A); },
      [](Transform& t, float v) { t.setPosition(WithAxis(t.position(), A, v)); });
}

template <int A>
Tween LocalMoveAxis(Transform& transform, float end, float duration) {
  return OnTransform<float>(
      transform, end, duration, [](const Transform& t) { return Axis(t.localPosition(), A); },
      [](Transform& t, float v) { t.setLocalPosition(WithAxis(t.localPosition(), A, v)); });
}

}  // namespace

Tween Float(const Ref<Object>& owner, float from, float to, float duration, std::function<void(float)> onValue) {
  // An empty onValue is skipped because calling an empty std::function throws; the tween still
  // runs to its end.
  return To(owner, [from] { return from; }, [onValue = std::move(onValue)](float v) { if (onValue) onValue(v); }, to,
            duration);
}

Tween DelayedCall(const Ref<Object>& owner, float delay, std::function<void()> fn) {
  // A zero-length tween without getter or setter completes on its first play, which comes once the
  // delay is spent. Killing it with complete set therefore calls fn early. If the owner is null or
  // being destroyed, Start gives an inactive handle, the chained calls do nothing and fn is
  // dropped.
  return TweenManager::Of(Engine::current())
      .Start(owner, 0, nullptr, nullptr, {})
      .SetDelay(delay)
      .OnComplete(std::move(fn));
}

Sequence CreateSequence(const Ref<Object>& owner) { return TweenManager::Of(Engine::current()).StartSequence(owner); }

int Kill(const Ref<Object>& target, bool complete) {
  // Without a current engine there is nothing to kill, so the answer is 0.
  Engine* engine = Engine::currentOrNull();
  return engine ? TweenManager::Of(*engine).Kill(target, complete) : 0;
}

int KillWithComponents(const GameObject& object, bool complete) {
  return TweenManager::Of(object.engine()).KillWithComponents(object, complete);
}

// Writes all three components on each step. Records play in id order, so a MoveX started later on
// the same transform has the last word on x while both run.
Tween Move(Transform& transform, Vec3 end, float duration) {
  return OnTransform<Vec3>(
      transform, end, duration, [](const Transform& t) { return t.position(); },
      [](Transform& t, Vec3 v) { t.setPosition(v); });
}
Tween MoveX(Transform& transform, float end, float duration) { return MoveAxis<0>(transform, end, duration); }
Tween MoveY(Transform& transform, float end, float duration) { return MoveAxis<1>(transform, end, duration); }
Tween MoveZ(Transform& transform, float end, float duration) { return MoveAxis<2>(transform, end, duration); }

Tween LocalMove(Transform& transform, Vec3 end, float duration) {
  return OnTransform<Vec3>(
      transform, end, duration, [](const Transform& t) { return t.localPosition(); },
      [](Transform& t, Vec3 v) { t.setLocalPosition(v); });
}
Tween LocalMoveX(Transform& transform, float end, float duration) { return LocalMoveAxis<0>(transform, end, duration); }
Tween LocalMoveY(Transform& transform, float end, float duration) { return LocalMoveAxis<1>(transform, end, duration); }
Tween LocalMoveZ(Transform& transform, float end, float duration) { return LocalMoveAxis<2>(transform, end, duration); }

Tween Scale(Transform& transform, Vec3 end, float duration) {
  return OnTransform<Vec3>(
      transform, end, duration, [](const Transform& t) { return t.localScale(); },
      [](Transform& t, Vec3 v) { t.setLocalScale(v); });
}
// Each axis runs from its own start, so proportions change on the way: {1, 4, 2} towards 2 passes
// {1.5, 3, 2} at half progress.
Tween Scale(Transform& transform, float uniformEnd, float duration) {
  return Scale(transform, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tween RotateZ(Transform& transform, float endDegrees, float duration) {
  return OnTransform<float>(
      transform, endDegrees, duration, [](const Transform& t) { return t.rotationZ(); },
      [](Transform& t, float v) { t.setRotationZ(v); });
}
Tween LocalRotateZ(Transform& transform, float endDegrees, float duration) {
  return OnTransform<float>(
      transform, endDegrees, duration, [](const Transform& t) { return t.localRotationZ(); },
      [](Transform& t, float v) { t.setLocalRotationZ(v); });
}

}  // namespace engine::tween
