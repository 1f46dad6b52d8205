/*
 * Draws a colour or a sprite cut down to its filled fraction. DrawUi first drops the cases with
 * nothing to show, then takes the shape from FillOutline and picks the painter call: rounded
 * rectangle, plain polygon, textured rectangle or textured polygon. FillOutline depends only on
 * its arguments, and DrawUi relies on its corner order for rectangles.
 */
#include "platform/ui/image.h"

#include "platform/engine/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

// Where a ray from the centre at the given angle (radians, counter-clockwise from +x) leaves the
// rectangle.
Vec2 RayExit(const UiRect& rect, float angle) {
  const Vec2 c = rect.center(), half = rect.size() * 0.5f;
  const float dx = std::cos(angle), dy = std::sin(angle);
  // Distance along the ray to the left or right side. A ray almost parallel to those sides gets a
  // huge distance instead of a division by zero, so the other pair wins the minimum.
  const float tx = std::abs(dx) > 1e-6f ? half.x / std::abs(dx) : 1e30f;
  const float ty = std::abs(dy) > 1e-6f ? half.y / std::abs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

std::vector<Vec2> Image::FillOutline(const UiRect& rect, FillMethod method, float amount, bool reversed) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  UiRect r = rect;
  switch (method) {
    case FillMethod::Horizontal: {
      const float w = rect.size().x * amount;
      if (reversed) r.min.x = rect.max.x - w; else r.max.x = rect.min.x + w;
      return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    }
    case FillMethod::Vertical: {
      const float h = rect.size().y * amount;
      if (reversed) r.min.y = rect.max.y - h; else r.max.y = rect.min.y + h;
      return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    }
    case FillMethod::Radial360:
      break;
  }
  if (amount >= 1) return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
  // Sweep from the top, clockwise (or counter-clockwise when reversed), through the corners met.
  const float pi = std::numbers::pi_v<float>;
  const float start = pi / 2, sweep = 2 * pi * amount, dir = reversed ? 1.0f : -1.0f;
  const Vec2 half = rect.size() * 0.5f;
  const float cornerAngle = std::atan2(half.y, half.x);
  std::vector<float> steps = {0, sweep};
  for (float corner : {cornerAngle, pi - cornerAngle, pi + cornerAngle, 2 * pi - cornerAngle}) {
    // Angle from the start in the direction of the sweep; 4 pi is added first because fmod keeps a
    // negative sign. A square half filled clockwise sweeps pi: its right corners lie at pi/4 and 3
    // pi/4 and are kept, its left ones at 5 pi/4 and 7 pi/4 are dropped.
    const float along = std::fmod(dir * (corner - start) + 4 * pi, 2 * pi);
    if (along > 0 && along < sweep) steps.push_back(along);
  }
  std::sort(steps.begin(), steps.end());
  std::vector<Vec2> outline = {rect.center()};
  for (float s : steps) outline.push_back(RayExit(rect, start + dir * s));
  return outline;
}

void Image::DrawUi(Painter& painter, const UiNode& node) {
  const Color tint = color();
  if (tint.a <= 0 || fillAmount_ <= 0) return;
  const UiRect& rect = node.rect;
  const Vec2 size = rect.size();
  if (size.x <= 0 || size.y <= 0) return;
  const bool full = fillAmount_ >= 1;
  if (!sprite_ || !sprite_->texture) {
    if (full) {
      painter.FillRoundedRect(rect.min, rect.max, cornerRadius_, tint);
      return;
    }
    painter.FillPolygon(FillOutline(rect, fillMethod_, fillAmount_, fillReversed_), tint);
    return;
  }
  const Sprite& s = *sprite_;
  // Local point -> texture coordinate: left to right, and top (max.y) to bottom.
  const Vec2 uvSize = s.uvMax - s.uvMin;
  // Applied right to left: move the rectangle's minimum to zero, scale, then shift. The negative y
  // scale sends the bottom edge to uvMax.y and the top edge to uvMin.y.
  const Affine2D toUv = Affine2D::Translation({s.uvMin.x, s.uvMin.y + uvSize.y}) *
                        Affine2D::Scale({uvSize.x / size.x, -uvSize.y / size.y}) *
                        Affine2D::Translation(-rect.min);
  if (full || fillMethod_ != FillMethod::Radial360) {
    const std::vector<Vec2> outline = FillOutline(rect, fillMethod_, fillAmount_, fillReversed_);
    // Corners 0 and 2 are the minimum and maximum; the fill check at the top ensures the outline
    // is not empty here.
    const Vec2 min = outline[0], max = outline[2];
    // Taken from the cut corners, so a half fill shows half of the picture rather than all of it
    // squeezed.
    const Vec2 a = toUv.Apply({min.x, max.y}), b = toUv.Apply({max.x, min.y});
    painter.DrawTexture(*s.texture, min, max, tint, a, b);
    return;
  }
  painter.FillTexturedPolygon(FillOutline(rect, fillMethod_, fillAmount_, fillReversed_), *s.texture, toUv, tint);
}

void Image::SetNativeSize() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!sprite_ || !sprite_->texture || !rect) return;
  // A texture 64 pixels wide with u running from 0.25 to 0.75 gives a width of 32.
  rect->setSizeDelta({static_cast<float>(sprite_->texture->width()) * (sprite_->uvMax.x - sprite_->uvMin.x),
                      static_cast<float>(sprite_->texture->height()) * (sprite_->uvMax.y - sprite_->uvMin.y)});
}

}  // namespace engine::ui
