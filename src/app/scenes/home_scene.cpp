/*
 * Builds the home scene in one pass: wall colour and backdrop, the home screen, then its popups on
 * the same canvas. The reward popup is the shared end point, and the sign-in calendar, lucky spin,
 * win streak, shop and menu are all pointed at it. The calendar and the spin read their configs on
 * each build, and a failed read leaves them an empty record instead of stopping the scene.
 */
#include "app/scenes/home_scene.h"

#include "game/gameplay/board_backdrop.h"
#include "game/state/config_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "ui/home/home_screen.h"
#include "ui/home/home_view.h"
#include "ui/home/menu_home.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_luck_spin.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/popup_shop.h"
#include "ui/popups/popup_sign_in.h"
#include "ui/popups/popup_win_streak.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox {
namespace {

// Logs a failed load and returns a default record, so the popup is built either way.
ConfigDailySignIn LoadSignInRewards() {
  auto loaded = LoadConfigRecord<ConfigDailySignIn>("config_daily_sign_in");
  if (loaded.record) return *loaded.record;
  engine::LogError("home: " + loaded.error + "; the sign-in calendar has no rewards to give");
  return {};
}

ConfigSpin LoadSpinWheel() {
  auto loaded = LoadConfigRecord<ConfigSpin>("config_spin");
  if (loaded.record) return *loaded.record;
  engine::LogError("home: " + loaded.error + "; the lucky spin has no prizes to give");
  return {};
}

}  // namespace

void BuildHomeScene(engine::Engine& engine) {
  engine::RenderSystem::Of(engine).setClearColor(backdrop_palette::kWallBottom);
  AddBackdrop(engine, std::nullopt);
  HomeScreen* home = BuildHomeScreen(engine);

  // The canvas is the home screen's parent, so the popups become siblings of the screen. This
  // needs BuildHomeScreen to have placed the screen under a parent.
  engine::Transform& canvas = home->transform().parent()->gameObject().transform();
  PopupSignIn* signIn = BuildPopupSignIn(canvas);
  PopupLuckSpin* luckSpin = BuildPopupLuckSpin(canvas);
  // Keep this the last popup built here: its place over the others comes from the order.
  PopupReceiveReward* reward = BuildPopupReceiveReward(canvas);  // over the popups that grant
  signIn->configDailySignIn = LoadSignInRewards();
  signIn->popupReceiveReward = reward;
  home->popupDailySignIn = &signIn->gameObject();
  // The win-streak popup and the shop arrive with the home screen instead of being built here, and
  // either may be absent.
  if (home->popupWinStreak)
    if (auto* winStreak = home->popupWinStreak->GetComponent<PopupWinStreak>()) winStreak->popupReceiveReward = reward;
  luckSpin->configSpin = LoadSpinWheel();
  luckSpin->popupReceiveReward = reward;
  home->popupLuckSpin = &luckSpin->gameObject();
  if (auto* shop = home->popupShop ? home->popupShop->GetComponent<PopupShop>() : nullptr) shop->popupReceiveReward = reward;
  // The menu takes the popup's AnimationPopup component, where the others take the
  // PopupReceiveReward itself.
  if (home->menuHome) home->menuHome->popupReceiveReward = reward->gameObject().GetComponent<AnimationPopup>();
}

}  // namespace boltbox
