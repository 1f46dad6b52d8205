#pragma once
// The lucky-spin popup: a wheel of six prize cells spun once for free, then for a rewarded advert,
// up to the day's number of spins. The prize is drawn before the wheel moves and the wheel comes to
// rest on it; the spin and its prize are saved together the moment it stops, and the reward popup
// shows the prize a quarter of a second later. Lamps round the wheel blink in running waves.
//
// It sits on the popup's object next to its AnimationPopup, which opens and closes it. Build it with
// its object inactive and fill the fields before the first activation.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/config_spin.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/sprite.h"
#include "ui/popups/data_reward.h"
#include "ui/popups/luck_spin_wheel.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class CellLuckSpin;
class PopupReceiveReward;

class PopupLuckSpin : public engine::Component {
 public:
  static constexpr const char* kPlacement = "lucky_spin";
  static constexpr float kGrantDelaySeconds = 0.25f;  // real time from the stop to the reward popup
  static constexpr float kLampsFirstDelay = 0.85f;
  static constexpr float kLampSweepStep = 0.055f;
  static constexpr float kLampSecondWaveDelay = 0.15f;

  ConfigSpin configSpin;
  engine::Ref<PopupReceiveReward> popupReceiveReward;
  std::vector<engine::Ref<CellLuckSpin>> cellSpins;  // same order as configSpin.cellSpins
  engine::Ref<engine::GameObject> targetTranform;     // the wheel that turns
  engine::Ref<engine::ui::Button> btSpin, btClose;
  engine::Ref<engine::GameObject> textFreeSpin, objAdsSpin;
  engine::Ref<engine::ui::Text> textDailySpinCount;
  std::array<std::optional<engine::Sprite>, 2> spriteLight;
  std::vector<engine::Ref<engine::ui::Image>> imgLight;  // in ring order
  int timeStop = 43200;  // the cool-down after the free spin; countDownFree once created
  bool rotate = false;
  int rewardId = 1;
  LuckSpinWheel wheel;
  std::vector<float> percentRewards;
  bool isFreeTurn = false;
  // A power-up's picture from its icon path, for the reward popup.
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;

  void BtSpin();
  void RunAnimLight();
  // The steps the wheel has taken in the spin under way (or the last one).
  int stepsTaken() const { return stepsTaken_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowLook();
  void UpdateCountLabel();
  void StartSpin();
  void EndSpin();
  void ShowGranted(DataReward reward);
  void SetButtonsInteractable(bool interactable);
  engine::Routine LampWave(bool scheduleNext);

  bool spinIsFree_ = false;  // a cool-down ending during an advert's spin leaves that spin an advert's
  double spinSeconds_ = 0;  // game time the wheel has turned in this spin
  int stepsTaken_ = 0;
  engine::RoutineHandle firstWave_, secondWave_;
};

}  // namespace boltbox
