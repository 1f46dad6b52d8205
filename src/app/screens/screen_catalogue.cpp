/*
 * Lists the screens and popups that can be pictured, each with its scene, a function that brings
 * it up and the time it needs to settle. The list is built once without touching the game; an
 * entry's function runs later, when its scene is up, and looks up the live screen, controller or
 * helper at that moment. It returns the object shown, or null when something it needs is missing.
 * Several functions first write player data or level state to reach the look they want, and they
 * do not put the old values back.
 */
#include "app/screens/screen_catalogue.h"

#include <tuple>

#include "app/screens/screen_stage.h"
#include "game/gameplay/level_controller.h"
#include "game/state/config_power_up.h"
#include "game/state/const_tables.h"
#include "game/state/date_text.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "services/shop/shop_store.h"
#include "services/shop/store_notice_view.h"
#include "services/velbor_bridge.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/home/home_screen.h"
#include "ui/home/menu_home.h"
#include "ui/popups/popup_booster.h"
#include "ui/popups/popup_lose.h"
#include "ui/popups/popup_new_feature.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/popup_shop.h"
#include "ui/popups/popup_sign_in.h"
#include "ui/popups/popup_tutorial_feature.h"

namespace boltbox {
namespace {

constexpr int kHome = ConstScene::home;
constexpr int kGameplay = ConstScene::main;

// The first canvas among the scene's roots: the screen itself.
engine::GameObject* SceneCanvas(ScreenStage& stage) {
  // Inactive roots are passed over, so a hidden canvas cannot be taken for the screen. With no
  // match the result is null, which the contact sheet reports as a screen that could not be
  // opened.
  for (engine::GameObject* root : stage.engine().activeScene().GetRootGameObjects())
    if (root->activeSelf() && root->GetComponent<engine::ui::Canvas>()) return root;
  return nullptr;
}

// Null passes straight through, so callers can hand over a popup that may be missing and return
// the result as it is.
engine::GameObject* Open(engine::GameObject* popup) {
  if (popup) popup->SetActive(true);
  return popup;
}

engine::GameObject* Open(const engine::Ref<engine::GameObject>& popup) { return Open(popup.get()); }

GamePlayController* Gameplay() { return GamePlayController::instance; }

// It opens when the last heart is gone; the bars show the count it opens on.
engine::GameObject* OpenOutOfLives(const engine::Ref<engine::GameObject>& popup) {
  // The count is written before the event goes out, so a listener that reads it on being told
  // finds zero.
  UserData::CountHeart(0);
  PostEvent(nullptr, EventID::UpDateHeart);
  return Open(popup);
}

engine::GameObject* OpenBooster(PopupBooster* popup, TypePowerUp type) {
  GamePlayController* controller = Gameplay();
  // The enum value doubles as the index into the configured power-ups. A negative value would turn
  // into a huge one in this cast and fail the range test below.
  const auto index = static_cast<std::size_t>(type);
  if (!popup || index >= controller->configPowerUp.powerUps.size()) return nullptr;
  // There is no activation here, unlike in the other helpers: SetUpUI is the one call that brings
  // the popup up with the power-up's data.
  popup->SetUpUI(controller->configPowerUp.powerUps[index]);
  return &popup->gameObject();
}

engine::GameObject* OpenLose(TypeLose reason) {
  // Covers both a missing controller and a controller without a lose popup.
  PopupLose* lose = Gameplay() ? Gameplay()->popupLose.get() : nullptr;
  if (!lose) return nullptr;
  // The popup is activated first and told its reason second, so the reason is applied to an active
  // popup.
  lose->gameObject().SetActive(true);
  lose->SetTypeLose(reason);
  return &lose->gameObject();
}

PopupNewFeature* NewFeaturePopup(GamePlayController& c) {
  // The controller holds the popup as a plain object, so its component has to be fetched, and
  // either of the two may be missing.
  return c.popupNewFeature ? c.popupNewFeature->GetComponent<PopupNewFeature>() : nullptr;
}

// An obstacle's picture page as closing its greeting opens it.
engine::GameObject* OpenFeaturePage(GamePlayController& c, TypeNewFeature type) {
  PopupNewFeature* greeting = NewFeaturePopup(c);
  if (!greeting) return nullptr;
  if (Helper::instance) greeting->configTutorial = Helper::instance->tutorialFeature;  // it never opened
  // The type must be set before OnClosed, which goes by it in choosing the page to open.
  greeting->feature.typeFeature = type;
  greeting->OnClosed();
  // The special screw has a page popup of its own, and the other obstacle types share the second
  // one. The choice here has to agree with the page that OnClosed opens, or the returned object
  // would not be the one on screen.
  PopupTutorialFeature* page = type == TypeNewFeature::specialScrew ? greeting->popupTutorial_2.get() : greeting->popupTutorial_3.get();
  return page ? &page->gameObject() : nullptr;
}

std::vector<ScreenEntry> Build() {
  // For scenes that are pictured just as they come up: opening does nothing but find the canvas.
  const auto plain = [](std::string name, std::string title, int scene, double settle) {
    return ScreenEntry{.name = std::move(name), .title = std::move(title), .scene = scene,
                       .open = [](ScreenStage& stage) { return SceneCanvas(stage); }, .popup = false,
                       .settleSeconds = settle};
  };
  std::vector<ScreenEntry> entries;
  entries.push_back(plain("splash", "Splash", ConstScene::splash, 1.5));
  entries.push_back(plain("home", "Home", kHome, 0.5));
  // Wraps a function that needs the home screen. The list is captured by reference, which is fine
  // for these helpers as they run inside Build; the stored closure owns its function by move and
  // refers to nothing local.
  const auto inHome = [&entries](std::string name, std::string title,
                                 std::function<engine::GameObject*(HomeScreen&)> open, bool popup = true) {
    entries.push_back({.name = std::move(name), .title = std::move(title), .scene = kHome,
                       .open = [open = std::move(open)](ScreenStage&) -> engine::GameObject* {
                         // Looked up at each opening, since the home screen does not exist yet
                         // when the list is built. Without one the entry gives null.
                         return HomeScreen::instance ? open(*HomeScreen::instance) : nullptr;
                       },
                       .popup = popup});
  };
  // The shop tab's page, and the spin's locked notice over the preview: plain screens.
  inHome("home_shop", "Home: shop page", [](HomeScreen& home) -> engine::GameObject* {
    // Changes the page of the screen that is already up, so no popup is returned but the object
    // above the home screen, and the entry is marked as not a popup.
    home.ShowShop(OpenTypeShop::normal);
    return &home.transform().parent()->gameObject();
  }, false);
  inHome("home_shop_coins", "Home: shop's coins", [](HomeScreen& home) -> engine::GameObject* {
    // The same page as the entry before, opened at its coins.
    home.ShowShop(OpenTypeShop::coin);
    return &home.transform().parent()->gameObject();
  }, false);
  inHome("home_remove_ads", "Remove ads", [](HomeScreen&) {
    // This popup belongs to the helper and not to the home screen, so the home argument goes
    // unused; settings and rating work the same way.
    return Helper::instance ? Open(Helper::instance->popupRemoveAds) : nullptr;
  });
  inHome("home_locked_spin", "Home: spin locked", [](HomeScreen& home) -> engine::GameObject* {
    // Puts the player on the last level at which the spin is still locked, so the tap brings up
    // the notice. One level more and the tap would no longer meet the lock.
    UserData::LevelUnlocked(HomeScreen::kLastLockedSpinLevel);
    home.OnTapLuckSpin();
    return &home.transform().parent()->gameObject();
  }, false);
  // The home screen and the gameplay controller each have their own out-of-lives popup; the helper
  // prepares the hearts the same way for both.
  inHome("home_out_of_lives", "Home: out of lives", [](HomeScreen& home) { return OpenOutOfLives(home.popupOutLive); });
  inHome("home_settings", "Settings at home", [](HomeScreen&) {
    return Helper::instance ? Open(Helper::instance->popupSetting) : nullptr;
  });
  inHome("home_rating", "Rating", [](HomeScreen&) {
    return Helper::instance ? Open(Helper::instance->popupRatting) : nullptr;
  });
  inHome("home_sign_in", "Daily sign-in", [](HomeScreen& home) { return Open(home.popupDailySignIn); });
  inHome("home_luck_spin", "Lucky spin", [](HomeScreen& home) { return Open(home.popupLuckSpin); });
  // After the free spin: the advert look, one spin of the day made.
  inHome("home_luck_spin_advert", "Lucky spin for an advert", [](HomeScreen& home) {
    // Both values are written before the popup is activated, so it already finds them when it
    // opens.
    UserData::Is_free_spin(false);
    UserData::CountSpinDay(1);
    return Open(home.popupLuckSpin);
  });
  // What the sign-in's doubled claim of a power-up day hands over, the reward popup's widest row.
  inHome("home_reward", "Rewards", [](HomeScreen& home) -> engine::GameObject* {
    // The reward popup is reached through the sign-in popup's component, which is read without the
    // sign-in popup being opened.
    auto* signIn = home.popupDailySignIn ? home.popupDailySignIn->GetComponent<PopupSignIn>() : nullptr;
    PopupReceiveReward* reward = signIn ? signIn->popupReceiveReward.get() : nullptr;
    if (!reward) return nullptr;
    // Shows fixed rewards directly instead of going through a claim, so the row does not depend on
    // the day of the calendar.
    reward->ShowReward({{.type = RewardType::coin, .amount = 100},
                        {.type = RewardType::powerup, .amount = 1},
                        {.type = RewardType::heart, .amount = 30}});
    return &reward->gameObject();
  });
  // The win streak on the first day of a campaign, and with the tiers 3 and 6 both ready (caught
  // before the highest claims itself).
  const auto winStreak = [&inHome, &entries](std::string name, std::string title, int wins) {
    // The number of wins is captured by value, because the function runs long after this helper
    // has returned.
    inHome(std::move(name), std::move(title), [wins](HomeScreen& home) {
      // All three values are set before the popup opens: not the first opening, the given wins,
      // and a campaign that started at today's local midnight, which makes this its first day
      // whenever the run takes place.
      UserData::FirstOpenWinStreak(false);
      UserData::WinStreak(wins);
      UserData::dayStartWinStreak(FormatStamp(LocalMidnight(LocalNow())));
      return Open(home.popupWinStreak);
    });
    // Adjusts the entry that inHome has just appended, so nothing may be added between the two
    // steps. The short time catches the popup before it claims a box by itself.
    entries.back().settleSeconds = 0.45;
  };
  // No wins gives the untouched track, while six reaches the tiers at 3 and 6 together.
  winStreak("home_win_streak", "Win streak", 0);
  winStreak("home_win_streak_ready", "Win streak: two boxes ready", 6);
  entries.push_back(plain("gameplay", "Gameplay", kGameplay, 0.5));
  // The counterpart of inHome for functions that need the gameplay controller.
  const auto inGameplay = [&entries](std::string name, std::string title,
                                     std::function<engine::GameObject*(GamePlayController&)> open) {
    entries.push_back({.name = std::move(name), .title = std::move(title), .scene = kGameplay,
                       .open = [open = std::move(open)](ScreenStage&) -> engine::GameObject* {
                         // The controller is looked up when the entry is opened, and a missing one
                         // gives null instead of a call.
                         return Gameplay() ? open(*Gameplay()) : nullptr;
                       }});
  };
  inGameplay("popup_level_hard", "Hard level", [](GamePlayController& c) {
    // The notice is optional and is switched on before the popup; the popup alone decides whether
    // the entry succeeds.
    if (c.notiLevelHard) c.notiLevelHard->SetActive(true);
    return Open(c.popupLevelHard);
  });
  // As after a first win: the level just won is the one before the level reached.
  inGameplay("popup_win", "Win", [](GamePlayController& c) {
    // With level 5 in play the level reached becomes 6, so the popup sees 5 as the level just won.
    // This has to be in place before the popup opens.
    UserData::LevelUnlocked(c.currentLevel + 1);
    return Open(c.popupWin);
  });
  inGameplay("popup_lose", "Lose", [](GamePlayController&) { return OpenLose(TypeLose::normal); });
  // A hard level's lose popup, with the recovery kit above it.
  inGameplay("popup_lose_hard", "Lose a hard level", [](GamePlayController&) -> engine::GameObject* {
    if (!LevelController::instance) return nullptr;
    // Set before the popup opens, since OpenLose passes on the reason and says nothing about the
    // level being hard.
    LevelController::instance->levelHard = true;
    return OpenLose(TypeLose::normal);
  });
  inGameplay("popup_shop", "Shop in play", [](GamePlayController&) -> engine::GameObject* {
    if (!Helper::instance) return nullptr;
    // The helper opens the shop itself, at its bundles, so the popup is returned without a further
    // activation. The result is null if the helper has no shop popup.
    Helper::instance->ShowShop({.statusShow = true, .typeOpen = OpenTypeShop::bundles});
    return Helper::instance->popupShop.get();
  });
  // A bundle's grant: coins, its three power-ups, then its hours of hearts.
  inGameplay("popup_shop_reward", "Shop: a bundle granted", [](GamePlayController&) -> engine::GameObject* {
    // Each link may be missing: the helper, its popup, or the shop component on it.
    auto* shop = Helper::instance && Helper::instance->popupShop ? Helper::instance->popupShop->GetComponent<PopupShop>() : nullptr;
    if (!shop || shop->configShop.dataBundles.empty()) return nullptr;
    const DataBundlesPack& bundle = shop->configShop.dataBundles[0];
    // The order of this list is the order in which the rewards are handed to the popup, so the
    // coins go in first. The amounts come from the first configured bundle, and nothing is bought.
    std::vector<ShopReward> granted{{.kind = ShopReward::Kind::coin, .amount = bundle.coin}};
    for (const PowerUpShop& p : bundle.listPowerUp)
      granted.push_back({.kind = ShopReward::Kind::powerup, .amount = p.amount, .powerUp = p.type, .icon = p.icon});
    // For hearts the amount is a number of hours, not of hearts.
    granted.push_back({.kind = ShopReward::Kind::heart, .amount = bundle.hour});
    shop->ShowGranted(granted);
    // The object returned is the reward popup, as that is what is on show, and not the shop that
    // opened it.
    return shop->popupReceiveReward ? &shop->popupReceiveReward->gameObject() : nullptr;
  });
  // The same popup as the plain loss, told a different reason.
  inGameplay("popup_lose_ice", "Lose to ice", [](GamePlayController&) { return OpenLose(TypeLose::ice); });
  inGameplay("popup_out_of_lives", "Out of lives", [](GamePlayController& c) { return OpenOutOfLives(c.popupOutLive); });
  inGameplay("popup_confirm_restart", "Play again?", [](GamePlayController& c) { return Open(c.popupConfirmHeart_Restart); });
  inGameplay("popup_confirm_home", "Leave the level?", [](GamePlayController& c) { return Open(c.popupConfirmHeart_Home); });
  inGameplay("popup_settings", "Settings in play", [](GamePlayController&) {
    return Helper::instance ? Open(Helper::instance->popupSetting) : nullptr;
  });
  inGameplay("popup_confirm_give_up", "Give up?", [](GamePlayController& c) {
    // The confirmation hangs on the lose popup, which has to exist but is not opened itself.
    return c.popupLose ? Open(c.popupLose->popupConfirmHeart) : nullptr;
  });
  inGameplay("popup_buy_power_up", "Power-up offer", [](GamePlayController& c) {
    // The offer and the unlock popup both use the same power-up, so the two pictures can be
    // compared side by side.
    return OpenBooster(c.popupBuyPowerUp.get(), TypePowerUp::Hole);
  });
  inGameplay("popup_unlock_power_up", "Power-up unlocked", [](GamePlayController& c) {
    return OpenBooster(c.popupUnlockPowerUp.get(), TypePowerUp::Hole);
  });
  inGameplay("popup_new_feature", "New obstacle", [](GamePlayController& c) -> engine::GameObject* {
    PopupNewFeature* popup = NewFeaturePopup(c);
    // An empty configuration has no first obstacle to show, and calling front on it would be
    // undefined.
    if (!popup || c.configNewFeature.newFeatures.empty()) return nullptr;
    popup->gameObject().SetActive(true);
    // The data is applied to the active popup, and the first configured obstacle stands for all of
    // them.
    popup->SetData(c.configNewFeature.newFeatures.front());
    return &popup->gameObject();
  });
  // Every part of a page has grown in by 2 s.
  for (const auto& [name, title, type] : {std::tuple{"page_ice", "Ice page", TypeNewFeature::ice},
                                          std::tuple{"page_chain", "Chain page", TypeNewFeature::chain},
                                          std::tuple{"page_rope", "Rope page", TypeNewFeature::rope},
                                          std::tuple{"page_door", "Door page", TypeNewFeature::door},
                                          std::tuple{"page_special_screw", "Special screw page", TypeNewFeature::specialScrew}}) {
    // The type is copied into the stored function, because the loop's own variables are gone by
    // the time it runs.
    inGameplay(name, title, [page = type](GamePlayController& c) { return OpenFeaturePage(c, page); });
    // Changes the page appended just above and leaves the other entries at their own times.
    entries.back().settleSeconds = 2;
  }
  inGameplay("notice_no_internet", "No internet", [](GamePlayController&) {
    return Helper::instance ? Open(Helper::instance->popupNoInternet) : nullptr;
  });
  inGameplay("notice_no_video", "No video yet", [](GamePlayController&) {
    return Helper::instance ? Open(Helper::instance->popupNoAdsReady) : nullptr;
  });
  inGameplay("notice_store", "Purchase cancelled", [](GamePlayController&) -> engine::GameObject* {
    // Both the store and its notice object are tested before the component is fetched from it.
    if (!ShopStore::instance || !ShopStore::instance->popupStoreNotice) return nullptr;
    auto* notice = ShopStore::instance->popupStoreNotice->GetComponent<StoreNoticeView>();
    if (!notice) return nullptr;
    // The text is given here directly, so the notice appears without any purchase being started.
    notice->ShowNotice("Purchase cancelled", "Nothing was charged.");
    return ShopStore::instance->popupStoreNotice.get();
  });
  inGameplay("advert_rewarded", "Rewarded advert", [](GamePlayController&) -> engine::GameObject* {
    VelborBridge* bridge = VelborBridge::instance;
    // Asking for an advert that is not ready would leave nothing to picture, so the entry gives
    // null instead.
    if (!bridge || !bridge->IsRewardReady()) return nullptr;
    bridge->ShowRewarded("xcoin", {}, {});
    // The advert's overlay is not reachable through the bridge here, so it is found by its object
    // name. If the name changes where the overlay is made, it must change here too, or the entry
    // will yield null.
    engine::GameObject* overlay = engine::Engine::current().Find("AdOverlay");
    return overlay;
  });
  return entries;
}

}  // namespace

const std::vector<ScreenEntry>& ScreenCatalogue() {
  // Built on the first call and kept for the rest of the run, so the returned reference and the
  // references to its entries stay valid between calls.
  static const std::vector<ScreenEntry> entries = Build();
  return entries;
}

}  // namespace boltbox
