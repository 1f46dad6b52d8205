#pragma once
// Asks the player to spend a heart before replaying or leaving a level. The gameplay scene holds
// one per purpose (replay, home from the settings, give up a lost level) and binds each one's
// buttons to the operations that fit it. It sits on the popup's object next to its AnimationPopup.
//
// The give-up restart runs on a timer of this component after the popup has closed: the popup
// must be deactivated on hiding, not destroyed.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class PopupConfirmHeart : public engine::Component {
 public:
  static constexpr float kRestartDelay = 0.35f;  // from closing to the level's restart
  static constexpr const char* kReplayPlacement = "replay";
  static constexpr const char* kGiveUpPlacement = "lose level";

  engine::Ref<engine::GameObject> popupLose;  // reopened by OnPopupLose

  // Replays the level for a heart (free with infinite hearts), after an interstitial when the
  // remote setting asks for one.
  void Retry();
  // Gives up the lost level for a heart (free with infinite hearts) and starts it again.
  void OnTapGiveUp();
  // Leaves for home for a heart, if there is one; infinite hearts do not spare it.
  void OnTapGiveUpHome();
  void OnPopupLose();

 private:
  void ReplayForHeart();
  void GiveUpForHeart();
};

}  // namespace boltbox
