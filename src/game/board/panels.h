#pragma once
// A plate: a coloured board piece held by screws. Two or more holding screws keep it fixed, one
// lets it swing on that screw, none lets it fall. The hammer shatters it.
//
// Object layout: child 0 carries the plate's sprite (its colour is the plate colour; its own child is
// the drop shadow), child 1 the crack graphic, child 2 groups the holding screws and child 3 the other
// screws; at start the plate moves all of its screws up to its own parent.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace boltbox {

class Screw;

class Panels : public engine::Component {
 public:
  static constexpr float kScrewDepthOffset = 0.15f;
  static constexpr float kAntiStallDelay = 2.0f;
  static constexpr float kAntiStallMinSpeed = 0.05f;
  static constexpr float kFlatTolerance = 0.02f;  // degrees

  std::vector<engine::Ref<Screw>> screwsIn;
  std::vector<engine::Ref<Screw>> screwsOut;
  engine::Ref<engine::GameObject> brokenGlass;
  engine::Color color{1, 1, 1, 1};
  engine::Ref<engine::Rigidbody2D> rigid2D;
  engine::Ref<engine::HingeJoint2D> hingleJoint2D;
  bool isActiveRB = false;
  float timeCount = 0;

  void RemoveScrew(Screw& screw);
  void SetState(int holdingScrews, engine::Rigidbody2D* firstScrewBody);
  void ActionBroken(engine::Vec2 impact);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Routine Broken(engine::Vec2 impact);

  bool fallTraced_ = false;
};

}  // namespace boltbox
