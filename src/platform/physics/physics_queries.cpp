// Overlap and depth queries. Box2D finds the candidates by bounding box; the exact test and the
// choice of the collider nearest the viewer happen here.
#include "platform/engine/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/physics_world2d_impl.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace box2d_bridge;

namespace {

// Adapts a callable to Box2D's query callback, so that the queries below can pass lambdas.
template <class Fn>
class FixtureVisitor final : public b2QueryCallback {
 public:
  explicit FixtureVisitor(Fn fn) : fn_(std::move(fn)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    fn_(*fixture);
    // True keeps the query going; false would end it at this fixture.
    return true;
  }

 private:
  Fn fn_;
};

// Box2D compares slightly enlarged boxes, so fn may receive fixtures that lie outside the given
// one and has to do its own exact test.
template <class Fn>
void VisitFixtures(const b2World& world, Vec2 lower, Vec2 upper, Fn fn) {
  FixtureVisitor<Fn> visitor(std::move(fn));
  b2AABB box;
  box.lowerBound = ToB2(lower);
  box.upperBound = ToB2(upper);
  world.QueryAABB(&visitor, box);
}

// Reads the object's layer as it is now, not the copy kept for contact filtering, so a change
// counts before the next step. An out-of-range layer matches no mask, and the range test has to
// precede the shift in LayerBit.
bool InMask(const Collider2D& collider, LayerMask mask) {
  const int layer = collider.gameObject().layer();
  return layer >= 0 && layer < kLayerCount && (mask & LayerBit(layer)) != 0;
}

struct Candidate {
  Collider2D* collider;
  float depth;
};

// The creation index settles equal depths, so the result does not depend on the order in which
// Box2D reports fixtures.
bool Nearer(const Candidate& a, const Candidate& b) {
  if (a.depth != b.depth) return a.depth < b.depth;
  return a.collider->creationIndex() < b.collider->creationIndex();
}

// A collider made of several pieces is reported once per fixture but may appear only once in the
// results.
void AddOnce(std::vector<Candidate>& candidates, Collider2D& collider) {
  for (const auto& c : candidates)
    if (c.collider == &collider) return;
  candidates.push_back({&collider, collider.depth()});
}

// Exact circle test: the distance between the query centre and the shape's core, against the radii.
bool CircleTouches(const b2Fixture& fixture, const b2CircleShape& query) {
  const b2Shape* shape = fixture.GetShape();
  b2DistanceInput input;
  input.proxyA.Set(&query, 0);
  input.proxyB.Set(shape, 0);
  // The query's centre is already a world point, while the fixture's shape is relative to its
  // body.
  input.transformA.SetIdentity();
  input.transformB = fixture.GetBody()->GetTransform();
  input.useRadii = false;  // polygons carry a thin skin that must not widen the query
  b2SimplexCache cache;
  // An empty cache makes b2Distance start afresh; it would otherwise read the indices left
  // uninitialized here.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  // The distance runs between the cores, so a circle's own radius is added back. A query of radius
  // 1 reaches a circle of radius 0.5 at centre distance 1.5, but a polygon only at 1.
  const float reach = query.m_radius + (shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f);
  return output.distance <= reach;
}

}  // namespace

namespace {

std::vector<Candidate> CircleCandidates(const b2World& world, Vec2 point, float radius, LayerMask mask) {
  std::vector<Candidate> candidates;
  // Written as a negation so that a NaN radius is refused too. Zero is allowed and tests the bare
  // point.
  if (!(radius >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y)) return candidates;
  b2CircleShape query;
  query.m_p = ToB2(point);
  query.m_radius = radius;
  VisitFixtures(world, point - Vec2{radius, radius}, point + Vec2{radius, radius}, [&](b2Fixture& f) {
    Collider2D& collider = *ColliderOf(&f);
    if (InMask(collider, mask) && CircleTouches(f, query)) AddOnce(candidates, collider);
  });
  return candidates;
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vec2 point, float radius, LayerMask mask) const {
  std::vector<Candidate> candidates = CircleCandidates(impl_->world, point, radius, mask);
  std::sort(candidates.begin(), candidates.end(), Nearer);
  std::vector<Collider2D*> out;
  for (const auto& c : candidates) out.push_back(c.collider);
  return out;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vec2 point, float radius, LayerMask mask) const {
  const std::vector<Candidate> candidates = CircleCandidates(impl_->world, point, radius, mask);
  if (candidates.empty()) return nullptr;
  return std::min_element(candidates.begin(), candidates.end(), Nearer)->collider;
}

RaycastHit2D PhysicsWorld2D::GetRayIntersection(Vec3 origin, float distance, LayerMask mask) const {
  RaycastHit2D hit;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
  const b2Vec2 p = ToB2(origin.xy());
  std::vector<Candidate> candidates;
  // The ray runs along z, so in the plane it is a single point and the box has no extent.
  VisitFixtures(impl_->world, origin.xy(), origin.xy(), [&](b2Fixture& f) {
    Collider2D& collider = *ColliderOf(&f);
    if (!InMask(collider, mask) || !f.TestPoint(p)) return;
    const float depth = collider.depth();
    // Both ends are included: from z -10 with distance 15, depths -10 to 5 are hit.
    if (depth < origin.z || depth - origin.z > distance) return;
    AddOnce(candidates, collider);
  });
  if (candidates.empty()) return hit;
  const Candidate best = *std::min_element(candidates.begin(), candidates.end(), Nearer);
  hit.collider = best.collider;
  hit.point = {origin.x, origin.y, best.depth};
  hit.distance = best.depth - origin.z;
  return hit;
}

}  // namespace engine
