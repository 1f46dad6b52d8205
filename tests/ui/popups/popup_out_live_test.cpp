/*
 * Opens the out-of-lives popup in a home scene or a gameplay scene and checks its three ways out:
 * paying for a refill, watching an advert for one life, and closing. The fixture starts the advert
 * services and the game manager once, and OpenIn then loads the scene and builds the health bar
 * and the popup for each case. The same tap ends differently in the two places: at home the popup
 * closes, in play a scene is loaded. The tests therefore follow saved UserData, the posted events,
 * the list of loaded scenes and the pages asked of the home screen's shop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/helper_fixture.h"
#include "game/state/status_show_shop.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/event_controller.h"
#include "services/game_service_controller.h"
#include "services/max_manager.h"
#include "services/velbor_bridge.h"
#include "ui/hud/health_bar.h"
#include "ui/hud/home_shop_opener.h"
#include "ui/popups/advert_services.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_out_live.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::OpenTypeShop;
using boltbox::PopupOutLive;
using boltbox::UserData;

constexpr int kHomeIndex = 1;
constexpr int kGameplayIndex = 2;
constexpr double kSettle = 1.0;  // the popup's opening, and its closing
// Adds up to 0.7 seconds. Waits in the tests are built on this sum, so a change in the pulse's
// timing has to be made here too.
constexpr double kPulse = 0.2 + 0.15 + 0.35;  // the heart pulse up to the reload step

// Stands in for the home screen, which opens its own shop tab.
class HomeScreenStub : public engine::Component, public boltbox::HomeShopOpener {
 public:
  // Only a reference is kept, so the vector must outlive the component. The fixture declares it
  // before the engine for that reason.
  explicit HomeScreenStub(std::vector<OpenTypeShop>& opened) : opened_(opened) {}
  void ShowShop(OpenTypeShop typeShow) override { opened_.push_back(typeShow); }

 private:
  std::vector<OpenTypeShop>& opened_;
};

// Each call creates a new texture, so a sprite made here can be recognised by its texture alone;
// size and pixels do not matter.
engine::Sprite SpriteOf(int width, int height) {
  return engine::Sprite{.texture = engine::Texture::Create(engine::RgbaImage(width, height))};
}

// The vectors stand before the engine and are destroyed after it, because components and the scene
// listener inside the engine write to them.
struct PopupOutLiveTest : ::testing::Test {
  std::vector<EventID> events;
  std::vector<std::any> payloads;
  std::vector<std::string> loads;  // scene names, in load order
  std::vector<OpenTypeShop> homeShopPages;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  boltbox::VelborBridge* bridge = nullptr;
  boltbox::Helper* helper = nullptr;
  engine::Sprite refilledHeart = SpriteOf(8, 8);

  PopupOutLiveTest() {
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(kNow));
    engine.RegisterScene(kHomeIndex, "Home", [](engine::Scene&) {});
    engine.RegisterScene(kGameplayIndex, "MainScene", [](engine::Scene&) {});
    // The advert services are started before the Helper, and both before the listener, so scene
    // names are collected only once the set-up is in place.
    bridge = StartAdvertServices(engine, sdk);
    helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    engine.AddSceneLoadedListener([this](engine::Scene& scene) { loads.push_back(scene.name()); });
    engine.Step(0.01);  // the game manager's start, which settles a lost level left behind
  }

  // Enters the scene the popup lives in and opens it there, out of hearts.
  PopupOutLive* OpenIn(bool home, int hearts = 0) {
    // The hearts are saved before the scene and the popup exist, so everything that reads them
    // while starting sees the number of this case.
    UserData::CountHeart(hearts);
    // Loading also clears away what the case before had built. Without that a second recorder
    // would be listening and the exact event lists below would hold doubles.
    engine.LoadScene(home ? kHomeIndex : kGameplayIndex);
    engine::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine.CreateObject("recorder")
        ->AddComponent<EventRecorder>(events, payloads)
        ->Listen({EventID::ShowShop, EventID::UpDateCoin, EventID::UpDateHeart});
    // Added at home only. In play there is no such opener, and the popup has to ask for the shop
    // by event instead.
    if (home) engine.CreateObject("HomeScreen")->AddComponent<HomeScreenStub>(homeShopPages);

    engine::GameObject* bar = Node("HealthBar", canvas);
    // The bar is off while its component is added and comes on before the popup opens, so the
    // popup finds a running bar to take its time from.
    bar->SetActive(false);
    auto* healthBar = bar->AddComponent<boltbox::HealthBar>();
    bar->SetActive(true);

    engine::GameObject* root = Node("PopupOutLive", canvas);
    // Stays off until every field is filled, as the opening reads the price label and the other
    // references.
    root->SetActive(false);
    engine::GameObject* panel = Node("Content", root);
    auto* animation = root->AddComponent<boltbox::AnimationPopup>();
    animation->animationType = boltbox::PopupAnimationType::scale;
    animation->content = panel->GetComponent<engine::ui::RectTransform>();
    auto* popup = root->AddComponent<PopupOutLive>();
    popup->inHome = home;
    popup->healthBar = healthBar;
    popup->textTime = Node("Time", panel)->AddComponent<engine::ui::Text>();
    engine::GameObject* viewHeart = Node("ViewHeart", panel);
    popup->viewHeart = viewHeart;
    popup->imageHeart = viewHeart->AddComponent<engine::ui::Image>();
    engine::GameObject* heartCount = Node("HeartCount", viewHeart);
    // Shows the count before the refill, so a later "5" can only come from the popup.
    heartCount->AddComponent<engine::ui::Text>()->setText(std::to_string(hearts));
    popup->textHeart = heartCount;
    popup->spriteAf = refilledHeart;
    popup->textPriceRefill = Node("Price", panel)->AddComponent<engine::ui::Text>();
    popup->textPriceRefill->setText("900");
    popup->btRefill = Node("Refill", panel)->AddComponent<engine::ui::Button>();
    popup->btMoreLife = Node("MoreLife", panel)->AddComponent<engine::ui::Button>();
    engine::GameObject* close = Node("Close", panel);
    // The close button starts hidden; ShowBtClose is what brings it up.
    close->SetActive(false);
    popup->btClose = close;
    root->SetActive(true);
    engine.RunSeconds(kSettle);
    // Forgets the load made by OpenIn itself, so the tests see only the scenes the popup asks for.
    loads.clear();
    return popup;
  }

  engine::GameObject* Node(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* node = engine.CreateObject(name, &parent->transform());
    node->AddComponent<engine::ui::RectTransform>();
    return node;
  }

  static bool Open(const PopupOutLive* popup) { return popup->gameObject().activeSelf(); }
  static bool OffersEnabled(const PopupOutLive* popup) {
    return popup->btRefill->interactable() && popup->btMoreLife->interactable();
  }
  // Not simply the opposite of OffersEnabled: both are false when just one button is on, so a
  // half-changed pair fails either check.
  static bool OffersDisabled(const PopupOutLive* popup) {
    return !popup->btRefill->interactable() && !popup->btMoreLife->interactable();
  }
  static std::string HeartText(const PopupOutLive* popup) {
    return popup->textHeart->GetComponent<engine::ui::Text>()->text();
  }
  // The sprite is tested for presence first, since the image has none until the heart is refilled.
  static bool ShowsRefilledHeart(const PopupOutLive* popup, const engine::Sprite& sprite) {
    return popup->imageHeart->sprite() && popup->imageHeart->sprite()->texture == sprite.texture;
  }
  int Posts(EventID id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }
};

TEST_F(PopupOutLiveTest, ShowsTheBarsTimeToTheNextHeartAsMinutesAndSecondsDroppingWholeHours) {
  PopupOutLive* popup = OpenIn(true);
  helper->UpdateHeart();  // out of hearts: the next one is on its way
  EXPECT_EQ(popup->priceRefill, 900);
  struct Case {
    int seconds;
    const char* text;
  };
  // Hours are dropped and not turned into minutes: 3725 seconds is 1 hour, 2 minutes and 5 seconds
  // and shows 02:05, while 3600 shows 00:00.
  const Case cases[] = {{3725, "02:05"}, {299, "04:59"}, {60, "01:00"},
                        {59, "00:59"},   {3600, "00:00"}, {7199, "59:59"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The time is given to the bar and never to the popup, so the link between the two is tested
    // along with the format.
    popup->healthBar->UpdateTimeHeart(c.seconds);
    EXPECT_EQ(popup->textTime->text(), c.text);
  }

  // The game manager's heart countdown reaches the popup through the bar, once a second.
  engine.RunSeconds(3.5);
  // The table's last row left 59:59 on the label. Matching the helper's own count now shows that
  // the running countdown has replaced it.
  EXPECT_EQ(popup->textTime->text(), PopupOutLive::FormatTime(helper->timeHeart));
  EXPECT_GT(helper->timeHeart, 290);
  EXPECT_TRUE(Open(popup));
}

// A refill sets the hearts to 5 and does not add 5, which the case starting with 3 shows. A
// balance equal to the price is enough: 900 less 900 leaves 0.
TEST_F(PopupOutLiveTest, ARefillSpendsThePriceAndFillsTheHeartsThenClosesAtHomeOrReplaysInPlay) {
  struct Case {
    const char* name;
    bool home;
    int hearts;
    int coins;
  };
  const Case cases[] = {
      {"home, no heart", true, 0, 1000},
      {"home, exactly the price, hearts left", true, 3, 900},
      {"in play, no heart", false, 0, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    UserData::CountCoin(c.coins);
    UserData::quitLose(true);
    PopupOutLive* popup = OpenIn(c.home, c.hearts);
    // Lets the home case assert that the popup still exists before it is read again after the
    // closing.
    const engine::Ref<PopupOutLive> alive(popup);
    // Payment, hearts and events are checked before any frame is run, so they must be complete
    // when the tap returns and not when the pulse ends.
    popup->OnTapRefill();
    EXPECT_EQ(UserData::CountCoin(), c.coins - 900);
    EXPECT_EQ(UserData::CountHeart(), 5);
    EXPECT_FALSE(UserData::quitLose());
    EXPECT_EQ(events, (std::vector<EventID>{EventID::UpDateCoin, EventID::UpDateHeart}));
    EXPECT_TRUE(OffersDisabled(popup));
    EXPECT_TRUE(ShowsRefilledHeart(popup, refilledHeart));
    popup->OnTapRefill();  // a second tap in the same opening is not charged
    EXPECT_EQ(UserData::CountCoin(), c.coins - 900);

    // Part of the way through the pulse: the number has changed already, but the scene must not be
    // reloaded yet.
    engine.RunSeconds(0.3);
    EXPECT_EQ(HeartText(popup), "5");
    EXPECT_TRUE(loads.empty());
    // Brings the total to 0.75 seconds, just past the 0.7 of kPulse, when the reload is due in
    // play.
    engine.RunSeconds(kPulse - 0.3 + 0.05);
    if (c.home) {
      EXPECT_TRUE(loads.empty());
      engine.RunSeconds(kSettle);
      ASSERT_TRUE(alive);
      EXPECT_FALSE(Open(popup));
      EXPECT_FLOAT_EQ(popup->viewHeart->transform().localScale().x, PopupOutLive::kPulseScale);
      popup->gameObject().SetActive(true);  // the next opening offers both again
      EXPECT_TRUE(OffersEnabled(popup));
    } else {
      // Exactly one load, of the gameplay scene: the level is played again and the popup does not
      // go home.
      EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
    }
  }
  // The last case ended in a replay, and the hearts it paid for are still all there.
  EXPECT_EQ(UserData::CountHeart(), 5);
}

TEST_F(PopupOutLiveTest, ARefillShortOfCoinsOpensTheCoinShopAndChargesNothing) {
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "in play");
    events.clear();
    payloads.clear();
    homeShopPages.clear();
    // One coin less than the price of 900.
    UserData::CountCoin(899);
    PopupOutLive* popup = OpenIn(home);
    popup->OnTapRefill();
    EXPECT_EQ(UserData::CountCoin(), 899);
    EXPECT_EQ(UserData::CountHeart(), 0);
    EXPECT_TRUE(OffersEnabled(popup));
    if (home) {
      EXPECT_EQ(homeShopPages, std::vector<OpenTypeShop>{OpenTypeShop::coin});
      // The opener is called directly at home, so the recorder must not see a ShowShop event as
      // well.
      EXPECT_TRUE(events.empty());
    } else {
      EXPECT_TRUE(homeShopPages.empty());
      ASSERT_EQ(events, std::vector<EventID>{EventID::ShowShop});
      const auto request = std::any_cast<boltbox::StatusShowShop>(payloads[0]);
      EXPECT_TRUE(request.statusShow);
      EXPECT_EQ(request.typeOpen, OpenTypeShop::coin);
    }
    engine.RunSeconds(kSettle);
    // Open is expected to be false at home and true in play, where the popup stays up behind the
    // shop request.
    EXPECT_EQ(Open(popup), !home);  // it makes way for the home screen's shop
    EXPECT_TRUE(loads.empty());
  }
}

TEST_F(PopupOutLiveTest, OneMoreLifeComesOnlyWithTheAdvertsRewardAndOnlyOnce) {
  struct Case {
    bool home;
    int heartsAfter;  // in play the level replays with none spent, so none is given
    int heartPosts;
  };
  const Case cases[] = {{true, 1, 1}, {false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home ? "home" : "in play");
    events.clear();
    // Set so that its clearing is visible: it must still be true during the advert and false once
    // the reward has come.
    UserData::quitLose(true);
    PopupOutLive* popup = OpenIn(c.home);
    const engine::Ref<PopupOutLive> alive(popup);
    popup->OnTapMoreLife();
    ASSERT_TRUE(sdk.presentation());
    EXPECT_EQ(sdk.presentation()->placement, "one_more_life");
    // A copy of the reward callback, taken while the advert is up, so that it can be called once
    // more after the reward was paid.
    const std::function<void()> grant = bridge->maxAds->callbackVideoEarn;
    ASSERT_TRUE(grant);
    // Well before the end of the countdown. Nothing may have changed just because the advert is
    // showing.
    engine.RunSeconds(5);
    EXPECT_TRUE(OffersEnabled(popup));
    EXPECT_TRUE(UserData::quitLose());

    engine.RunSeconds(10.1);  // the countdown ends: the reward is earned
    ASSERT_TRUE(sdk.Close());
    engine.RunFrames(2);
    EXPECT_EQ(UserData::CountHeart(), c.heartsAfter);
    EXPECT_EQ(Posts(EventID::UpDateHeart), c.heartPosts);
    EXPECT_FALSE(UserData::quitLose());
    EXPECT_TRUE(OffersDisabled(popup));
    // Here the number is hidden, unlike after a paid refill, where it changes to 5.
    EXPECT_FALSE(popup->textHeart->activeSelf());
    EXPECT_TRUE(ShowsRefilledHeart(popup, refilledHeart));
    // Only the first report counts. A second one must post nothing, and the heart count at the end
    // of the case must not have grown.
    grant();  // the reward reported again
    EXPECT_EQ(Posts(EventID::UpDateHeart), c.heartPosts);

    // Long enough for the pulse and then either the closing at home or the reload in play.
    engine.RunSeconds(kPulse + kSettle);
    if (c.home) {
      EXPECT_TRUE(loads.empty());
      ASSERT_TRUE(alive);
      EXPECT_FALSE(Open(popup));
      EXPECT_GT(helper->timeHeart, 0);  // the new heart's countdown carries on
    } else {
      EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
    }
    EXPECT_EQ(UserData::CountHeart(), c.heartsAfter);
  }
}

TEST_F(PopupOutLiveTest, ARewardedAdvertClosedEarlyChangesNothing) {
  UserData::quitLose(true);
  PopupOutLive* popup = OpenIn(true);
  popup->OnTapMoreLife();
  ASSERT_TRUE(sdk.presentation());
  // The same 5 seconds as in the rewarded test, where no reward had been earned by then.
  engine.RunSeconds(5);
  ASSERT_TRUE(sdk.Close());
  // Waits as long as a real reward would need to play out, so a late grant or closing would show
  // up in the checks below.
  engine.RunSeconds(kPulse + kSettle);
  EXPECT_EQ(UserData::CountHeart(), 0);
  EXPECT_TRUE(UserData::quitLose());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(OffersEnabled(popup));
  EXPECT_TRUE(popup->textHeart->activeSelf());
  EXPECT_TRUE(Open(popup));
}

TEST_F(PopupOutLiveTest, CloseShutsThePopupAtHomeAndLeavesForHomeInPlay) {
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "in play");
    PopupOutLive* popup = OpenIn(home);
    // Guards the home branch only. In play the popup goes away with its scene, so there it is not
    // read again.
    const engine::Ref<PopupOutLive> alive(popup);
    popup->OnTapClose();
    engine.RunSeconds(kSettle);
    if (home) {
      ASSERT_TRUE(alive);
      EXPECT_FALSE(Open(popup));
      EXPECT_TRUE(loads.empty());
    } else {
      // Closing in play gives up the level and leads to the home scene, where a refill or a new
      // life replays instead.
      EXPECT_EQ(loads, std::vector<std::string>{"Home"});
    }
    EXPECT_EQ(UserData::CountHeart(), 0);
  }
}

TEST_F(PopupOutLiveTest, TheCloseButtonAppearsAShortRealTimeAfterItIsAsked) {
  PopupOutLive* popup = OpenIn(true);
  // Game time stands still from here, so a delay counted in game time would never end and the last
  // check would fail.
  engine.time().timeScale = 0;  // a paused game still gets its close button
  popup->ShowBtClose();
  engine.RunSeconds(0.1);
  EXPECT_FALSE(popup->btClose->activeSelf());
  // Makes 0.2 seconds in all. The button must come up after 0.1 and no later than this.
  engine.RunSeconds(0.1);
  EXPECT_TRUE(popup->btClose->activeSelf());
}

}  // namespace
}  // namespace boltboxtest
