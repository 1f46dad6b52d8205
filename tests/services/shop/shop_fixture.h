#pragma once
// The game manager with its popups and notices, the advert services, and the shop's till on the
// store stand-in (answers after a frame unless a test says otherwise), in a bare gameplay scene
// whose bus is recorded.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "game/state/config_loader.h"
#include "game/state/event_dispatcher.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/store_billing.h"
#include "services/shop/shop_store.h"
#include "ui/notices/manager_notices.h"
#include "ui/popups/advert_services.h"
#include "ui/popups/manager_popups_fixture.h"

namespace boltboxtest {

struct ShopFixture : ManagerPopupsFixture {
  static constexpr int kMainScene = 2;

  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  engine::StoreBilling& store = engine::StoreBilling::Of(engine);
  boltbox::VelborBridge* bridge = nullptr;
  boltbox::ShopStore* till = nullptr;
  engine::GameObject* storeNotice = nullptr;
  std::vector<boltbox::EventID> bus;
  std::vector<std::any> busPayloads;

  ShopFixture() {
    bridge = StartAdvertServices(engine, sdk);
    const boltbox::ManagerNotices notices = boltbox::BuildManagerNotices(engine, helper->transform());
    storeNotice = notices.storeNotice;
    till = engine.CreateObject("ShopStore")->AddComponent<boltbox::ShopStore>();
    till->configShop = boltbox::LoadGameConfigs().configs.shop;
    till->popupStoreNotice = storeNotice;
    EnterRecorded();
  }

  void EnterRecorded() {
    Enter(kMainScene);
    bus.clear();
    busPayloads.clear();
    engine.CreateObject("busRecorder")
        ->AddComponent<EventRecorder>(bus, busPayloads)
        ->Listen({boltbox::EventID::UpDateCoin, boltbox::EventID::BuyPowerUp, boltbox::EventID::RemoveAdsComplete,
                  boltbox::EventID::LevelHard});
  }
  // The payment sheet and the delivery.
  void StoreAnswers() { engine.RunSeconds(0.1); }
  int Count(boltbox::EventID id) const { return static_cast<int>(std::count(bus.begin(), bus.end(), id)); }
};

}  // namespace boltboxtest
