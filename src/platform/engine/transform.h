#pragma once
// Position, z rotation and scale of an object relative to its parent, with world-space views.
#include "platform/engine/math.h"

#include <cstddef>
#include <memory>

namespace engine {

class GameObject;
struct LifeToken;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  // A transform lives exactly as long as its object, so handles to it share the object's token.
  const std::shared_ptr<LifeToken>& lifeToken() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  // Degrees, counter-clockwise, around the z axis.
  float localRotationZ() const { return localRotationZ_; }
  void setLocalRotationZ(float degrees) { localRotationZ_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotationZ() const;
  void setRotationZ(float worldDegrees);
  // Product of the scales up the tree (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;

  // Maps a point from this transform's local space to world space and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const;
  // Re-parents the object; by default its world position, rotation and scale stay as they are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* GetChild(std::size_t index) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  Transform* root();

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotationZ_ = 0;
  Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
