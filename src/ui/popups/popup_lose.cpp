/*
 * Runs the choice a player has after losing a level: pay coins to carry on, or give up. Awake
 * settles the price and the panel's place, SetTypeLose then picks the explanation and whether keep
 * play is offered, and the two tap handlers lead out of the popup. The price read in Awake is the
 * one OnTapKeepPlay later checks and charges. Changes to the main panel's place or height end in
 * RefitWindow, because the fit to the screen depends on both.
 */
#include "ui/popups/popup_lose.h"

#include <optional>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/generic_slot_controller.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/status_show_shop.h"
#include "game/state/user_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/canvas_x.h"
#include "ui/popups/label_number.h"

namespace boltbox {
namespace {

// Null both for a missing object and for one without a RectTransform, so callers need a single
// check.
engine::ui::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

// The label decides the price: a text of "100" makes it 100. With no label, or one that is not a
// whole number, the value already in priceKeepPlay stands.
void PopupLose::Awake() {
  if (!textPriceKeepPlay)
    engine::LogWarning("Lose popup: no keep-play price label, the price stays " + std::to_string(priceKeepPlay));
  else if (std::optional<int> price = ParseLabelNumber(textPriceKeepPlay->text()))
    priceKeepPlay = *price;
  else
    engine::LogError("Lose popup: keep-play price label \"" + textPriceKeepPlay->text() +
                     "\" is not a whole number, the price stays " + std::to_string(priceKeepPlay));

  // Read once here, so levelHard must be set before the popup is first activated.
  const bool hard = LevelController::instance && LevelController::instance->levelHard;
  if (mainView) mainView->setAnchoredPosition({0, hard ? kPanelHardY : kPanelY});
  if (recoverKit) recoverKit->SetActive(hard);
  if (hard && Helper::instance && Helper::instance->ScaleUI()) {
    if (auto* kit = RectOf(recoverKit)) kit->setAnchoredPosition({0, kRecoverKitNarrowY});
  }
  RefitWindow();
}

void PopupLose::RefitWindow() {
  if (auto* animation = gameObject().GetComponent<AnimationPopup>()) animation->Refit();
}

void PopupLose::OnEnable() {
  if (SoundController::instance) SoundController::instance->PlaySound(ConstNameSound::level_lose);
}

void PopupLose::Start() {
  if (textLevel) textLevel->setText("Level " + std::to_string(UserData::LevelUnlocked()));
}

void PopupLose::SetTypeLose(TypeLose typeLose) {
  // Each loss starts again on the first explanation page: the tap count is cleared and the group
  // slid back to x 0, keeping its height.
  countTapGiveUp = 0;
  if (auto* group = RectOf(allViewD)) group->setAnchoredPosition({0, group->anchoredPosition().y});
  const auto index = static_cast<std::size_t>(typeLose);
  if (typeLose == TypeLose::streak) {
    showWinStreak = true;
    if (viewAnimStreak) viewAnimStreak->SetActive(true);
  } else {
    showWinStreak = false;
    if (viewAnimStreak) viewAnimStreak->SetActive(false);
    // Shows the picture of this loss and hides the others; an index past the end of the list hides
    // them all.
    for (std::size_t i = 0; i < animD.size(); ++i) {
      if (animD[i]) animD[i]->SetActive(i == index);
    }
    if (textD && index < strD.size() && !strD[index].empty()) textD->setText(strD[index]);
  }
  // Ice and door losses never offer keep play, whatever the holding row says.
  if (typeLose == TypeLose::ice || typeLose == TypeLose::door) {
    ShowKeepPlay(false);
    return;
  }
  if (btKeepPLay) btKeepPLay->setInteractable(true);
  // A missing slot controller counts as no room, while a missing level controller forbids nothing.
  const bool roomForSlots = GenericSlotController::instance && GenericSlotController::instance->CheckKeepPlay();
  const bool forbidden = LevelController::instance && LevelController::instance->dontShowKeepPlay;
  ShowKeepPlay(roomForSlots && !forbidden);
}

void PopupLose::ShowKeepPlay(bool offered) {
  if (btKeepPLay) btKeepPLay->gameObject().SetActive(offered);
  // The panel is 180 units shorter without the button, 788 against 968, so the fit has to be
  // worked out again.
  if (mainView)
    mainView->setSizeDelta({mainView->sizeDelta().x, offered ? kHeightWithKeepPlay : kHeightWithoutKeepPlay});
  RefitWindow();
}

void PopupLose::OnTapKeepPlay() {
  // Read once, so the balance saved below follows from the one checked: 250 coins at a price of
  // 100 leave 150.
  const int coins = UserData::CountCoin();
  if (coins < priceKeepPlay) {
    PostEvent(this, EventID::ShowShop, StatusShowShop{.statusShow = true, .typeOpen = OpenTypeShop::coin});
    return;
  }
  UserData::quitLose(false);
  // Puts back the streak kept in Helper, or 0 when there is no Helper.
  UserData::WinStreak(Helper::instance ? Helper::instance->cacheWinStreak : 0);
  UserData::CountCoin(coins - priceKeepPlay);
  // Posted after the new balance is saved, so a listener that reads it gets the reduced amount.
  PostEvent(this, EventID::UpDateCoin);
  if (GenericSlotController::instance)
    GenericSlotController::instance->BonusSlotKeepPlay();
  else
    engine::LogWarning("Lose popup: no holding row, keep play opens no slot");
  // Sent after the bonus slots are asked for, so play resumes with that call already made.
  PostEvent(this, EventID::KeepPLay);
  Close();
}

void PopupLose::OnTapGiveUp() {
  ++countTapGiveUp;
  // On a streak loss the first tap is used up by the slide to the second page, even when there is
  // no group or target to slide to; the second tap goes on below.
  if (showWinStreak && countTapGiveUp == 1) {
    if (auto* group = RectOf(allViewD); group && posLeft) {
      engine::tween::AnchoredPositionX(*group, AnchoredXForCanvasX(*allViewD, CanvasX(*posLeft)), kSlideSeconds)
          .SetEase(engine::tween::Ease::OutSine);
    }
    return;
  }
  if (UserData::Is_heart_infinite() || UserData::CountHeart() > 0) {
    // Switched off directly, without the closing animation that Close would play, because the
    // heart confirmation takes its place at once.
    gameObject().SetActive(false);
    if (popupConfirmHeart)
      popupConfirmHeart->SetActive(true);
    else
      engine::LogWarning("Lose popup: no heart confirmation popup");
    return;
  }
  Close();
  // The out-of-lives popup follows 0.15 s after closing begins.
  Invoke("ShowOutLive", kOutLiveDelay, [this] { ShowOutLive(); });
}

void PopupLose::ShowOutLive() {
  if (popupOutLive)
    popupOutLive->SetActive(true);
  else
    engine::LogWarning("Lose popup: no out-of-lives popup");
  if (GamePlayController::instance) GamePlayController::instance->SetStatusUiGamePLay(true);
}

void PopupLose::Close() {
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnHide();
  else
    gameObject().SetActive(false);
}

}  // namespace boltbox
