/*
 * Moves typed values in and out of the shared four-float form. ValuePacking<T>::Pack fills the
 * lanes a type needs, operator+ and Lerp then treat all four lanes alike without knowing the type,
 * and Unpack reads back the lanes Pack filled. Lanes a type does not use are packed as zero.
 */
#pragma once
// What a tween interpolates, packed as four floats so that float, Vec2, Vec3 and Color tweens share
// one record type and one code path.
#include "platform/engine/math.h"

#include <concepts>

namespace engine::tween {

struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

inline TweenValue operator+(const TweenValue& a, const TweenValue& b) {
  return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}

// The scalar blend is named with engine:: because an unqualified call would stop at this overload,
// which takes no floats.
inline TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = engine::Lerp(a.v[i], b.v[i], t);
  return out;
}

// Declared without a body, so a type lacking a specialization makes Tweenable false instead of
// getting some default packing.
template <class T>
struct ValuePacking;

template <>
struct ValuePacking<float> {
  static TweenValue Pack(float f) { return {{f, 0, 0, 0}}; }
  static float Unpack(const TweenValue& p) { return p.v[0]; }
};

template <>
struct ValuePacking<Vec2> {
  static TweenValue Pack(Vec2 v) { return {{v.x, v.y, 0, 0}}; }
  static Vec2 Unpack(const TweenValue& p) { return {p.v[0], p.v[1]}; }
};

template <>
struct ValuePacking<Vec3> {
  static TweenValue Pack(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
  static Vec3 Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2]}; }
};

template <>
struct ValuePacking<Color> {
  static TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  static Color Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
};

template <class T>
concept Tweenable = requires(T value, const TweenValue& packed) {
  { ValuePacking<T>::Pack(value) } -> std::same_as<TweenValue>;
  { ValuePacking<T>::Unpack(packed) } -> std::same_as<T>;
};

}  // namespace engine::tween
