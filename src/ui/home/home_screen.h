#pragma once
// The home screen: the tab bar and its pages, the play button's hearts rule, the buttons of the
// lucky spin, daily sign-in, win streak, settings and remove-ads offer, the notice dots that tell
// that something is waiting, and the spin's cool-down label. The home scene is rebuilt at every
// visit; the notices are worked out when it starts and again when UpdateUiHomeScreen asks.
//
// Build it with its object inactive, fill the fields, then activate it. Popups and features that
// are not part of this build yet may be left empty: their buttons then do nothing.
#include "game/state/countdown_callback.h"
#include "game/state/status_show_shop.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "ui/hud/home_shop_opener.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace boltbox {

class MenuHome;

class HomeScreen : public engine::Component, public HomeShopOpener {
 public:
  static inline HomeScreen* instance = nullptr;
  static constexpr int kLastLockedSpinLevel = 15;
  static constexpr int kSpinNoticeFromLevel = 6;  // at lower levels the spin dot keeps its state
  static constexpr float kShowMenuDelaySeconds = 0.1f;

  engine::Ref<MenuHome> menuHome;
  engine::Ref<engine::GameObject> notiSpin, notiDailySignIn;
  engine::Ref<engine::GameObject> camDemo;
  engine::Ref<engine::ui::Text> textTimer;  // its parent is the label's frame
  engine::Ref<engine::GameObject> popupShop;
  engine::Ref<engine::GameObject> popupOutLive, popupWinStreak, popupLuckSpin, popupDailySignIn;
  engine::Ref<engine::GameObject> notiUnlockSpin, notiUnlockStreak;
  engine::Ref<engine::GameObject> objRemoveAds;

  void OnTapPlay();
  void OnTapRemoveAds();
  void OnTapSetting();
  void OnTapMoreCoin();
  void OnTapLuckSpin();
  void OnTapWinStreak();
  void OnTapDailySignIn();
  void ShowShop(OpenTypeShop typeShow) override;
  void ShowMenuHome();
  void SetUpNoti();
  void UpdateTime(int timeCountDown);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartInAppUpdate();
  engine::GameObject* TimerFrame() const;

  CountdownCallback::Handle spinTick_ = 0;
};

}  // namespace boltbox
