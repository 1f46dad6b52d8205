/*
 * Carries out the choice to spend a heart and then changes scene. Replay and give-up may pass
 * through an interstitial first, and their heart is taken in the continuation, not at the tap;
 * going home skips the advert. The heart count is stored before the timer update and any event, so
 * both work from the new value.
 */
#include "ui/popups/popup_confirm_heart.h"

#include <functional>
#include <string>

#include "game/state/const_tables.h"
#include "game/state/event_dispatcher.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "services/game_service_controller.h"
#include "services/velbor_bridge.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_scene_actions.h"

namespace boltbox {
namespace {

// Without an advert service the flow goes on at once, as it does when no interstitial is due.
void AfterInterstitial(const char* placement, std::function<void()> then) {
  // The continuation may run later or, without the service, before this function returns, so
  // callers should do nothing after it that relies on either order.
  if (VelborBridge::instance)
    VelborBridge::instance->ShowInterstitial(placement, std::move(then), true);
  else
    then();
}

}  // namespace

void PopupConfirmHeart::Retry() {
  if (!GameServiceController::Instance().gameConfig->remoteConfig.inter_replay) {
    ReplayForHeart();
    return;
  }
  // The Ref drops the replay, and its heart cost, if the popup is gone when the advert ends.
  AfterInterstitial(kReplayPlacement, [self = engine::Ref<PopupConfirmHeart>(this)] {
    if (self) self->ReplayForHeart();
  });
}

void PopupConfirmHeart::ReplayForHeart() {
  // CountHeart without an argument reads the count, and with one stores it.
  if (!UserData::Is_heart_infinite()) UserData::CountHeart(UserData::CountHeart() - 1);
  UpdateHeartTimer("Heart popup");
  LoadSceneThroughManager(*this, ConstScene::main);
}

void PopupConfirmHeart::OnTapGiveUp() {
  AfterInterstitial(kGiveUpPlacement, [self = engine::Ref<PopupConfirmHeart>(this)] {
    if (self) self->GiveUpForHeart();
  });
}

void PopupConfirmHeart::GiveUpForHeart() {
  UserData::quitLose(false);
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnHide();
  else
    gameObject().SetActive(false);
  // Infinite hearts skip the event and timer update too, as nothing changed.
  if (!UserData::Is_heart_infinite()) {
    UserData::CountHeart(UserData::CountHeart() - 1);
    PostEvent(this, EventID::UpDateHeart);
    UpdateHeartTimer("Heart popup");
  }
  // The delay lets the popup's closing play before the scene is replaced.
  Invoke("RestartLevel", kRestartDelay, [this] { LoadSceneThroughManager(*this, ConstScene::main); });
}

void PopupConfirmHeart::OnTapGiveUpHome() {
  // At zero hearts nothing is deducted or announced, yet the player still goes home.
  if (const int hearts = UserData::CountHeart(); hearts > 0) {
    UserData::CountHeart(hearts - 1);
    UpdateHeartTimer("Heart popup");
    PostEvent(this, EventID::UpDateHeart);
  }
  LoadSceneThroughManager(*this, ConstScene::home);
}

void PopupConfirmHeart::OnPopupLose() {
  if (popupLose)
    popupLose->SetActive(true);
  else
    engine::LogWarning("Heart popup: no lose popup to return to");
}

}  // namespace boltbox
