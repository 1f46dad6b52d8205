#pragma once
// The settings popup, one for the whole run on the game manager's canvas: slide toggles for
// music, sound effects, vibration and the colour-blind aid (letters on the screws and boxes, from
// the next level built), the rating button, the privacy policy and, outside the home screen, the
// button that leaves the level for home. At home it has no home row and is 935 high; elsewhere it
// shows the home row and is 775 high. The toggles move to the stored switches 0.75 s after it opens.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine::ui {
class RectTransform;
}

namespace boltbox {

class BtSlideSetting;

class PopupSetting : public engine::Component {
 public:
  static constexpr float kHomeHeight = 935;
  static constexpr float kNormalHeight = 775;
  static constexpr float kToggleDelaySeconds = 0.75f;

  engine::Ref<BtSlideSetting> slideSound, slideMusic, slideVibrate, slideColorBlindAid;
  engine::Ref<engine::ui::RectTransform> content;
  engine::Ref<engine::GameObject> belowHome;    // the row with the home button, outside the home screen
  engine::Ref<engine::GameObject> belowNormal;  // the row shown at home
  std::string privacyAddress;                    // the privacy policy's address, a setting

  void OnTapMusic();
  void OnTapSound();
  void OnTapVibrate();
  void OnTapColorBlindAid();
  void BtRate();
  void OnTapHome();
  // Only http and https addresses are opened; others are refused with a log line.
  void OnTapPrivacy(const std::string& address);

 protected:
  void OnEnable() override;

 private:
  void MoveToggles();
  void Close();
};

}  // namespace boltbox
