/*
 * Runs one level of the gameplay scene from loading to win or loss. Start loads a level, then sets
 * up the interface, and registers the event handlers last, since the interface depends on the
 * currentLevel that loading sets. Button taps mostly become events, which the board and popups can
 * answer, and the outcome comes back as LevelWin or LevelLose. Progress, hearts, streak and
 * power-up counts live in UserData, so they outlast the scene.
 */
#include "ui/gameplay/game_play_controller.h"

#include <exception>
#include <optional>
#include <string>

#include "game/gameplay/level_assets.h"
#include "game/gameplay/level_builder.h"
#include "game/state/const_tables.h"
#include "game/state/date_text.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/profile_store.h"
#include "game/state/service_data.h"
#include "game/state/status_show_shop.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/haptics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/attribution_event.h"
#include "services/const_event_name.h"
#include "services/event_controller.h"
#include "services/facebook_controller.h"
#include "services/game_service_controller.h"
#include "services/velbor_bridge.h"
#include "ui/hud/bt_power_up.h"
#include "ui/popups/popup_booster.h"
#include "ui/popups/popup_lose.h"
#include "ui/popups/popup_scene_actions.h"
#include "ui/popups/popup_win.h"
#include "ui/popups/screen_shape.h"

namespace boltbox {

namespace {

// Exceptions stop here with a warning, so a failing streak check cannot cut short the start of a
// level or the handling of a win.
void EndExpiredWinStreak() {
  if (!Helper::instance) return;
  try {
    Helper::instance->CheckEndDayWinStreak();
  } catch (const std::exception& error) {
    engine::LogWarning(std::string("gameplay: ending the win streak failed: ") + error.what());
  }
}

// Needs a loaded gameConfig, since the pointer is followed without a test.
const RemoteConfigData& Remote() { return GameServiceController::Instance().gameConfig->remoteConfig; }

void LogAnalytics(std::string_view name, std::string_view paramName, std::string_view paramValue) {
  if (EventController::instance)
    EventController::instance->LogEvent(name, paramName, paramValue);
  else
    engine::LogWarning("gameplay: no analytics facade, \"" + std::string(name) + "\" is not reported");
}

const char* LossReason(TypeLose reason) {
  switch (reason) {
    case TypeLose::normal: return "the holding row filled up";
    case TypeLose::streak: return "the holding row filled up, the win streak ends";
    case TypeLose::ice: return "only iced screws were left";
    case TypeLose::door: return "only screws behind closed doors were left";
  }
  // Reached only for a value outside the listed reasons.
  return "";
}

void Activate(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(true);
}

}  // namespace

void GamePlayController::Awake() {
  BoardHost::Awake();
  instance = this;
  if (camDemo) camDemo->SetActive(false);
  if (Helper::instance) configNewFeature = Helper::instance->configNewFeature;
}

void GamePlayController::OnDestroy() {
  // Guards against clearing the pointer after a newer controller has taken it over.
  if (instance == this) instance = nullptr;
  BoardHost::OnDestroy();
}

void GamePlayController::Start() {
  if (!loadLevelOnStart) return;
  LoadLevel();
  // An empty objLevel means that loading gave up. The interface and handlers are then left out,
  // and the scene just waits for the delayed return home.
  if (!objLevel) return;
  SetUpInterface();
  RegisterHandlers();
  StartManager();
}

// ---- Level loading ----

void GamePlayController::LoadLevel() {
  // The level order has first say. If it gives no name, a stored random level above 0 is used,
  // then one picked by Helper, and level 1 when there is no Helper.
  std::string name = Helper::instance ? Helper::instance->GetLevelOrder() : std::string();
  if (name.empty()) {
    const int random = UserData::LevelRandom();
    const int number = random > 0 ? random : (Helper::instance ? Helper::instance->SelectRandomLevel() : 1);
    name = LevelNameForNumber(number);
  }
  if (TryCreateLevel(name)) return;
  // A stored number above 0 is kept, so the fallback tries that level first; otherwise one is
  // drawn here to give it a starting point.
  if (UserData::LevelRandom() <= 0)
    UserData::LevelRandom(engine().random().Range(10, UserData::LevelUnlocked() - 5));
  RunFallback();
}

bool GamePlayController::TryCreateLevel(const std::string& name) {
  std::optional<LevelDocument> document = LoadLevelAsset(name);
  // A missing asset returns before any member changes, so a failed attempt leaves no half-set
  // level and reports no start.
  if (!document) return false;
  document_ = std::move(document);
  levelName_ = name;
  LevelController* level = BuildLevel(*document_, nullptr, {.name = name});
  objLevel = &level->gameObject();
  ReportLevelStart();
  return true;
}

void GamePlayController::RunFallback() {
  // Iterative rather than recursive: every failed attempt only picks another number.
  while (!TryCreateLevel(LevelNameForNumber(UserData::LevelRandom()))) {
    ++countErrorCreateLevel;
    // The limit ends the loop even if no asset can be loaded at all.
    if (countErrorCreateLevel >= kMaxFailedLevelLoads) {
      GiveUpLoading();
      return;
    }
    const int unlocked = UserData::LevelUnlocked();
    // Early failures draw from a narrower range, later ones from a wider one. With 40 levels
    // unlocked the bounds are 10 and 35 at first, then 3 and 39.
    UserData::LevelRandom(countErrorCreateLevel < kWideFallbackAfter ? engine().random().Range(10, unlocked - 5)
                                                                     : engine().random().Range(3, unlocked - 1));
  }
}

void GamePlayController::GiveUpLoading() {
  engine::LogError("gameplay: no level could be loaded after " + std::to_string(countErrorCreateLevel) +
                   " attempts; back to the home scene");
  SetStatusUiGamePLay(false);
  if (textNotice) {
    textNotice->setText(kLevelLoadFailureText);
    textNotice->gameObject().SetActive(true);
  }
  // The delay leaves the notice on screen for a while before the home scene replaces it.
  Invoke("LevelLoadFailure", kLevelLoadFailureNotice, [this] { LoadSceneThroughManager(*this, ConstScene::home); });
}

void GamePlayController::ReportLevelStart() {
  // This is the player's progress, not the number of the loaded layout. A fallback layout still
  // counts as the newest unlocked level, and the log line adds levelName_ to tell the two apart.
  currentLevel = UserData::LevelUnlocked();
  const std::string level = std::to_string(currentLevel);
  levelStartTime_ = engine().time().time;
  engine::LogInfo("level " + level + " started (" + levelName_ + ")");
  LogAnalytics(ConstEventName::start_level, "level", level);
  // Levels 5, 10, 15 and 20 get past this test and send an extra event with the number in its
  // name, ending in _10 for level 10. Facebook gets the first three only.
  if (currentLevel < 5 || currentLevel > 20 || currentLevel % 5 != 0) return;
  const std::string numbered = std::string(ConstEventName::start_level) + "_" + level;
  if (EventController::instance) EventController::instance->LogEvent(numbered);
  SendAttributionEvent(numbered);
  if (currentLevel <= 15) FacebookController::LogEvent(numbered);
}

// ---- Interface ----

void GamePlayController::SetUpInterface() {
  const bool noAds = ServiceData::noAds();
  if (noAds && btRemoveAds) btRemoveAds->SetActive(false);
  if (textLevel) textLevel->setText("Level " + std::to_string(currentLevel));
  // The order hole, hammer, tool box is shared by this array, the entries of
  // configPowerUp.powerUps and the x positions below. Changing one alone would give a button
  // another power-up's unlock level or place.
  const engine::Ref<BtPowerUp> buttons[] = {powerUpHole, powerUpHammer, powerToolBox};
  for (std::size_t i = 0; i < 3; ++i)
    if (buttons[i] && i < configPowerUp.powerUps.size()) buttons[i]->SetupUI(configPowerUp.powerUps[i].levelUnlock, currentLevel);
  if (screen_shape::ScaleUI()) {
    const float scale = screen_shape::WidthScaleRatio() * kNarrowButtonScale;
    const float xs[] = {-kNarrowButtonSpacing, 0, kNarrowButtonSpacing};  // hole, hammer, tool box
    for (std::size_t i = 0; i < 3; ++i) {
      if (!buttons[i]) continue;
      buttons[i]->transform().setLocalScale({scale, scale, 1});
      if (auto* rect = buttons[i]->gameObject().GetComponent<engine::ui::RectTransform>())
        rect->setAnchoredPosition({xs[i], kNarrowButtonY});
    }
  }
  // Covers adverts removed earlier; OnRemoveAdsComplete does the same when they are removed during
  // the level.
  if (noAds) SetPowerUpBarHeight();
  OfferUnlockedPowerUp();
  OfferNewFeature();
}

void GamePlayController::OfferUnlockedPowerUp() {
  for (const DataPowerUp& entry : configPowerUp.powerUps) {
    // An entry counts if it unlocks at exactly this level and its free one has not been received
    // yet. The loop stops at the first match, so at most one offer is scheduled.
    if (entry.levelUnlock != currentLevel || UserData::GetStatusReceivePowerUpFree(PowerUpName(entry.typePowerUp))) continue;
    // The entry is captured by value because the callback runs after the loop has ended.
    Invoke("UnlockPowerUp", kUnlockPowerUpDelay, [this, entry] {
      if (popupUnlockPowerUp) popupUnlockPowerUp->SetUpUI(entry);
    });
    return;
  }
}

void GamePlayController::OfferNewFeature() {
  for (const NewFeature& feature : configNewFeature.newFeatures) {
    // The feature is announced one level after its levelUnlock: a value of 9 matches level 10.
    if (feature.levelUnlock + 1 != currentLevel) continue;
    // Once per install: a retried or restarted level does not greet the obstacle again.
    const std::string_view name = NewFeatureName(feature.typeFeature);
    if (UserData::GetStatusNewFeatureShown(name)) return;
    // Marked before the popup opens, so leaving the game while it is on screen does not bring it
    // back.
    UserData::SetStatusNewFeatureShown(name);
    Activate(popupNewFeature);
    if (setNewFeatureData) setNewFeatureData(feature);
    return;
  }
}

void GamePlayController::SetPowerUpBarHeight() {
  if (!viewPowerUp) return;
  // Only the height changes; the current width is passed back in.
  if (auto* rect = viewPowerUp->GetComponent<engine::ui::RectTransform>())
    rect->setSizeDelta({rect->sizeDelta().x, kPowerUpBarHeightNoAds});
}

void GamePlayController::RegisterHandlers() {
  RegisterListener(this, EventID::LevelWin, &GamePlayController::OnLevelWin);
  RegisterListener(this, EventID::LevelLose, &GamePlayController::OnLevelLose);
  RegisterListener(this, EventID::LevelHard, &GamePlayController::OnLevelHard);
  RegisterListener(this, EventID::RemoveAdsComplete, &GamePlayController::OnRemoveAdsComplete);
  RegisterListener(this, EventID::AllSlotGenericIsActive, EventCallback::Make(this, "AllSlotGenericIsActive", [this](const std::any&) {
                     if (powerUpHole) powerUpHole->SetStatusActive(false);
                   }));
  RegisterListener(this, EventID::BuyPowerUp, &GamePlayController::OnBuyPowerUp);
  RegisterListener(this, EventID::TapHomeSetting, EventCallback::Make(this, "TapHomeSetting", [this](const std::any&) {
                     Activate(popupConfirmHeart_Home);
                   }));
  RegisterListener(this, EventID::SetStatusBtHammer, &GamePlayController::OnSetStatusBtHammer);
  RegisterListener(this, EventID::SetStatusBtToolBox, &GamePlayController::OnSetStatusBtToolBox);
}

void GamePlayController::StartManager() {
  if (!Helper::instance) return;
  Helper::instance->RegisterListener();
  EndExpiredWinStreak();
}

// ---- Taps on the board's popups and buttons ----

void GamePlayController::SetStatusUiGamePLay(bool status) {
  for (const auto& view : {viewPowerUp, viewTop, bgTop})
    if (view) view->SetActive(status);
}

// Returns true only after one power-up has been taken from the stored count, so callers post their
// event on true alone. With none held it opens the purchase popup and returns false. The enum
// value is used as the index into configPowerUp.powerUps, so the two must keep the same order.
bool GamePlayController::SpendPowerUp(TypePowerUp type) {
  const std::string_view name = PowerUpName(type);
  const int held = UserData::GetValuePowerUp(name);
  if (held <= 0) {
    const auto index = static_cast<std::size_t>(type);
    if (popupBuyPowerUp && index < configPowerUp.powerUps.size()) popupBuyPowerUp->SetUpUI(configPowerUp.powerUps[index]);
    return false;
  }
  if (EventController::instance)
    EventController::instance->LogEvent(ConstEventName::use_booster, "name_booster", "level", name, std::to_string(currentLevel));
  UserData::SetValuePowerUp(name, held - 1);
  return true;
}

void GamePlayController::ForEachPowerUpButton(const std::function<void(BtPowerUp&)>& action) {
  for (const auto& button : {powerUpHole, powerUpHammer, powerToolBox})
    if (button) action(*button);
}

void GamePlayController::OnTapPowerUpHole() {
  if (!SpendPowerUp(TypePowerUp::Hole)) return;
  if (powerUpHole) powerUpHole->UpdateUI();
  PostEvent(this, EventID::PowerUpHole);
}

void GamePlayController::OnTapPowerUpHammer() {
  if (!SpendPowerUp(TypePowerUp::Hammer)) return;
  PostEvent(this, EventID::PowerUpHammer, FocusClick::panel);
  PostEvent(this, EventID::DeActiveRbScrew, false);
  // The hammer switches the width of all three buttons, not just its own. A later
  // SetStatusBtHammer event carrying false switches them back.
  ForEachPowerUpButton([](BtPowerUp& button) { button.ChangeSizeWidth(true); });
}

void GamePlayController::OnTapPoweToolBox() {
  if (!SpendPowerUp(TypePowerUp::ToolBox)) return;
  if (powerToolBox) {
    powerToolBox->UpdateUI();
    // The button stays off until a SetStatusBtToolBox event carrying true turns it on again.
    powerToolBox->SetStatusActive(false);
  }
  PostEvent(this, EventID::PowerUpToolBox);
}

void GamePlayController::OnTapSetting() { PostEvent(this, EventID::ShowSetting); }

void GamePlayController::OnTapShop() {
  PostEvent(this, EventID::ShowShop, StatusShowShop{.statusShow = true, .typeOpen = OpenTypeShop::normal});
}

void GamePlayController::OnTapRemoveAds() { PostEvent(this, EventID::ShowRemoveAds); }

// With infinite hearts the scene reloads without asking, after an interstitial if the
// configuration wants one and a bridge exists. Otherwise a popup decides: confirmation with at
// least one heart left, the out-of-lives popup with none. No heart is taken here.
void GamePlayController::Restart() {
  if (UserData::Is_heart_infinite()) {
    if (!Remote().inter_replay) {
      ReloadScene();
    } else if (VelborBridge::instance) {
      // The bridge also runs this callback when its policy shows no advert, so the restart goes
      // ahead either way. The Ref covers a controller that was destroyed while the advert was
      // open.
      VelborBridge::instance->ShowInterstitial("replay", [self = engine::Ref<GamePlayController>(this)] {
        if (self) self->ReloadScene();
      }, true);
    } else {
      ReloadScene();
    }
    return;
  }
  Activate(UserData::CountHeart() >= 1 ? popupConfirmHeart_Restart : popupOutLive);
}

void GamePlayController::ReloadScene() { LoadSceneThroughManager(*this, ConstScene::main); }

// ---- The level's end ----

void GamePlayController::Vibrate() {
  if (UserData::statusVibrate()) engine::Haptics::Of(engine()).PlayMedium();
}

std::string GamePlayController::LevelEndLine(std::string_view outcome) const {
  // The cast drops the fraction, so 83.9 seconds are logged as 83.
  const int seconds = static_cast<int>(engine().time().time - levelStartTime_);
  return "level " + std::to_string(currentLevel) + " " + std::string(outcome) + " after " + std::to_string(seconds) + " s";
}

void GamePlayController::OnLevelWin() {
  engine::LogInfo(LevelEndLine("won"));
  if (Remote().enable_fx_win) Activate(fxWin);
  Vibrate();
  LogAnalytics(ConstEventName::win_level, "level", std::to_string(currentLevel));
  // Clears the stored random level, since LoadLevel accepts only numbers above 0; the next level
  // is then chosen afresh.
  UserData::LevelRandom(-1);
  const PopupWin* win = popupWin ? popupWin->GetComponent<PopupWin>() : nullptr;
  // The reward is read from the win popup's own component and is 0 when there is none.
  const int reward = win ? static_cast<int>(win->rewardCoin) : 0;
  // Only a win on the newest unlocked level moves progress and can extend the streak. Any other
  // win just leaves its coins pending.
  if (currentLevel == UserData::LevelUnlocked()) {
    const int unlocked = profile::SaturatingAdd(currentLevel, 1);
    UserData::LevelUnlockedWithPendingWin(unlocked, reward);
    const int streakStart = Helper::instance ? Helper::instance->configStreak.levelStart : 0;
    // A campaign that ran out during the level is over before this win counts: it opens the next.
    EndExpiredWinStreak();
    // The test uses the newly unlocked level: with levelStart 10, winning level 9 already counts.
    if (unlocked >= streakStart && !UserData::EndCampainWinStreak()) {
      UserData::WinStreak(profile::SaturatingAdd(UserData::WinStreak(), 1));
      // The start day is stamped only while empty, so later wins keep the midnight of the day the
      // streak campaign began.
      if (UserData::dayStartWinStreak().empty())
        UserData::dayStartWinStreak(FormatStamp(LocalMidnight(engine().wallClock().Now())));
    }
  } else {
    UserData::PendingWinCoins(reward);
  }
  SetStatusUiGamePLay(false);
  Activate(popupWin);
  // The board goes last, after the result is stored and the popup is up.
  if (objLevel) engine::Destroy(objLevel.get());
}

void GamePlayController::OnLevelLose(const std::any& payload) {
  // The pointer form of any_cast gives null instead of throwing, so a payload without a reason is
  // treated as a normal loss.
  const auto* reason = std::any_cast<TypeLose>(&payload);
  engine::LogInfo(LevelEndLine("lost") + ": " + LossReason(reason ? *reason : TypeLose::normal));
  UserData::quitLose(true);
  const int streak = UserData::WinStreak();
  // Saved before the streak is set to zero, or its length would be lost. A streak of 0 is saved
  // too and replaces an older value.
  if (Helper::instance) Helper::instance->cacheWinStreak = streak;
  if (streak > 0) UserData::WinStreak(0);
  LogAnalytics(ConstEventName::lose_level, "level", std::to_string(currentLevel));
  Vibrate();
  SetStatusUiGamePLay(false);
  // By this point the loss is already recorded and logged, so a missing popup costs only the
  // display.
  if (!popupLose) return;
  popupLose->gameObject().SetActive(true);
  popupLose->SetTypeLose(reason ? *reason : TypeLose::normal);
}

void GamePlayController::OnLevelHard() {
  Invoke("LevelHard", kLevelHardDelay, [this] {
    Activate(notiLevelHard);
    Activate(popupLevelHard);
  });
}

void GamePlayController::OnRemoveAdsComplete() {
  if (btRemoveAds) btRemoveAds->SetActive(false);
  SetPowerUpBarHeight();
}

void GamePlayController::OnBuyPowerUp(const std::any& payload) {
  const auto* type = std::any_cast<TypePowerUp>(&payload);
  // A payload of another type falls back to the hammer, whose button is then refreshed.
  const TypePowerUp bought = type ? *type : TypePowerUp::Hammer;
  const engine::Ref<BtPowerUp>& button =
      bought == TypePowerUp::Hole ? powerUpHole : bought == TypePowerUp::ToolBox ? powerToolBox : powerUpHammer;
  if (button) button->UpdateUI();
}

void GamePlayController::OnSetStatusBtHammer(const std::any& payload) {
  const auto* armed = std::any_cast<bool>(&payload);
  if (!armed) return;
  // Capturing the pointer into the payload works because ForEachPowerUpButton calls the action
  // before it returns; a delayed call would need the value itself.
  ForEachPowerUpButton([armed](BtPowerUp& button) { button.ChangeSizeWidth(*armed); });
}

void GamePlayController::OnSetStatusBtToolBox(const std::any& payload) {
  const auto* status = std::any_cast<bool>(&payload);
  // A payload that is not a bool leaves the button as it is.
  if (status && powerToolBox) powerToolBox->SetStatusActive(*status);
}

}  // namespace boltbox
