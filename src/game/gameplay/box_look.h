#pragma once
// How a colour box shows where it is in the queue. The open box (or the pair, with the tool box) is
// lit: full size, full colour, a glow behind it; it grows in with a short bounce when it opens.
// Waiting boxes are smaller and veiled in the wall's colour, so a waiting box of the open box's
// colour never passes for it. Boxes resting off the play area (stacked behind the one on deck, or
// gone to the exit) are not drawn, so none peeks in at a screen's edge. Sparks fly when its lid
// shuts.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/renderer.h"

namespace engine {
class ShapeRenderer;
}

namespace boltbox {

class BoxController;
class BoxScrew;

// The soft light behind the open box, faded by its `lit`.
class BoxGlow : public engine::Renderer {
 public:
  static constexpr int kOrder = -2;
  engine::Vec2 size{2.5f, 0.9f};
  float lit = 0;

  void Draw(engine::Painter& painter) override;
};

class BoxLook : public engine::Component {
 public:
  static constexpr float kWaitingScale = 0.78f;
  static constexpr float kBounceScale = 1.12f;
  // Short enough that a screw sent to the box on opening aims at its slots at their final size.
  static constexpr float kBounceTime = 0.25f;
  static constexpr float kLightTime = 0.15f;
  static constexpr float kVeilAlpha = 0.5f;

  float width = 2.55f;
  engine::Ref<BoxController> queue;
  engine::Ref<BoxGlow> glow;
  engine::Ref<engine::ShapeRenderer> veil;

  // 0 waiting, 1 open; eased between.
  float lit() const { return lit_; }
  bool opened() const { return opened_; }
  bool hidden() const { return hidden_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool IsOpenNow() const;
  bool RestsOffThePlayArea(const BoxScrew& box) const;
  void SetHidden(bool hidden);

  bool opened_ = false;
  float lit_ = 0;
  float sinceOpened_ = 0;
  engine::Vec3 lastPosition_{};
  bool hidden_ = false;
  bool squashing_ = false;
  std::vector<engine::Ref<engine::Renderer>> hiddenRenderers_;
};

// Adds the look to a built box of the given width: its glow, its veil and the component.
BoxLook* DressBoxLook(engine::GameObject& box, float width, BoxController& queue);

}  // namespace boltbox
