/*
 * Plays the game through its interface, one small decision per call of Step. Popups listed by
 * Helper come first; then the scene's name decides between home, where popups are answered before
 * the play button is tapped, and gameplay, where either a popup is answered or the board's
 * Autoplayer makes its move. Interface taps go through TapButton, which spaces them out in game
 * time, so a refused tap is simply tried again on a later call. The purposely lost level links the
 * two sides: PlayBoard sets the board to losing, and AnswerPopup sets it back once keep play is
 * tapped.
 */
#include "app/game_autoplayer.h"

#include "app/scenes/home_scene.h"
#include "platform/ui/ui_pointer_tap.h"
#include "game/gameplay/autoplayer.h"
#include "game/gameplay/level_controller.h"
#include "game/state/const_tables.h"
#include "game/state/helper.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_booster.h"
#include "ui/popups/popup_confirm_heart.h"
#include "ui/popups/popup_lose.h"
#include "ui/popups/popup_new_feature.h"
#include "ui/popups/popup_tutorial_feature.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/popup_ratting.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/popup_setting.h"
#include "ui/popups/popup_win.h"
#include "ui/popups/popup_win_streak.h"
#include "ui/popups/reward_streak.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox {

GameAutoplayer::GameAutoplayer(engine::Engine& engine, GameAutoplayerOptions options)
    : engine_(engine), options_(options) {}

// Defined here because the header only declares Autoplayer, and its unique_ptr needs the full type
// to delete it.
GameAutoplayer::~GameAutoplayer() = default;

void GameAutoplayer::Step() {
  if (AnswerManagerPopup()) return;
  const std::string& scene = engine_.activeScene().name();
  if (scene == ConstGame::name_scene_gameplay) {
    StepGameplay();
    return;
  }
  // The board player was built on the level and camera of the gameplay scene, so it is dropped in
  // any other scene, and the handle with it, to make the next level build a new one.
  board_.reset();
  boardLevel_ = {};
  if (scene != ConstGame::name_scene_home) return;
  for (engine::GameObject* root : engine_.activeScene().GetRootGameObjects()) {
    // Popups are answered before the play button is tried, and a popup that is still settling ends
    // the call too, so play isn't tapped underneath it.
    if (AnswerHomePopup(*root)) return;
    // Out of hearts, the play button opens the out-of-lives popup: one more life for an advert.
    for (PopupOutLive* popup : root->GetComponentsInChildren<PopupOutLive>())
      if (popup->gameObject().activeInHierarchy()) {
        TapButton(popup->transform(), popup_buttons::kMoreLife);
        return;
      }
    if (TapButton(root->transform(), kHomePlayButton)) return;
  }
}

void GameAutoplayer::StepGameplay() {
  GamePlayController* controller = GamePlayController::instance;
  if (!controller) return;
  // While the controller refuses screw clicks the board is left alone and an open popup is looked
  // for instead.
  if (!controller->CheckClickScrew()) {
    AnswerPopup();
    return;
  }
  PlayBoard();
}

void GameAutoplayer::PlayBoard() {
  GamePlayController* controller = GamePlayController::instance;
  LevelController* level = LevelController::instance;
  // The controller is used without a test because StepGameplay has already checked it; the level
  // and its document may still be absent, and then the call does nothing.
  const LevelDocument* document = controller->levelDocument();
  if (!level || !document) return;
  // Compared through a handle: a new level may be built where the last one's memory was.
  if (level != boardLevel_.get()) {
    engine::GameObject* cameraObject = engine_.Find("Main Camera");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    // Without a camera boardLevel_ stays unchanged, so building the board player is tried again on
    // the next call.
    if (!camera) return;
    board_ = std::make_unique<Autoplayer>(engine_, *level, *camera, *document);
    boardLevel_ = level;
    // Losing is set only when the board player is built, and no longer once lostOnPurpose_ is set,
    // so a later attempt at the same level is played to win.
    if (options_.loseLevel == controller->currentLevel && !lostOnPurpose_) board_->setLosing(true);
  }
  board_->Step();
}

// The rating popup (after level 4) and the settings popup are closed; the notices close by
// themselves.
bool GameAutoplayer::AnswerManagerPopup() {
  if (!Helper::instance) return false;
  for (const auto& popup : Helper::instance->allPopup) {
    if (!popup || !popup->activeInHierarchy()) continue;
    if (!popup->GetComponent<PopupRatting>() && !popup->GetComponent<PopupSetting>()) continue;
    // True means that Step must do nothing else in this frame. It is returned while the popup is
    // animating, and below also when the tap was refused, so that nothing behind the popup is
    // touched.
    if (const auto* animation = popup->GetComponent<AnimationPopup>(); animation && !animation->isAnimationCompleted) return true;
    TapButton(popup->transform(), popup_buttons::kClose);
    return true;
  }
  return false;
}

bool GameAutoplayer::AnswerPopup() {
  GamePlayController* controller = GamePlayController::instance;
  for (const auto& popup : controller->allPopup) {
    // Only the first active popup in the list is dealt with; each branch below returns.
    if (!popup || !popup->activeInHierarchy()) continue;
    engine::Transform& root = popup->transform();
    if (const auto* animation = popup->GetComponent<AnimationPopup>(); animation && !animation->isAnimationCompleted) return false;
    if (popup->GetComponent<PopupWin>()) return TapButton(root, popup_buttons::kGetCoin);
    if (popup->GetComponent<PopupLose>()) {
      if (options_.loseLevel == controller->currentLevel && !lostOnPurpose_) {
        // The flag and the counter change only after the tap went through. A tap refused for
        // coming too soon leaves them as they were, and the next call tries keep play again.
        if (!TapButton(root, popup_buttons::kKeepPlay)) return false;
        lostOnPurpose_ = true;
        ++keepPlays_;
        if (board_) board_->setLosing(false);
        return true;
      }
      if (!TapButton(root, popup_buttons::kGiveUp)) return false;
      ++giveUps_;
      return true;
    }
    if (const auto* booster = popup->GetComponent<PopupBooster>())
      return TapButton(root, booster->isPopupUnlock ? popup_buttons::kGetIt : popup_buttons::kClose);
    if (popup->GetComponent<PopupConfirmHeart>()) return TapButton(root, popup_buttons::kConfirm);
    if (popup->GetComponent<PopupNewFeature>() || popup->GetComponent<PopupTutorialFeature>())
      return TapButton(root, popup_buttons::kClose);
    if (popup->GetComponent<PopupOutLive>()) return TapButton(root, popup_buttons::kMoreLife);
    return false;  // a notice that closes by itself
  }
  return false;
}

// The rewards shown are collected; the win streak's ready boxes are claimed, then it is closed.
bool GameAutoplayer::AnswerHomePopup(engine::GameObject& root) {
  auto settling = [](const engine::Component& popup) {
    const auto* animation = popup.gameObject().GetComponent<AnimationPopup>();
    // A popup without an AnimationPopup counts as settled at once.
    return animation && !animation->isAnimationCompleted;
  };
  for (PopupReceiveReward* reward : root.GetComponentsInChildren<PopupReceiveReward>())
    if (reward->gameObject().activeInHierarchy()) {
      if (!settling(*reward)) TapButton(reward->transform(), popup_buttons::kCollect);
      return true;
    }
  for (PopupWinStreak* streak : root.GetComponentsInChildren<PopupWinStreak>()) {
    if (!streak->gameObject().activeInHierarchy()) continue;
    // An active canTouch object holds back all taps on this popup, just as a running animation
    // does.
    if (settling(*streak) || (streak->canTouch && streak->canTouch->activeInHierarchy())) return true;
    // One box is claimed per call. Its button is looked up again by object name under the popup,
    // and close is tapped only when no box is left that has statusClaim set and isGeted unset.
    for (const auto& box : streak->rewardStreak)
      if (box && box->statusClaim && !box->isGeted && box->btMe) {
        TapButton(streak->transform(), box->btMe->gameObject().name());
        return true;
      }
    TapButton(streak->transform(), popup_buttons::kClose);
    return true;
  }
  return false;
}

bool GameAutoplayer::TapButton(engine::Transform& root, std::string_view name) {
  const double now = engine_.time().time;
  // The interval is shared by all taps made here and counts from the last one that succeeded:
  // after a tap at 10.0 s the next is refused until 10.25 s. Since lastTap_ starts far in the
  // past, the first tap never waits.
  if (now - lastTap_ < kTapInterval) return false;
  engine::ui::Button* button = FindButton(root, name);
  if (!button || !button->gameObject().activeInHierarchy() || !button->interactable()) return false;
  if (!engine::ui::TapUi(engine_, button->gameObject())) return false;
  lastTap_ = now;
  engine::LogDebug("autoplay: taps " + std::string(name));
  return true;
}

}  // namespace boltbox
