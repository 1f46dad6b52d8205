#pragma once
// A 2D affine map (rotation, scale, shear, translation): how the renderer takes a world, canvas or
// local point to screen pixels. Screen pixels run right and down from the top-left corner.
#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Affine2D {
  // x' = a x + c y + tx, y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  // This map after other: (this * other)(p) == this(other(p)).
  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  constexpr float Determinant() const { return a * d - b * c; }

  // The identity when the map is degenerate (zero scale), so callers never divide by zero.
  constexpr Affine2D Inverse() const {
    const float det = Determinant();
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  // The largest stretch the map applies to a unit length (curve detail is chosen from it).
  float MaxScale() const {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
  }

  static constexpr Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2D Rotation(float degrees) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Scale first, then rotate, then translate: the usual local-to-parent map of a transform.
  static Affine2D TRS(Vec2 position, float degrees, Vec2 scale) {
    return Translation(position) * Rotation(degrees) * Scale(scale);
  }
};

}  // namespace engine
