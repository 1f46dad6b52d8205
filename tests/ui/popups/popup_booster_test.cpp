/*
 * Runs the booster popup in its two forms, buying and unlock gift, and checks what a purchase
 * leaves behind. The fixture starts the advert services, records three bus events and the service
 * log, and builds popups whose pictures come from a map in memory. Tests open a popup through
 * SetUpUI and tap one of its buttons; the successful cases then go to ExpectBought, which checks
 * the held count, the event, the analytics report and the closing. Coins, level and held power-ups
 * live in UserData, outside the popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "game/state/event_dispatcher.h"
#include "game/state/helper_fixture.h"
#include "game/state/status_show_shop.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_event_log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/event_controller.h"
#include "services/game_service_controller.h"
#include "services/max_manager.h"
#include "services/velbor_bridge.h"
#include "ui/popups/advert_services.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_booster.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::PopupBooster;
using boltbox::TypePowerUp;
using boltbox::UserData;

// The popup's panel motion is 0.25 s; a second covers it and the parts' pop-in.
constexpr double kSettle = 1.0;

const boltbox::DataPowerUp kHammer{.typePowerUp = TypePowerUp::Hammer,
                                   .levelUnlock = 5,
                                   .name = "Hammer",
                                   .price = 100,
                                   .description = "Breaks one plank",
                                   .icon = "PowerUp/hammer"};

// A blank texture is enough, because tests tell pictures apart by texture identity and by size.
engine::Sprite SpriteOf(int width, int height) {
  return engine::Sprite{.texture = engine::Texture::Create(engine::RgbaImage(width, height))};
}

struct PopupBoosterTest : ::testing::Test {
  // Both vectors are declared before the engine and so destroyed after it, because the recorder
  // inside the engine writes to them.
  std::vector<EventID> events;
  std::vector<std::any> payloads;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  engine::ServiceEventLog& serviceLog = engine::ServiceEventLog::Of(engine);
  boltbox::VelborBridge* bridge = nullptr;
  engine::GameObject* canvas = nullptr;
  std::map<std::string, engine::Sprite> pictures{{"PowerUp/hammer", SpriteOf(120, 90)}};
  // Three different widths show which name picture was chosen; Hammer is expected to take index 1,
  // which is 20 wide.
  std::vector<engine::Sprite> names{SpriteOf(10, 5), SpriteOf(20, 5), SpriteOf(30, 5)};

  PopupBoosterTest() {
    bridge = StartAdvertServices(engine, sdk);
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine.CreateObject("recorder")
        ->AddComponent<EventRecorder>(events, payloads)
        ->Listen({EventID::ShowShop, EventID::UpDateCoin, EventID::BuyPowerUp});
    engine.RunFrames(3);  // services started, first adverts loaded
    // Drops what start-up reported, so the log holds only what a test causes.
    serviceLog.Clear();
  }

  engine::ui::Text* TextIn(engine::GameObject* parent) {
    engine::GameObject* node = engine.CreateObject("Text", &parent->transform());
    node->AddComponent<engine::ui::RectTransform>();
    return node->AddComponent<engine::ui::Text>();
  }
  engine::ui::Image* ImageIn(engine::GameObject* parent) {
    engine::GameObject* node = engine.CreateObject("Image", &parent->transform());
    node->AddComponent<engine::ui::RectTransform>();
    return node->AddComponent<engine::ui::Image>();
  }

  // Built hidden, as the gameplay screen builds its two booster popups.
  PopupBooster* BuildPopup(bool unlockForm) {
    engine::GameObject* root = engine.CreateObject("PopupBooster", &canvas->transform());
    // Hidden before the popup's components are added, so it has to be SetUpUI that makes it
    // active.
    root->SetActive(false);
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    engine::GameObject* panel = engine.CreateObject("Content", &root->transform());
    auto* content = panel->AddComponent<engine::ui::RectTransform>();
    auto* animation = root->AddComponent<boltbox::AnimationPopup>();
    animation->animationType = boltbox::PopupAnimationType::scale;
    animation->content = content;
    auto* popup = root->AddComponent<PopupBooster>();
    popup->isPopupUnlock = unlockForm;
    popup->imgName = ImageIn(panel);
    popup->spriteNames = names;
    popup->textName = TextIn(panel);
    popup->textPrice = TextIn(panel);
    popup->textDescription = TextIn(panel);
    popup->icon = ImageIn(panel);
    popup->loadSprite = [this](const std::string& path) -> std::optional<engine::Sprite> {
      auto it = pictures.find(path);
      // An unknown path gives no sprite; indexing the map with it would add an empty entry
      // instead.
      if (it == pictures.end()) return std::nullopt;
      return it->second;
    };
    return popup;
  }

  // For tests of the buttons: on return the opening motion is over, so a tap doesn't fall into it,
  // and the offer is Hammer at 100 coins.
  PopupBooster* OpenedPopup(bool unlockForm) {
    PopupBooster* popup = BuildPopup(unlockForm);
    popup->SetUpUI(kHammer);
    engine.RunSeconds(kSettle);
    return popup;
  }

  static bool Open(const PopupBooster* popup) { return popup->gameObject().activeSelf(); }
  static engine::Vec2 SizeOf(const engine::ui::Image& image) {
    return image.gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta();
  }

  int BuyPowerUpPosts() const { return static_cast<int>(std::count(events.begin(), events.end(), EventID::BuyPowerUp)); }

  // The analytics parameters of every "buy_booster" report, in order.
  std::vector<std::vector<engine::ServiceParameter>> BuyReports() const {
    std::vector<std::vector<engine::ServiceParameter>> reports;
    for (const engine::ServiceEvent& e : serviceLog.events())
      if (e.service == "analytics" && e.name == "buy_booster") reports.push_back(e.parameters);
    return reports;
  }
  static std::vector<engine::ServiceParameter> Report(const std::string& level) {
    return {{"name_booster", std::string("Hammer")}, {"level", level}};
  }

  // A bought power-up: one more held, the popup closed, the button told and the purchase reported.
  void ExpectBought(const PopupBooster* popup, int heldBefore, const std::string& level) {
    // heldBefore is the count before the purchase. The checks below expect exactly one event and
    // one report, so a caller that buys more than once must clear events, payloads and the service
    // log in between.
    EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), heldBefore + 1);
    EXPECT_EQ(BuyPowerUpPosts(), 1);
    const auto buy = std::find(events.begin(), events.end(), EventID::BuyPowerUp);
    // The two vectors grow together, so an event's index also finds its payload. EXPECT_EQ above
    // doesn't stop the function, and without this guard a missing event would make the lookup read
    // past the end.
    if (buy != events.end()) {
      EXPECT_EQ(std::any_cast<TypePowerUp>(payloads[buy - events.begin()]), TypePowerUp::Hammer);
    }
    EXPECT_EQ(BuyReports(), std::vector<std::vector<engine::ServiceParameter>>{Report(level)});
    // Closing is animated, so the popup gets a second before it must be inactive.
    engine.RunSeconds(kSettle);
    EXPECT_FALSE(Open(popup));
  }
};

TEST_F(PopupBoosterTest, SetUpOpensThePopupWithTheShopOrTheUnlockFaceOfThePowerUp) {
  PopupBooster* shop = BuildPopup(false);
  shop->SetUpUI(kHammer);
  EXPECT_TRUE(Open(shop));
  EXPECT_EQ(shop->price, 100);
  EXPECT_EQ(shop->typePowerUp, TypePowerUp::Hammer);
  EXPECT_EQ(shop->textName->text(), "Hammer");
  EXPECT_EQ(shop->textPrice->text(), "100");
  EXPECT_EQ(shop->textDescription->text(), "Breaks one plank");
  ASSERT_TRUE(shop->icon->sprite());
  EXPECT_EQ(shop->icon->sprite()->texture, pictures["PowerUp/hammer"].texture);
  EXPECT_EQ(SizeOf(*shop->icon), (engine::Vec2{120, 90}));
  // The shop form writes the name as text and leaves the name picture empty; the unlock form below
  // does the reverse.
  EXPECT_FALSE(shop->imgName->sprite());

  PopupBooster* gift = BuildPopup(true);
  gift->SetUpUI(kHammer);
  EXPECT_TRUE(Open(gift));
  ASSERT_TRUE(gift->imgName->sprite());
  EXPECT_EQ(gift->imgName->sprite()->texture, names[1].texture);
  EXPECT_EQ(SizeOf(*gift->imgName), (engine::Vec2{20, 5}));
  EXPECT_EQ(gift->textName->text(), "");
  EXPECT_EQ(gift->textDescription->text(), "Breaks one plank");
  EXPECT_EQ(gift->icon->sprite()->texture, pictures["PowerUp/hammer"].texture);
}

TEST_F(PopupBoosterTest, BuyingForCoinsSpendsThePriceOrOpensTheCoinShopWhenShort) {
  struct Case {
    const char* name;
    int coins;
    bool buys;
  };
  // 150 coins leave 50 and 100 leave 0, so having just the price is enough; 99 must leave coins
  // and power-ups as they were.
  const Case cases[] = {{"plenty", 150, true}, {"exactly the price", 100, true}, {"one short", 99, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the records of the previous pass are cleared here, and
    // coins, held count and level are set again below.
    events.clear();
    payloads.clear();
    serviceLog.Clear();
    UserData::CountCoin(c.coins);
    UserData::SetValuePowerUp("Hammer", 2);
    UserData::LevelUnlocked(7);
    PopupBooster* popup = OpenedPopup(false);
    popup->OnTapBuyByCoin();
    if (c.buys) {
      EXPECT_EQ(UserData::CountCoin(), c.coins - 100);
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.front(), EventID::UpDateCoin);  // the balance is redrawn before the button
      ExpectBought(popup, 2, "7");
    } else {
      EXPECT_EQ(UserData::CountCoin(), 99);
      EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 2);
      ASSERT_EQ(events, std::vector<EventID>{EventID::ShowShop});
      // The popup asks for the shop over the bus, with a payload that says to show it and to open
      // it on coins.
      const auto request = std::any_cast<boltbox::StatusShowShop>(payloads[0]);
      EXPECT_TRUE(request.statusShow);
      EXPECT_EQ(request.typeOpen, boltbox::OpenTypeShop::coin);
      EXPECT_TRUE(BuyReports().empty());
      // Waiting the full settle time tells a popup that stays open from one that is merely slow to
      // close.
      engine.RunSeconds(kSettle);
      EXPECT_TRUE(Open(popup));
    }
  }
}

TEST_F(PopupBoosterTest, ARewardedAdvertGrantsThePowerUpOnlyOnItsRewardAndOnlyOnce) {
  // With no coins the power-up can't be paid for, and the balance must still be 0 after the grant.
  UserData::CountCoin(0);
  UserData::LevelUnlocked(12);
  PopupBooster* popup = OpenedPopup(false);
  popup->OnTapBuyByVideo();
  ASSERT_TRUE(sdk.presentation());
  EXPECT_EQ(sdk.presentation()->placement, "buy_booster_Hammer");
  // The reward notification may come twice; keep this request's grant to replay it.
  const std::function<void()> grant = bridge->maxAds->callbackVideoEarn;
  // Calling an empty std::function throws, so the test stops here if there is no callback to
  // replay.
  ASSERT_TRUE(grant);
  // Five seconds in, the countdown is still running. The 10.1 s below bring the total to 15.1 s,
  // by which time the reward is earned.
  engine.RunSeconds(5);
  EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 0);
  EXPECT_TRUE(Open(popup));

  engine.RunSeconds(10.1);  // the countdown ends: the reward is earned
  ASSERT_TRUE(sdk.Close());
  engine.RunFrames(2);
  EXPECT_EQ(UserData::CountCoin(), 0);
  ExpectBought(popup, 0, "12");

  // The advert has already granted its power-up, so a replay must leave the count at 1 and post no
  // second event.
  grant();
  EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 1);
  EXPECT_EQ(BuyPowerUpPosts(), 1);
}

TEST_F(PopupBoosterTest, ARewardedAdvertClosedEarlyGrantsNothing) {
  PopupBooster* popup = OpenedPopup(false);
  popup->OnTapBuyByVideo();
  ASSERT_TRUE(sdk.presentation());
  engine.RunSeconds(5);
  ASSERT_TRUE(sdk.Close());
  // The advert was closed at 5 s, before its reward. Another 20 s go well past the countdown, so a
  // grant that came late would still be caught.
  engine.RunSeconds(20);
  EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 0);
  EXPECT_EQ(BuyPowerUpPosts(), 0);
  EXPECT_TRUE(BuyReports().empty());
  EXPECT_TRUE(Open(popup));
}

TEST_F(PopupBoosterTest, TheUnlockGiftGivesOneFreeAndMarksTheGiftTaken) {
  UserData::CountCoin(30);
  UserData::LevelUnlocked(5);
  // The flag has to start unset, or the check after the tap would prove nothing.
  ASSERT_FALSE(UserData::GetStatusReceivePowerUpFree("Hammer"));
  PopupBooster* popup = OpenedPopup(true);
  popup->OnTapGetIt();
  EXPECT_TRUE(UserData::GetStatusReceivePowerUpFree("Hammer"));
  // The flag is kept by name: taking Hammer's gift leaves Hole's untouched.
  EXPECT_FALSE(UserData::GetStatusReceivePowerUpFree("Hole"));
  // The gift ignores the price of 100: 30 coins are no obstacle and none of them is taken.
  EXPECT_EQ(UserData::CountCoin(), 30);
  ExpectBought(popup, 0, "5");
}

}  // namespace
}  // namespace boltboxtest
