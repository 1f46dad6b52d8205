#pragma once
// The gameplay scene's popups as the player sees them: each builder lays out one popup's window on
// the 1080 x 1920 canvas, hidden, with its AnimationPopup and its logic component on the root and
// every field of that component that points inside the window filled in. Buttons whose action does
// not depend on where the popup is used are hooked to their handlers here; links to other popups
// and scene objects are left to the scene.
//
// Every button object is named after its role (the names below), so the scene and the built-in
// player can find it with FindButton.
#include <string>
#include <string_view>

#include "ui/kit/ui_layout.h"

namespace engine {
class Engine;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace boltbox {

class HealthBar;
class PopupBooster;
class PopupConfirmHeart;
class PopupLevelHard;
class PopupLose;
class PopupLuckSpin;
class PopupOutLive;
class PopupReceiveReward;
class PopupSignIn;
class PopupRatting;
class PopupSetting;
class PopupWin;
class PopupWinStreak;
struct ConfigStreak;
class PopupShop;
class PopupRemoveAds;
struct ConfigShop;

namespace popup_buttons {
inline constexpr std::string_view kClose = "btClose";
inline constexpr std::string_view kGetCoin = "btGetCoin";          // win: plain claim
inline constexpr std::string_view kRewardCoin = "btRewardCoin";    // win: multiplied claim
inline constexpr std::string_view kKeepPlay = "btKeepPLay";        // lose
inline constexpr std::string_view kGiveUp = "btGiveUp";            // lose
inline constexpr std::string_view kRefill = "btRefill";            // out of lives
inline constexpr std::string_view kMoreLife = "btMoreLife";        // out of lives
inline constexpr std::string_view kConfirm = "btConfirm";          // spend a heart
inline constexpr std::string_view kBuyByCoin = "btBuyByCoin";      // power-up shop form
inline constexpr std::string_view kBuyByVideo = "btBuyByVideo";    // power-up shop form
inline constexpr std::string_view kGetIt = "btGetIt";              // power-up unlock form
inline constexpr std::string_view kBuyKit = "btBuyKit";            // lose, hard levels: the recovery kit, bought through the shop
inline constexpr std::string_view kClaim = "btClaim";              // sign-in: today's reward
inline constexpr std::string_view kClaimDouble = "btClaimDouble";  // sign-in: today's reward doubled
inline constexpr std::string_view kRecover = "btRecover";          // sign-in: + the day's number, "btRecover2"
inline constexpr std::string_view kCollect = "btCollect";          // reward popup
inline constexpr std::string_view kSpin = "btSpin";                // lucky spin
inline constexpr std::string_view kMusic = "btMusic";              // settings toggles
inline constexpr std::string_view kSound = "btSound";
inline constexpr std::string_view kVibrate = "btVibrate";
inline constexpr std::string_view kColorBlindAid = "btColorBlindAid";
inline constexpr std::string_view kRate = "btRate";                // settings: opens the rating popup
inline constexpr std::string_view kHome = "btHome";                // settings, outside home: leave the level
inline constexpr std::string_view kPrivacy = "btPrivacy";          // settings, at home: the privacy policy
inline constexpr std::string_view kSubmit = "btSubmit";            // rating
inline constexpr std::string_view kWatchVideo = "btWatchVideo";  // shop: free coins for a video
inline constexpr std::string_view kPackPrefix = "btPack";         // shop: + the pack index, "btPack5"
inline constexpr std::string_view kBuy = "btBuy";                 // remove-ads offer
// The rating popup's stars, left to right: btStar1 ... btStar5.
inline constexpr std::string_view kStarPrefix = "btStar";
}  // namespace popup_buttons

// The active-or-not button named `name` anywhere under `root`; null when there is none.
engine::ui::Button* FindButton(engine::Transform& root, std::string_view name);

// Claims, the multiplier bar with its needle (segments from BuildScoreBar, kNeedleSpeed), the
// feature progress and the streak view. loadSprite and configNewFeature are the scene's; loadSprite
// starts as the built-in feature pictures (ViewIcons::ForPath).
PopupWin* BuildPopupWin(engine::Transform& canvas);
// Reasons (one picture per TypeLose in animD, kLoseTexts in strD), keep play with its price label,
// give up, the streak page. popupOutLive and popupConfirmHeart are the scene's.
PopupLose* BuildPopupLose(engine::Transform& canvas);
PopupLevelHard* BuildPopupLevelHard(engine::Transform& canvas);
// The countdown follows healthBar.
PopupOutLive* BuildPopupOutLive(engine::Transform& canvas, HealthBar& healthBar, bool inHome);
// A heart to spend, a confirm button and a close button; the scene hooks the confirm button to the
// operation of the popup's purpose (Retry, OnTapGiveUpHome, OnTapGiveUp) and the close button.
PopupConfirmHeart* BuildPopupConfirmHeart(engine::Transform& canvas, std::string_view title);
// The shop form (coins, advert, close) or the unlock form (free gift), buttons hooked; loadSprite
// starts as the built-in power-up pictures and the gift form's name pictures are painted words.
PopupBooster* BuildPopupBooster(engine::Transform& canvas, bool isPopupUnlock);
// Queues the unlock form's name pictures as idle work (engine::IdleWork), so the gameplay scene's
// build finds them painted.
void PaintPowerUpNamesWhenIdle(engine::Engine& engine);
// The reward popup every reward flow shares: a hidden cell template per reward type (coins,
// power-up, hearts, no adverts) and the collect button, which closes it.
PopupReceiveReward* BuildPopupReceiveReward(engine::Transform& canvas);
// The seven days (cells named "Day1" to "Day7", each missed day's recover button "btRecover<N>"),
// the two claim buttons and the close button, hooked. configDailySignIn and popupReceiveReward are
// the scene's; loadSprite starts as the built-in power-up pictures.
PopupSignIn* BuildPopupSignIn(engine::Transform& canvas);
// The win streak's track of trackSteps steps (listProcess top to bottom, the top one first), a
// prize box per tier of config ("RewardStreak<tier>", its button "btBox<tier>") with its preview,
// the touch blocker and the close button, hooked. popupReceiveReward and iconWinStreak are the scene's.
inline constexpr int kWinStreakTrackSteps = 40;
PopupWinStreak* BuildPopupWinStreak(engine::Transform& canvas, const ConfigStreak& config, int trackSteps = kWinStreakTrackSteps);
// The lucky-spin wheel (its six cells "Cell0" to "Cell5" turning with "Wheel", the lamps, the
// pointer), the day's count, the spin button and the close button, hooked. configSpin and
// popupReceiveReward are the scene's; loadSprite starts as the built-in power-up pictures.
PopupLuckSpin* BuildPopupLuckSpin(engine::Transform& canvas);
// The game manager's settings popup: four toggles, the rating button, the home row (btRate,
// btHome) and the home screen's row (btRate, btPrivacy opening privacyAddress), buttons hooked.
PopupSetting* BuildPopupSetting(engine::Transform& canvas, std::string privacyAddress);
// The game manager's rating popup: five stars, submit and close, buttons hooked.
PopupRatting* BuildPopupRatting(engine::Transform& canvas);

// The shop's list of packs in a scrolling viewport placed under `parent`: free coins, remove ads,
// the no-ads bundle, the bundles, the coin packs, each pack's button (btPack<index>) a ButtonPack
// of `shop`. Fills the shop's configShop, contentScroll and loadSprite.
PopupShop& BuildShopList(engine::Transform& parent, const ui_kit::Placement& viewport, const ConfigShop& config, PopupShop& shop);
// The game manager's shop popup: the list in a window with its title and close button.
PopupShop* BuildPopupShop(engine::Transform& canvas, const ConfigShop& config);
// The game manager's remove-ads offer: the pack's picture, its price (from the shop's store) on
// btBuy, and btClose; both hooked.
PopupRemoveAds* BuildPopupRemoveAds(engine::Transform& canvas);

}  // namespace boltbox
