/*
 * Shows the stored switches as slide toggles and flips them on a tap. Each tap reads the stored
 * value, stores its opposite and moves the toggle; music and sound also go to the running
 * SoundController. The toggles hold no setting of their own, so storage decides what the next
 * opening shows. The rating and home buttons close the popup and leave the rest to listeners of
 * the events they post.
 */
#include "ui/popups/popup_setting.h"

#include "game/audio/sound_controller.h"
#include "game/gameplay/board_art.h"
#include "game/state/const_tables.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/system_browser.h"
#include "platform/store/preference_store.h"
#include "platform/ui/rect_transform.h"
#include "ui/hud/set_shown.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/bt_slide_setting.h"

namespace boltbox {
namespace {

void Move(const engine::Ref<BtSlideSetting>& toggle, bool on) {
  if (toggle) toggle->MoveCircle(on);
}

}  // namespace

void PopupSetting::OnEnable() {
  const bool home = Helper::GetNameScene() == ConstGame::name_scene_home;
  SetShown(belowHome, !home);
  SetShown(belowNormal, home);
  // Only the height depends on the scene; the width is kept.
  if (content) content->setSizeDelta({content->sizeDelta().x, home ? kHomeHeight : kNormalHeight});
  // The switches are read when the delay ends, not now, so one tapped within the 0.75 s is still
  // shown as stored.
  Invoke("MoveToggles", kToggleDelaySeconds, [this] { MoveToggles(); });
}

void PopupSetting::MoveToggles() {
  Move(slideMusic, UserData::statusMusic());
  Move(slideSound, UserData::statusSound());
  Move(slideVibrate, UserData::statusVibrate());
  Move(slideColorBlindAid, BoardArtStyle::FromPreferences(engine()).colorBlindAid);
}

void PopupSetting::OnTapMusic() {
  const bool on = !UserData::statusMusic();
  UserData::statusMusic(on);
  Move(slideMusic, on);
  // The stored value is enough when no controller runs; this call only changes the sound already
  // playing.
  if (SoundController::instance) SoundController::instance->SetMusic(on);
}

void PopupSetting::OnTapSound() {
  const bool on = !UserData::statusSound();
  UserData::statusSound(on);
  Move(slideSound, on);
  if (SoundController::instance) SoundController::instance->SetSound(on);
}

void PopupSetting::OnTapVibrate() {
  const bool on = !UserData::statusVibrate();
  Move(slideVibrate, on);
  UserData::statusVibrate(on);
}

void PopupSetting::OnTapColorBlindAid() {
  const bool on = !BoardArtStyle::FromPreferences(engine()).colorBlindAid;
  // Kept in the engine's preferences as 1 or 0, not in UserData; FromPreferences reads it back for
  // the next tap.
  engine().prefs().SetInt(kColorBlindAidKey, on ? 1 : 0);
  Move(slideColorBlindAid, on);
}

void PopupSetting::BtRate() {
  Close();
  PostEvent(this, EventID::ShowRatting);
}

void PopupSetting::OnTapHome() {
  Close();
  PostEvent(this, EventID::TapHomeSetting);
}

void PopupSetting::OnTapPrivacy(const std::string& address) { engine::SystemBrowser::Of(engine()).Open(address); }

void PopupSetting::Close() {
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnHide();
  else
    gameObject().SetActive(false);
}

}  // namespace boltbox
