// The home scene as the player meets it: what it shows from the profile, the play button's heart
// rule, the counters opening the home's own shop tab, and the manager's settings popup opened and
// used from home. Taps come through the pointer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenes/home_scene.h"
#include "game/state/const_tables.h"
#include "game/state/helper_fixture.h"
#include "game/state/shop_page_opener.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_pointer_bridge.h"
#include "platform/ui/ui_pointer_tap.h"
#include "ui/hud/health_bar.h"
#include "ui/hud/home_shop_opener.h"
#include "ui/hud/view_coin.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/home/home_layout.h"
#include "ui/home/home_screen.h"
#include "ui/home/menu_home.h"
#include "ui/notices/manager_popups.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/popup_setting.h"
#include "ui/popups/popup_sign_in.h"
#include "ui/popups/views/popup_views.h"

namespace boltboxtest {
namespace {

using boltbox::ConstScene;
using boltbox::OpenTypeShop;
using boltbox::UserData;

// A test double for the shop popup: it is attached to an object the home screen is told to use as
// its shop, and it records the pages asked for, in order, instead of showing them.
struct ShopStub : engine::Component, boltbox::ShopPageOpener {
  std::vector<OpenTypeShop> opened;
  void SetPosOpen(OpenTypeShop openType) override { opened.push_back(openType); }
};

// Runs the real home scene beside an empty MainScene, so a play that goes ahead shows up as one
// entry in loads and nothing more. Profile values are written before EnterHome, which builds the
// scene from them; tests that need the Helper start it themselves first.
struct HomeSceneTest : HelperFixture {
  std::vector<std::string> loads;  // scene names, in load order

  HomeSceneTest() {
    engine::Screen::Of(engine).setSize({1080, 1920});
    engine::ui::UiPointerBridge::Of(engine);
    engine.RegisterScene(ConstScene::home, "Home", [this](engine::Scene&) { boltbox::BuildHomeScene(engine); });
    engine.RegisterScene(ConstScene::main, "MainScene", [](engine::Scene&) {});
    engine.AddSceneLoadedListener([this](engine::Scene& scene) { loads.push_back(scene.name()); });
  }

  // loads is cleared last, so Home's own load is not mistaken for a result of the test. A second
  // call loads the scene afresh, and references taken from the earlier one must be looked up
  // again.
  void EnterHome() {
    engine.LoadScene(ConstScene::home);
    engine.RunSeconds(0.2);  // the home page shows 0.1 s after the start
    loads.clear();
  }

  engine::GameObject& Canvas() {
    engine::GameObject* canvas = engine.Find("CanvasHome");
    // These lookups throw instead of using ASSERT because they return a reference, and gtest's
    // fatal assertions work only in functions that return void. The thrown error fails the test.
    if (!canvas) throw std::runtime_error("no CanvasHome");
    return *canvas;
  }
  // The true argument takes in inactive children, which is what lets a test find a closed popup
  // and check that it is closed.
  template <class C>
  C& Part() {
    C* part = Canvas().GetComponentInChildren<C>(true);
    if (!part) throw std::runtime_error("no such part of the home canvas");
    return *part;
  }
  engine::GameObject& Named(std::string_view name) {
    engine::GameObject* object = engine.Find(name);
    if (!object) throw std::runtime_error("no object " + std::string(name));
    return *object;
  }

  // A press and release at the object's laid-out centre, fed to Input like a touch.
  void Tap(const engine::GameObject& object) {
    // A fatal assertion here leaves Tap but not the test that called it. The three frames give the
    // press and release time to reach the button and its handler.
    ASSERT_TRUE(engine::ui::TapUi(engine, object)) << object.name() << " is not laid out";
    engine.RunFrames(3, 60);
  }
};

TEST_F(HomeSceneTest, ShowsTheBalanceTheHeartsAndTheLevelToPlay) {
  UserData::CountCoin(250);
  UserData::CountHeart(3);
  UserData::LevelUnlocked(12);
  EnterHome();
  EXPECT_EQ(Part<boltbox::ViewCoin>().textCoin->text(), "250");
  EXPECT_EQ(Part<boltbox::HealthBar>().textHeart->text(), "3");
  EXPECT_EQ(Named("TextLevel").GetComponent<engine::ui::Text>()->text(), "Level 12");
  EXPECT_NE(Named("Logo").GetComponentInChildren<engine::ui::Text>(), nullptr) << "the logo's letters";
  EXPECT_FALSE(Part<boltbox::PopupOutLive>().gameObject().activeSelf());
}

TEST_F(HomeSceneTest, PlayNeedsAHeartOrInfiniteHeartsAndOtherwiseOpensTheOutOfLivesPopup) {
  struct Case {
    const char* name;
    int hearts;
    bool infinite;
    bool plays;
  };
  const Case cases[] = {
      {"hearts left", 3, false, true},
      {"the last heart", 1, false, true},
      {"no hearts", 0, false, false},
      {"no hearts, infinite hearts on", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData::CountHeart(c.hearts);
    UserData::Is_heart_infinite(c.infinite);
    EnterHome();
    Tap(Named(boltbox::kHomePlayButton));
    if (c.plays) {
      EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
      // The home scene has been left by now, so the canvas lookups below apply to the refused case
      // alone; the next round enters home again.
      continue;
    }
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(Part<boltbox::PopupOutLive>().gameObject().activeSelf());
    EXPECT_EQ(UserData::CountHeart(), 0) << "a refused play spends nothing";
  }
}

TEST_F(HomeSceneTest, AtHomeTheCountersOpenTheHomesShopTabOnTheirPages) {
  StartHelper();
  EnterHome();
  auto* home = boltbox::HomeScreen::instance;
  engine::GameObject* shop = engine.CreateObject("Shop");
  auto* pages = shop->AddComponent<ShopStub>();
  // The home screen's shop is replaced after the scene is built, so the counters' requests land in
  // the stub.
  home->popupShop = shop;

  Tap(Part<boltbox::ViewCoin>().gameObject());
  engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(home->menuHome->holderMain->anchoredPosition().x, 1080) << "the shop page is shown";
  // The coin tap moved the holder one screen width, 1080, to the shop page. Going back to the home
  // page first lets the second tap start from the same state as the first.
  home->ShowMenuHome();
  Tap(Part<boltbox::HealthBar>().gameObject());
  EXPECT_EQ(pages->opened, (std::vector<OpenTypeShop>{OpenTypeShop::coin, OpenTypeShop::bundles}));
}

TEST_F(HomeSceneTest, TheSignInButtonOpensTheCalendarWhoseNoticeShowsWhileTodaysRewardWaits) {
  StartHelper();
  EnterHome();
  engine::GameObject& notice = Named(boltbox::kHomeSignInNotice);
  EXPECT_TRUE(notice.activeSelf()) << "the first day's reward waits";
  Tap(Named(boltbox::kHomeSignInButton));
  auto& signIn = Part<boltbox::PopupSignIn>();
  engine.RunSeconds(1.5);
  ASSERT_TRUE(signIn.gameObject().activeSelf());

  Tap(boltbox::FindButton(signIn.gameObject().transform(), boltbox::popup_buttons::kClaim)->gameObject());
  // The 25 coins are in the balance as soon as the claim is handled, before the reward popup has
  // been collected.
  EXPECT_EQ(UserData::CountCoin(), 25);
  engine.RunSeconds(1.5);
  auto& reward = Part<boltbox::PopupReceiveReward>();
  ASSERT_TRUE(reward.gameObject().activeSelf());
  EXPECT_TRUE(notice.activeSelf()) << "refreshed when the calendar closes";
  Tap(boltbox::FindButton(reward.gameObject().transform(), boltbox::popup_buttons::kCollect)->gameObject());
  engine.RunSeconds(1.5);
  EXPECT_FALSE(reward.gameObject().activeSelf());
  Tap(boltbox::FindButton(signIn.gameObject().transform(), boltbox::popup_buttons::kClose)->gameObject());
  engine.RunSeconds(1.5);
  EXPECT_FALSE(signIn.gameObject().activeSelf());
  EXPECT_FALSE(notice.activeSelf());

  // A full day on the manual clock makes the next reward due. The notice is looked up again
  // because its earlier reference belongs to the previous scene, and the balance stays 25 since a
  // due reward is not paid by itself.
  clock->Advance(24h);
  EnterHome();
  EXPECT_TRUE(Named(boltbox::kHomeSignInNotice).activeSelf()) << "a new day, a new reward";
  EXPECT_EQ(UserData::CountCoin(), 25);
}

TEST_F(HomeSceneTest, TheSettingsButtonOpensTheManagersSettingsWithoutTheHomeRow) {
  boltbox::Helper* helper = StartHelper();
  const boltbox::ManagerPopups popups = boltbox::BuildManagerPopups(engine, helper->transform(), "https://boltbox.example", boltbox::ConfigShop{});
  helper->popupSetting = popups.setting;
  helper->allPopup = {popups.setting};
  // Music starts on so that one tap on its button must leave it off. The popup is the manager's,
  // built under the helper and not part of the home canvas.
  UserData::statusMusic(true);
  EnterHome();
  Tap(Named(boltbox::home_buttons::kSetting));
  ASSERT_TRUE(popups.setting->activeSelf());
  auto* settings = popups.setting->GetComponent<boltbox::PopupSetting>();
  EXPECT_FLOAT_EQ(settings->content->sizeDelta().y, boltbox::PopupSetting::kHomeHeight);
  EXPECT_FALSE(settings->belowHome->activeSelf());
  engine.RunSeconds(1);
  Tap(boltbox::FindButton(popups.setting->transform(), boltbox::popup_buttons::kMusic)->gameObject());
  EXPECT_FALSE(UserData::statusMusic());
}

}  // namespace
}  // namespace boltboxtest
