/*
 * Converts between local and world space by walking up the parent chain, which is reached through
 * the owning objects. World values are computed on each call and not cached, so a change to an
 * ancestor shows at once. The world setters turn their argument into local values against the
 * current parent. SetParent builds on this: it records the world values, moves the owning pointer
 * to another list, then writes the values back.
 */
#include "platform/engine/transform.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

#include <algorithm>

namespace engine {

namespace {

// A zero scale has no inverse; returning 0 collapses that axis instead of spreading infinities.
float SafeInverse(float s) { return s == 0 ? 0 : 1 / s; }

}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  // Scale comes before rotation and rotation before translation: local (1, 0) with scale 2, 90
  // degrees and position (5, 0) gives (5, 2). Only x and y rotate.
  const Vec2 rotated = Rotate(scaled, localRotationZ_);
  const Vec3 inParent{localPosition_.x + rotated.x, localPosition_.y + rotated.y,
                      localPosition_.z + local.z * localScale_.z};
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  // Ancestors are undone first, from the root down, then this level in the reverse order of
  // TransformPoint.
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec2 unrotated = Rotate(Vec2{inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotationZ_);
  return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
          (inParent.z - localPosition_.z) * SafeInverse(localScale_.z)};
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  const Transform* p = parent();
  return p ? p->rotationZ() + localRotationZ_ : localRotationZ_;
}

void Transform::setRotationZ(float worldDegrees) {
  const Transform* p = parent();
  localRotationZ_ = p ? worldDegrees - p->rotationZ() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

const std::shared_ptr<LifeToken>& Transform::lifeToken() const { return owner_.lifeToken(); }

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const { return owner_.children().size(); }

Transform* Transform::GetChild(std::size_t index) const {
  const auto& children = owner_.children();
  return index < children.size() ? &children[index]->transform() : nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return t;
}

std::size_t Transform::GetSiblingIndex() const {
  auto& siblings = owner_.siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &owner_) return i;
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  auto& siblings = owner_.siblings();
  const std::size_t from = GetSiblingIndex();
  // The index counts positions after the object has been taken out, and too large a value means
  // last. With A B C D, moving A to 2 gives B C A D.
  index = std::min(index, siblings.size() - 1);
  auto moving = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == owner_.parent()) return;
  // Meeting this object on the way up from the new parent would mean a cycle, which includes being
  // made its own parent.
  for (GameObject* a = target; a; a = a->parent()) {
    if (a == &owner_) {
      LogError("SetParent refused: \"" + owner_.name() + "\" cannot become a child of its own descendant");
      return;
    }
  }
  // World values, activity and scene have to be read while the old parent is still linked.
  const Vec3 worldPos = position();
  const float worldRot = rotationZ();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  Scene* scene = owner_.scene();

  auto& from = owner_.siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &owner_; });
  // Ownership is taken out before the erase, which would otherwise destroy the object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);

  owner_.parent_ = target;
  if (target) {
    // Only a root stores its scene here; a child's own pointer is cleared.
    owner_.scene_ = nullptr;
    target->children_.push_back(std::move(self));
  } else {
    owner_.scene_ = scene;
    scene->roots_.push_back(std::move(self));
  }

  // The new parent is already linked, so the setters convert against it. A world scale of 2 under
  // a parent scale of 4 becomes a local 0.5.
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotationZ(worldRot);
    const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::One();
    localScale_ = {worldScale.x * SafeInverse(parentScale.x), worldScale.y * SafeInverse(parentScale.y),
                   worldScale.z * SafeInverse(parentScale.z)};
  }
  const bool isActive = owner_.activeInHierarchy();
  // Runs last, once links and local values are settled, and only if the effective state changed.
  if (wasActive != isActive) owner_.PropagateActivation(isActive);
}

}  // namespace engine
