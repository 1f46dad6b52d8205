#pragma once
// An orthographic camera looking along +z from its object's position. orthographicSize is half the
// visible height in world units; the visible width follows the screen's aspect. Screen points are
// in pixels with (0, 0) at the bottom-left corner, x to the right and y up; a screen point's z is the
// distance in front of the camera (world z = camera z + screen z). The camera's z rotation turns
// the view. CameraView (camera_view.h) makes the renderer draw through it.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/affine2d.h"

namespace engine {

class Camera final : public Component {
 public:
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { orthographicSize_ = size; }

  // The screen (or drawable) size in pixels this camera renders to.
  void setScreenSize(int widthPixels, int heightPixels);
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  float aspect() const { return float(width_) / float(height_); }

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The x and y part of WorldToScreenPoint as one map.
  Affine2D WorldToScreenMatrix() const;

 private:
  float orthographicSize_ = 5;
  int width_ = 1080;
  int height_ = 1920;
};

}  // namespace engine
