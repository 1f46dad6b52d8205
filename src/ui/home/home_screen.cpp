/*
 * Runs the home screen: it answers the buttons, keeps the notice dots and the spin's cool-down
 * label current and opens the popups. Awake publishes the instance, OnEnable may open the win
 * streak popup at once, and Start registers for events and spin ticks before it works out the
 * notices. From then on events lead to ShowMenuHome, SetUpNoti or hiding the remove-ads offer, and
 * each tick leads to UpdateTime. Game state is read from UserData, Helper and the daily reward
 * data at the moment it is needed.
 */
#include "ui/home/home_screen.h"

#include <any>
#include <exception>
#include <string>

#include "game/state/const_tables.h"
#include "game/state/daily_reward_data.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/service_data.h"
#include "game/state/shop_page_opener.h"
#include "game/state/type_update_ui_home_screen.h"
#include "game/state/user_data.h"
#include "platform/engine/device_platform.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"
#include "services/startup/in_app_update.h"
#include "ui/home/menu_home.h"
#include "ui/home/spin_timer_text.h"
#include "ui/hud/set_shown.h"
#include "ui/popups/popup_scene_actions.h"

namespace boltbox {
namespace {

// Shown again from the start when it is already showing (a locked notice tapped twice).
void ShowAgain(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  object->SetActive(false);
  object->SetActive(true);
}

// Without a Helper the level comes from a default ConfigStreak, so the button still has a
// threshold.
int StreakStartLevel() { return Helper::instance ? Helper::instance->configStreak.levelStart : ConfigStreak{}.levelStart; }

}  // namespace

void HomeScreen::Awake() {
  instance = this;
  SetShown(camDemo, false);
}

void HomeScreen::OnDestroy() {
  // Cleared only while it still points here: if another home screen has already taken over in its
  // Awake, its pointer must survive this one's destruction.
  if (instance == this) instance = nullptr;
}

void HomeScreen::OnEnable() {
  if (Helper::instance && Helper::instance->typeOpenHome == TypeOpenHomeScreen::winStreak) {
    // The request is used up before the popup opens, so the next visit does not open it again.
    Helper::instance->typeOpenHome = TypeOpenHomeScreen::none;
    SetShown(popupWinStreak, true);
  }
}

void HomeScreen::Start() {
  RegisterListener(this, EventID::UpdateUiHomeScreen, EventCallback::Make(this, "UpdateUiHomeScreen", [this](const std::any& p) {
                     // The pointer form of any_cast gives null for an empty or different payload
                     // instead of throwing; such events refresh the notices.
                     const auto* type = std::any_cast<TypeUpdateUiHomeScreen>(&p);
                     if (type && *type == TypeUpdateUiHomeScreen::menu)
                       ShowMenuHome();
                     else
                       SetUpNoti();
                   }));
  RegisterListener(this, EventID::RemoveAdsComplete,
                   EventCallback::Make(this, "RemoveAdsComplete", [this](const std::any&) { SetShown(objRemoveAds, false); }));
  if (Helper* helper = Helper::instance) {
    // A failure here is logged and goes no further, so the listeners, notices and menu below are
    // still set up.
    try {
      helper->CheckEndDayWinStreak();
    } catch (const std::exception& error) {
      engine::LogWarning(std::string("home: ending the win streak failed: ") + error.what());
    }
    helper->RegisterListener();
    spinTick_ = helper->updateTextTimeSpin.Subscribe(*this, [this](int t) { UpdateTime(t); });
    // The cool-down's next tick may be a second away: show what is left until then.
    if (helper->timeLimitSpin > 0) SetText(textTimer, SpinCooldownText(helper->timeLimitSpin));
  }
  SetUpNoti();
  StartInAppUpdate();
  // Covers a purchase made before this visit; the RemoveAdsComplete listener covers one made
  // during it.
  if (ServiceData::noAds()) SetShown(objRemoveAds, false);
  Invoke("ShowMenuHome", kShowMenuDelaySeconds, [this] { ShowMenuHome(); });
}

void HomeScreen::OnDisable() {
  // The callback captures this, so it must not stay subscribed after the screen is gone. Zero
  // means no subscription, which makes a second call harmless.
  if (Helper::instance && spinTick_) Helper::instance->updateTextTimeSpin.Unsubscribe(spinTick_);
  spinTick_ = 0;
}

void HomeScreen::StartInAppUpdate() {
  if (!engine::DevicePlatform::Of(engine()).isAndroid() || !Helper::instance || !Helper::instance->checkAppUpdate) return;
  // The second is a copy made as the scene makes one at every visit; it removes itself.
  for (int i = 0; i < 2; ++i) engine().CreateObject(InAppUpdate::kObjectName)->AddComponent<InAppUpdate>();
}

// The frame has no field of its own: it is found as the label's parent, so the label must stay a
// direct child of it.
engine::GameObject* HomeScreen::TimerFrame() const {
  if (!textTimer) return nullptr;
  engine::Transform* parent = textTimer->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

void HomeScreen::SetUpNoti() {
  const bool freeSpin = UserData::Is_free_spin();
  if (UserData::LevelUnlocked() >= kSpinNoticeFromLevel) SetShown(notiSpin, freeSpin);
  // The cool-down frame and the free spin exclude each other: the frame shows just while no spin
  // is free.
  if (engine::GameObject* frame = TimerFrame()) frame->SetActive(!freeSpin);
  SetShown(notiDailySignIn, DailyRewardData::GetInstanceFromData().IsTodayClaimable());
}

void HomeScreen::UpdateTime(int timeCountDown) {
  if (timeCountDown <= 0) {
    // Only hides the frame; SetUpNoti is what shows it again.
    if (engine::GameObject* frame = TimerFrame()) frame->SetActive(false);
    return;
  }
  SetText(textTimer, SpinCooldownText(timeCountDown));
}

void HomeScreen::ShowMenuHome() {
  if (menuHome) menuHome->OnTapMenu(MenuHome::kHomeTab);
}

void HomeScreen::ShowShop(OpenTypeShop typeShow) {
  // The tab changes first and does so even without a shop page; the position is set only when the
  // page has a ShopPageOpener.
  if (menuHome) menuHome->OnTapMenu(MenuHome::kShopTab);
  if (!popupShop) return;
  if (auto* shop = popupShop->GetComponent<ShopPageOpener>()) shop->SetPosOpen(typeShow);
}

void HomeScreen::OnTapPlay() {
  // Either one heart or an infinite-hearts state is enough. No heart is taken here.
  if (UserData::CountHeart() > 0 || UserData::Is_heart_infinite()) {
    LoadSceneThroughManager(*this, ConstScene::main);
    return;
  }
  SetShown(popupOutLive, true);
}

void HomeScreen::OnTapRemoveAds() { PostEvent(this, EventID::ShowRemoveAds); }
void HomeScreen::OnTapSetting() { PostEvent(this, EventID::ShowSetting); }
void HomeScreen::OnTapMoreCoin() { ShowShop(OpenTypeShop::coin); }
void HomeScreen::OnTapDailySignIn() { SetShown(popupDailySignIn, true); }

void HomeScreen::OnTapLuckSpin() {
  // Level 15 still gets the locked notice; 16 is the first to open the popup.
  if (UserData::LevelUnlocked() > kLastLockedSpinLevel)
    SetShown(popupLuckSpin, true);
  else
    ShowAgain(notiUnlockSpin);
}

void HomeScreen::OnTapWinStreak() {
  // Here the start level itself already opens the popup.
  if (UserData::LevelUnlocked() < StreakStartLevel())
    ShowAgain(notiUnlockStreak);
  else
    SetShown(popupWinStreak, true);
}

}  // namespace boltbox
