/*
 * Connects the home page's buttons and labels to UserData, the daily reward data and the event
 * dispatcher. The level label is rewritten on each enable, while the sign-in notice is set in
 * Start and again on UpdateUiHomeScreen events, so a claim made while the page stays open needs
 * that event to clear the notice.
 */
#include "ui/home/plain_home_screen.h"

#include <string>

#include "game/state/const_tables.h"
#include "game/state/daily_reward_data.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/status_show_shop.h"
#include "game/state/type_update_ui_home_screen.h"
#include "game/state/user_data.h"
#include "platform/engine/game_object.h"
#include "ui/hud/set_shown.h"
#include "ui/popups/popup_scene_actions.h"

namespace boltbox {

void PlainHomeScreen::OnTapPlay() {
  if (UserData::CountHeart() > 0 || UserData::Is_heart_infinite()) {
    LoadSceneThroughManager(*this, ConstScene::main);
    return;
  }
  SetShown(popupOutLive, true);
}

void PlainHomeScreen::ShowShop(OpenTypeShop typeShow) {
  PostEvent(this, EventID::ShowShop, StatusShowShop{.statusShow = true, .typeOpen = typeShow});
}

void PlainHomeScreen::OnTapDailySignIn() { SetShown(popupDailySignIn, true); }

void PlainHomeScreen::SetUpNoti() { SetShown(notiDailySignIn, DailyRewardData::GetInstanceFromData().IsTodayClaimable()); }

void PlainHomeScreen::OnUpdateUiHomeScreen(const std::any& payload) {
  const auto* type = std::any_cast<TypeUpdateUiHomeScreen>(&payload);
  // An empty payload or one of another type casts to null and still refreshes the notice; only a
  // different enum value skips it.
  if (!type || *type == TypeUpdateUiHomeScreen::noti) SetUpNoti();
}

void PlainHomeScreen::OnEnable() { SetText(textLevel, "Level " + std::to_string(UserData::LevelUnlocked())); }

void PlainHomeScreen::Start() {
  RegisterListener(this, EventID::UpdateUiHomeScreen, &PlainHomeScreen::OnUpdateUiHomeScreen);
  if (Helper::instance) Helper::instance->RegisterListener();
  SetUpNoti();
}

}  // namespace boltbox
