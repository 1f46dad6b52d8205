#pragma once
// What the board asks of the screen it is played on: whether a tap may reach a screw (no popup of
// the screen is open), to show or hide the screen's bars, the anchors the box queue and the holding
// row line up with, and the plate shatter effect. The gameplay screen's controller is one; a bare
// board (sim, screenshots, tests) gets this plain one. The board reaches it through `instance` and
// never knows which screen answers.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace boltbox {

class BoardHost : public engine::Component {
 public:
  static inline BoardHost* instance = nullptr;

  static constexpr float kBrokenGlassLifetime = 3;
  static constexpr int kBrokenGlassFragments = 8;

  engine::Ref<engine::Transform> posBox;
  engine::Ref<engine::Transform> posGenericSlot;
  // The screen's popups that block screw taps while open.
  std::vector<engine::Ref<engine::GameObject>> allPopup;

  // True when no popup of the screen is open, so a tap may reach a screw.
  bool CheckClickScrew() const;
  // Shows or hides the screen's bars around the board; a bare board has none.
  virtual void SetStatusUiGamePLay(bool status);
  void CreateFxBrokenGlass(engine::Vec3 position, engine::Color color);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace boltbox
