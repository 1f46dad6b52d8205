#pragma once
// A polygon collider: a plate outline (concave allowed) split into convex pieces, or pieces computed
// beforehand. Points are in the object's local space. A bad outline is refused with the reason and
// the collider keeps the shape it had.
#include "platform/physics/collider2d.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  // Returns an empty string when accepted, else what is wrong with the outline.
  std::string SetOutline(std::span<const Vec2> outline);
  // Convex pieces of at most 8 corners each (for instance stored with a level); every piece is
  // checked, none is used unless all pass.
  std::string SetPieces(std::vector<std::vector<Vec2>> pieces);

  const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

 protected:
  ColliderGeometry LocalGeometry() const override;

 private:
  std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
