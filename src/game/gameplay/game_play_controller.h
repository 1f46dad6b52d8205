#pragma once
// The gameplay scene's controller, as far as the board needs it: the anchors the box queue and the
// holding row line up with, whether a gameplay popup is open, hiding and showing the gameplay
// interface, and the plate shatter effect.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace boltbox {

class GamePlayController : public engine::Component {
 public:
  static inline GamePlayController* instance = nullptr;

  engine::Ref<engine::Transform> posBox;
  engine::Ref<engine::Transform> posGenericSlot;
  // Gameplay popups that block screw taps while open.
  std::vector<engine::Ref<engine::GameObject>> allPopup;
  // The gameplay interface, hidden while the lose popup is up; none in the harness.
  engine::Ref<engine::GameObject> uiGamePlay;
  static constexpr float kBrokenGlassLifetime = 1.5f;
  static constexpr int kBrokenGlassFragments = 8;

  // True when no gameplay popup is open, so a tap may reach a screw.
  bool CheckClickScrew() const;
  void SetStatusUiGamePLay(bool status);
  void CreateFxBrokenGlass(engine::Vec3 position, engine::Color color);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace boltbox
