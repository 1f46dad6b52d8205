/*
 * Assembles the gameplay scene and joins its parts: first the board, whose callback supplies the
 * controller, then the screen, then the popups. Clicks travel from buttons through listeners to
 * the controller or to a popup, while the controller reaches widgets and popups through the fields
 * filled here. Popups are built before they are linked, since several hold pointers to one
 * another. Settings that live in the game manager are picked up through Helper::instance when
 * there is one.
 */
#include "app/scenes/gameplay_scene.h"

#include <functional>

#include "game/gameplay/board_art.h"
#include "game/gameplay/board_framing.h"
#include "game/gameplay/board_scene.h"
#include "game/state/config_loader.h"
#include "game/state/helper.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/gameplay/gameplay_screen.h"
#include "ui/hud/bt_power_up.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_booster.h"
#include "ui/popups/popup_confirm_heart.h"
#include "ui/popups/popup_level_hard.h"
#include "ui/popups/popup_lose.h"
#include "ui/popups/popup_new_feature.h"
#include "ui/popups/popup_tutorial_feature.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/popup_shop.h"
#include "ui/popups/recovery_kit.h"
#include "ui/popups/popup_win.h"
#include "ui/popups/views/popup_tutorial_views.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox {

namespace {

constexpr float kNoticeFontSize = 64;

// A null button is passed over, so callers can hand in the result of a lookup without testing it
// first.
void OnClick(engine::ui::Button* button, std::function<void()> action) {
  if (button) button->AddListener(std::move(action));
}

// Looks the button up by name inside the popup and leaves a failed lookup to the null check of the
// overload above.
void OnClick(engine::Transform& popup, std::string_view name, std::function<void()> action) {
  OnClick(FindButton(popup, name), std::move(action));
}

void CloseOnClick(engine::Transform& popup) {
  // The listener keeps a Ref and tests it at each click, so the button does nothing when there is
  // no AnimationPopup to hide.
  OnClick(popup, popup_buttons::kClose, [animation = engine::Ref<AnimationPopup>(popup.gameObject().GetComponent<AnimationPopup>())] {
    if (animation) animation->OnHide();
  });
}

// A config that can't be read does not stop the scene: the error is logged and a default record is
// returned, so the caller needs no failure path.
ConfigPowerUp LoadPowerUps() {
  auto loaded = LoadConfigRecord<ConfigPowerUp>("config_power_up");
  if (loaded.record) return *loaded.record;
  engine::LogError("gameplay: " + loaded.error + "; the power-up buttons stay locked");
  return {};
}

// The notice's object starts inactive, so it stays hidden until something activates it. Only the
// text component is returned, and its object can be reached through it.
engine::ui::Text* BuildNotice(engine::Engine& engine, engine::Transform& canvas) {
  engine::GameObject* object = engine.CreateObject("LevelLoadNotice", &canvas);
  object->AddComponent<engine::ui::RectTransform>()->setSizeDelta({1000, 300});
  auto* text = object->AddComponent<engine::ui::Text>();
  text->setFontSize(kNoticeFontSize);
  object->SetActive(false);
  return text;
}

}  // namespace

GamePlayController* BuildGameplayScene(engine::Engine& engine) {
  engine::RenderSystem::Of(engine).setClearColor(kBoardBackground);
  GamePlayController* host = nullptr;
  // The callback puts the controller on the object the board code passes in, returns it to that
  // code and also stores it in host. It has to run during this call, because host is dereferenced
  // right after it.
  const BoardScene board = CreateBoardScene(engine, [&host](engine::GameObject& object) {
    host = object.AddComponent<GamePlayController>();
    return host;
  });
  GamePlayController& controller = *host;
  const GameplayScreen screen = BuildGameplayScreen(engine);
  engine::Transform& canvas = screen.canvas->transform();
  // The framing sits on the camera's object and is given the canvas and the heights of both bars,
  // because the board shares the screen with them.
  auto* framing = board.camera->gameObject().AddComponent<BoardFraming>();
  framing->canvas = screen.canvas->GetComponent<engine::ui::Canvas>();
  framing->topBarHeight = kGameplayTopBarHeight;
  framing->bottomBarHeight = kGameplayPowerUpBarHeight;

  // This only asks for the load. It happens on the next frame, which leaves the rest of this
  // function to fill the fields the controller works with.
  controller.loadLevelOnStart = true;
  controller.configPowerUp = LoadPowerUps();
  controller.textLevel = screen.textLevel;
  controller.powerUpHole = screen.powerUpHole;
  controller.powerUpHammer = screen.powerUpHammer;
  controller.powerToolBox = screen.powerToolBox;
  controller.btRemoveAds = screen.btRemoveAds;
  controller.bgTop = screen.bgTop;
  controller.viewTop = screen.viewTop;
  controller.viewPowerUp = screen.viewPowerUp;
  controller.notiLevelHard = screen.notiLevelHard;
  controller.fxWin = screen.fxWin;
  controller.textNotice = BuildNotice(engine, canvas);

  // These listeners hold the controller by plain reference, without the check the popup listeners
  // make, so the controller must live as long as the buttons do.
  OnClick(screen.powerUpHole->gameObject().GetComponent<engine::ui::Button>(), [&controller] { controller.OnTapPowerUpHole(); });
  OnClick(screen.powerUpHammer->gameObject().GetComponent<engine::ui::Button>(), [&controller] { controller.OnTapPowerUpHammer(); });
  OnClick(screen.powerToolBox->gameObject().GetComponent<engine::ui::Button>(), [&controller] { controller.OnTapPoweToolBox(); });
  OnClick(screen.btRestart, [&controller] { controller.Restart(); });
  OnClick(screen.btSetting, [&controller] { controller.OnTapSetting(); });
  OnClick(screen.btShop, [&controller] { controller.OnTapShop(); });
  // The remove-ads object may be missing; the null then ends in the check inside OnClick.
  OnClick(screen.btRemoveAds ? screen.btRemoveAds->GetComponent<engine::ui::Button>() : nullptr,
          [&controller] { controller.OnTapRemoveAds(); });

  PopupWin* win = BuildPopupWin(canvas);
  // Without a game manager the win popup keeps its default new-feature settings.
  if (Helper::instance) win->configNewFeature = Helper::instance->configNewFeature;
  PopupLose* lose = BuildPopupLose(canvas);
  PopupLevelHard* levelHard = BuildPopupLevelHard(canvas);
  PopupOutLive* outLive = BuildPopupOutLive(canvas, *screen.healthBar, /*inHome=*/false);
  PopupConfirmHeart* restart = BuildPopupConfirmHeart(canvas, "Play again?");
  PopupConfirmHeart* home = BuildPopupConfirmHeart(canvas, "Leave the level?");
  PopupConfirmHeart* giveUp = BuildPopupConfirmHeart(canvas, "Give up?");
  // One class, three purposes: each instance is named after its purpose.
  restart->gameObject().setName("PopupConfirmHeart_Restart");
  home->gameObject().setName("PopupConfirmHeart_Home");
  giveUp->gameObject().setName("PopupConfirmHeart_GiveUp");
  // One builder makes both booster popups. The flag sets the buying one apart from the unlocking
  // one, and the controller keeps them in separate fields.
  PopupBooster* buy = BuildPopupBooster(canvas, /*isPopupUnlock=*/false);
  PopupBooster* unlock = BuildPopupBooster(canvas, /*isPopupUnlock=*/true);

  OnClick(restart->transform(), popup_buttons::kConfirm, [popup = engine::Ref<PopupConfirmHeart>(restart)] {
    if (popup) popup->Retry();
  });
  CloseOnClick(restart->transform());
  OnClick(home->transform(), popup_buttons::kConfirm, [popup = engine::Ref<PopupConfirmHeart>(home)] {
    if (popup) popup->OnTapGiveUpHome();
  });
  CloseOnClick(home->transform());
  // The give-up and lose popups hold each other's objects, so both must exist before either link
  // is set; the other half is set further down through popupConfirmHeart.
  giveUp->popupLose = &lose->gameObject();
  OnClick(giveUp->transform(), popup_buttons::kConfirm, [popup = engine::Ref<PopupConfirmHeart>(giveUp)] {
    if (popup) popup->OnTapGiveUp();
  });
  CloseOnClick(giveUp->transform());
  // A second listener on the same button. CloseOnClick has added the one that hides the popup, and
  // this one also calls OnPopupLose, which the restart and home popups don't need.
  OnClick(giveUp->transform(), popup_buttons::kClose, [popup = engine::Ref<PopupConfirmHeart>(giveUp)] {
    if (popup) popup->OnPopupLose();
  });
  // Each link of this chain may be null: the kit, the manager, its shop popup and the shop
  // component. If one is missing, the kit's reward popup is left as it was.
  if (RecoveryKit* kit = lose->recoverKit ? lose->recoverKit->GetComponent<RecoveryKit>() : nullptr) {
    // The manager's reward popup, over the lose popup as the shop's grants are.
    if (Helper::instance && Helper::instance->popupShop)
      if (auto* shop = Helper::instance->popupShop->GetComponent<PopupShop>()) kit->popupReceiveReward = shop->popupReceiveReward;
  }
  lose->popupOutLive = &outLive->gameObject();
  lose->popupConfirmHeart = &giveUp->gameObject();

  controller.popupWin = &win->gameObject();
  controller.popupLose = lose;
  controller.popupLevelHard = &levelHard->gameObject();
  controller.popupOutLive = &outLive->gameObject();
  controller.popupConfirmHeart_Restart = &restart->gameObject();
  controller.popupConfirmHeart_Home = &home->gameObject();
  controller.popupBuyPowerUp = buy;
  controller.popupUnlockPowerUp = unlock;
  // A new obstacle's greeting leads to its page: two pictures for the special screw (the slower
  // reveal), three for the others.
  PopupNewFeature* newFeature = BuildPopupNewFeature(canvas);
  // Both pages are built up front, and the greeting holds a pointer to each, so no page has to be
  // created while the game runs.
  PopupTutorialFeature* twoPictures = BuildPopupTutorialFeature(canvas, 2);
  PopupTutorialFeature* threePictures = BuildPopupTutorialFeature(canvas, 3);
  twoPictures->isMode2 = true;
  newFeature->popupTutorial_2 = twoPictures;
  newFeature->popupTutorial_3 = threePictures;
  controller.popupNewFeature = &newFeature->gameObject();
  // The controller's field holds this popup as a plain game object, so the typed SetData call is
  // handed over as a callback, which first tests that the popup is still there.
  controller.setNewFeatureData = [popup = engine::Ref<PopupNewFeature>(newFeature)](const NewFeature& feature) {
    if (popup) popup->SetData(feature);
  };
  // All twelve popups built above belong in this list, so a new one must be added here too or
  // allPopup will lack it. The element type is spelled out because the pointers have different
  // types, from which a bare braced list could not deduce one.
  for (engine::Component* popup : std::initializer_list<engine::Component*>{win, lose, levelHard, outLive, restart, home, giveUp, buy, unlock,
                                                                             newFeature, twoPictures, threePictures})
    controller.allPopup.emplace_back(&popup->gameObject());
  // Points to the component on the board's object, so it is valid only as long as that object
  // lives.
  return &controller;
}

}  // namespace boltbox
