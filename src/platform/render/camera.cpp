/*
 * Converts points between world units and screen pixels. Both directions use the same half height,
 * pixel size, object position and z rotation, so one undoes the other.
 */
#include "platform/render/camera.h"

#include "platform/engine/log.h"
#include "platform/engine/transform.h"

#include <string>

namespace engine {

void Camera::setScreenSize(int widthPixels, int heightPixels) {
  // A refused size leaves the old one in place, so height_ stays positive for the division in
  // ScreenToWorldPoint.
  if (widthPixels <= 0 || heightPixels <= 0) {
    LogError("camera screen size " + std::to_string(widthPixels) + "x" + std::to_string(heightPixels) +
             " refused: both sides must be positive");
    return;
  }
  width_ = widthPixels;
  height_ = heightPixels;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // With half height 5 and 1920 pixels, one pixel is 10 / 1920, about 0.0052 units.
  const float unitsPerPixel = 2 * orthographicSize_ / float(height_);
  const Vec2 fromCentre{(screen.x - 0.5f * float(width_)) * unitsPerPixel,
                        (screen.y - 0.5f * float(height_)) * unitsPerPixel};
  const Vec3 eye = transform().position();
  const Vec2 world = eye.xy() + Rotate(fromCentre, transform().rotationZ());
  return {world.x, world.y, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 screen = WorldToScreenMatrix().Apply(world.xy());
  return {screen.x, screen.y, world.z - transform().position().z};
}

Affine2D Camera::WorldToScreenMatrix() const {
  const float pixelsPerUnit = float(height_) / (2 * orthographicSize_);
  const Vec3 eye = transform().position();
  // Read right to left: move the eye to the origin, undo its turn, scale to pixels, then shift to
  // the screen's centre.
  return Affine2D::Translation({0.5f * float(width_), 0.5f * float(height_)}) *
         Affine2D::Scale({pixelsPerUnit, pixelsPerUnit}) * Affine2D::Rotation(-transform().rotationZ()) *
         Affine2D::Translation(-eye.xy());
}

}  // namespace engine
