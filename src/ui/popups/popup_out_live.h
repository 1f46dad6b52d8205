#pragma once
// The out-of-lives popup: the time to the next heart, a full refill for coins and one more life
// for a rewarded advert. The home scene and the gameplay scene each hold one; inHome tells them
// apart. It sits on the popup's object next to its AnimationPopup, which opens and closes it.
//
// Build it with its object inactive and fill the fields before the first activation: the refill
// price is read from its label then.
#include "game/state/countdown_callback.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class HealthBar;

class PopupOutLive : public engine::Component {
 public:
  static constexpr int kHeartsAfterRefill = 5;
  static constexpr int kHeartsAfterMoreLife = 1;
  static constexpr float kCloseButtonDelay = 0.15f;  // real time
  static constexpr float kPulseScale = 0.75f;
  static constexpr float kPulseGrowSeconds = 0.2f;
  static constexpr float kPulseShrinkSeconds = 0.15f;
  static constexpr float kPulseRestSeconds = 0.35f;  // from the end of the pulse to the reload
  static constexpr const char* kRewardedPlacement = "one_more_life";

  bool inHome = false;
  engine::Ref<HealthBar> healthBar;  // its countdown drives textTime
  engine::Ref<engine::ui::Text> textTime;
  engine::Ref<engine::GameObject> textHeart;  // carries the Text on the big heart
  engine::Ref<engine::ui::Image> imageHeart;
  std::optional<engine::Sprite> spriteAf;  // the big heart once refilled
  engine::Ref<engine::GameObject> viewHeart;  // the node that pulses
  engine::Ref<engine::ui::Text> textPriceRefill;
  engine::Ref<engine::ui::Button> btRefill, btMoreLife;
  engine::Ref<engine::GameObject> btClose;
  int priceRefill = 0;

  // "mm:ss" of the seconds left; whole hours are dropped.
  static std::string FormatTime(int secondsLeft);
  void SetTextTime(int secondsLeft);

  // Too few coins opens the shop on its coin page instead, and nothing is spent.
  void OnTapRefill();
  // One life, granted once and only if the advert's reward is earned. In the gameplay scene the
  // level restarts without a heart being spent instead.
  void OnTapMoreLife();
  void OnTapClose();
  void ShowBtClose();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void GrantMoreLife();
  void SetOffersInteractable(bool interactable);
  void PulseHeart(bool refill);
  void Reload();
  void Close();

  CountdownCallback::Handle timeTick_ = 0;
  bool offerTaken_ = false;  // an offer succeeded in this opening: the others are refused
};

}  // namespace boltbox
