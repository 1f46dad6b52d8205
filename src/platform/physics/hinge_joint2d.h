#pragma once
// A hinge between the Rigidbody2D on this object and a connected body (or a fixed point in the
// world when there is none). The anchor is in this object's local space; the connected anchor in
// the connected body's object's local space, or in world space without a connected body. With
// autoConfigureConnectedAnchor (the default) the connected anchor is computed whenever the joint is
// built, so that both anchors start on the same world point; set it false to use connectedAnchor
// as given. The joint is built while it is enabled and both bodies exist; changing a setting
// rebuilds it. The two hinged bodies never collide with each other.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class b2Joint;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class HingeJoint2D final : public Component {
 public:
  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 local);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void setAutoConfigureConnectedAnchor(bool autoConfigure);

  // True while the hinge holds in the simulation.
  bool connected() const { return joint_ != nullptr; }
  // The anchor on this body, in world space, as last simulated.
  Vec2 worldAnchor() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;

  void Rebuild();

  PhysicsWorld2D* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool inSimulation_ = false;
  bool hasConnectedBody_ = false;  // a connected body was set (it may be gone since)
  Ref<Rigidbody2D> connectedBody_;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigure_ = true;
};

}  // namespace engine
