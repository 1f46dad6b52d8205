#include "app/startup/service_start.h"

#include "app/startup/app_links.h"

#include "game/audio/sound_controller.h"
#include "game/state/config_loader.h"
#include "game/state/helper.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/side_work.h"
#include "services/event_controller.h"
#include "services/facebook_controller.h"
#include "services/game_service_controller.h"
#include "services/shop/shop_store.h"
#include "services/startup/banner_below_area.h"
#include "services/velbor_bridge.h"
#include "ui/notices/manager_notices.h"
#include "ui/notices/manager_popups.h"

namespace boltbox {
namespace {

// Every shipped level comes from the ordered list before the random picks take over.
constexpr int kShippedLevels = 200;

// The order matters: the notices are built before the till, which takes the store notice from
// them, and the till is filled before the popups that read it.
Helper& CreateHelper(engine::Engine& engine, const GameConfigs& configs) {
  engine::GameObject* object = engine.CreateObject("Helper");
  auto* helper = object->AddComponent<Helper>();
  helper->MAX_LEVEL = kShippedLevels;
  helper->configStreak = configs.streak;
  helper->configNewFeature = configs.newFeature;
  helper->tutorialFeature = configs.tutorialFeature;
  helper->bannerBelow = &BannerBelowArea::Create(engine, object->transform());
  const ManagerNotices notices = BuildManagerNotices(engine, object->transform());
  helper->popupNoInternet = notices.noInternet;
  helper->popupNoAdsReady = notices.noAdsReady;
  // The shop's till first: the shop and the remove-ads offer read their prices from it.
  auto* till = engine.CreateObject("ShopStore")->AddComponent<ShopStore>();
  till->configShop = configs.shop;
  till->popupStoreNotice = notices.storeNotice;
  const ManagerPopups popups =
      BuildManagerPopups(engine, object->transform(), LoadAppLinks(engine).privacyPolicy, configs.shop);
  helper->popupSetting = popups.setting;
  helper->popupRatting = popups.ratting;
  helper->popupShop = popups.shop;
  helper->popupRemoveAds = popups.removeAds;
  // The store notice and the shop reward have no field of their own set above; the manager
  // receives them through this list only.
  helper->allPopup = {notices.noInternet, notices.noAdsReady, notices.storeNotice, popups.setting,
                      popups.ratting,     popups.shop,        popups.shopReward,   popups.removeAds};
  // Done once the notices and popups have been built under this object, so their buttons are there
  // to be given a sound. Without a sound controller the step is skipped.
  if (SoundController::instance) SoundController::instance->AddSoundForButtons(*object);
  return *helper;
}

}  // namespace

ServiceStartResult StartGameServices(engine::Engine& engine) {
  // Sounds and pictures made beside the game begin between frames, never inside one.
  engine::SideWorkGate::Of(engine);
  if (!Helper::instance) {
    GameConfigsResult loaded = LoadGameConfigs();
    if (!loaded.ok()) {
      engine::LogError("The game cannot start: " + std::to_string(loaded.errors.size()) +
                       " configuration file(s) could not be used");
      return {std::move(loaded.errors)};
    }
    CreateHelper(engine, loaded.configs);
  }
  Helper& helper = *Helper::instance;

  // The manager reports "open_app" when it starts, with the next frame; the facade is there by then.
  if (!EventController::instance) engine.CreateObject("EventController")->AddComponent<EventController>();
  EventController::ConnectHelper(helper);
  if (!FacebookController::instance) engine.CreateObject("FacebookController")->AddComponent<FacebookController>();
  GameServiceController::Instance().ShareWith(helper);
  if (!VelborBridge::instance) VelborBridge::Create();
  return {};
}

}  // namespace boltbox
