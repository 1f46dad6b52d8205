/*
 * Puts the manager's scene-facing services through their cases: level choice, popups, the banner
 * area, connectivity and screen shape. The tests start from a manager that has run its first
 * frame, assign popups or limits straight to its fields, call a service and read the result from
 * active states, stored values or log lines. Remote settings take two steps: edit `remote`, then
 * call UseRemote, which hands the manager a fresh copy. Where a service waits, the test runs the
 * engine to just before and just after the moment, so the wait is bounded from both sides.
 */
#include "game/state/closable_popup.h"
#include "game/state/service_data.h"
#include "game/state/shop_page_opener.h"
#include "helper_fixture.h"
#include "platform/engine/log.h"
#include "platform/render/screen.h"
#include "platform/services/reachability.h"

using namespace boltbox;
using namespace boltboxtest;

namespace {

// Entry i is named "L" plus i, so a test can tell the position from the name: OrderOf(2) lists L1
// and L2. A count of 0 gives an empty list.
std::string OrderOf(int count) {
  std::string text = R"({"levelOrder": [)";
  for (int i = 1; i <= count; ++i)
    text += (i > 1 ? "," : "") + std::string(R"({"levelName": "L)") + std::to_string(i) + "\"}";
  return text + "]}";
}

// Sits on the shop popup and records the pages it is asked to open, so a test sees the calls as
// well as the popup's active state.
struct Shop : engine::Component, ShopPageOpener {
  std::vector<OpenTypeShop> opened;
  void SetPosOpen(OpenTypeShop openType) override { opened.push_back(openType); }
};

// Hides itself from OnHide and counts the calls. The inactive state alone would not tell a close
// through OnHide from a plain SetActive(false).
struct AnimatedNotice : engine::Component, ClosablePopup {
  int hides = 0;
  void OnHide() override {
    ++hides;
    gameObject().SetActive(false);
  }
};

// The base fixture is complete before these members are initialised, so StartHelper finds the
// engine, the clock and the recorder in place.
struct ServicesFixture : HelperFixture {
  Helper* helper = StartHelper();
  RemoteConfigData remote;

  // Parents the popup to the manager, so it stops being active in the hierarchy when the manager's
  // object is switched off. The returned reference tests false once the object is destroyed.
  engine::Ref<engine::GameObject> Popup(const char* name, bool active = false) {
    engine::GameObject* popup = engine.CreateObject(name, &helper->transform());
    popup->SetActive(active);
    return popup;
  }
  // Copies `remote`, so later edits to it stay unseen by the manager until the next call.
  void UseRemote() { helper->remoteConfig = std::make_shared<RemoteConfigData>(remote); }
};

}  // namespace

TEST_F(ServicesFixture, LevelOrderIsReadForOrderedLevelsOnly) {
  struct Case {
    int level;
    std::string swap;
    std::string name;
    bool logsError;
  };
  const Case cases[] = {
      {3, OrderOf(10), "L3", false},
      {11, OrderOf(10), "", false},  // list too short
      {13, "not json", "", false},   // past MAX_LEVEL: the list is not read
      {3, "not json", "", true},
      {3, R"({"levelOrder": {"levelName": "L1"}})", "", true},
      {2, R"({"levelOrder": [{"levelName": "A"}, {}]})", "Level_1", false},  // an entry keeps its initial name
      {0, OrderOf(10), "L1", false},  // a damaged level number reads as level 1
  };
  // 12 lets level 11 count as an ordered level that a ten-entry list cannot serve, while 13 falls
  // outside the ordered range.
  helper->MAX_LEVEL = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.swap);
    engine::LogCapture log;
    remote.Swap_lv = c.swap;
    UseRemote();
    UserData::LevelUnlocked(c.level);
    EXPECT_EQ(helper->GetLevelOrder(), c.name);
    EXPECT_EQ(log.Contains("Swap_lv is not a level order"), c.logsError);
  }
  // The level stays 4 while the list changes, so "L4" turning into "d" can only come from reading
  // the new text.
  remote.Swap_lv = OrderOf(10);
  UseRemote();
  UserData::LevelUnlocked(4);
  EXPECT_EQ(helper->GetLevelOrder(), "L4");
  remote.Swap_lv =
      R"({"levelOrder": [{"levelName": "a"}, {"levelName": "b"}, {"levelName": "c"}, {"levelName": "d"}]})";
  UseRemote();
  EXPECT_EQ(helper->GetLevelOrder(), "d") << "parsed again at every call";
}

// With MAX_LEVEL 200 the range is 15 to 189, both ends included: 175 values. If they are equally
// likely, 2000 draws miss a given end about once in 100,000 runs, which is what makes the exact
// checks on both ends workable.
TEST_F(ServicesFixture, RandomLevelsComeFromTheRangeAndAreStored) {
  engine::LogCapture log;
  helper->MAX_LEVEL = 200;
  int low = 1000, high = 0;
  for (int i = 0; i < 2000; ++i) {
    const int n = helper->SelectRandomLevel();
    EXPECT_EQ(UserData::LevelRandom(), n);
    low = std::min(low, n);
    high = std::max(high, n);
  }
  EXPECT_EQ(low, 15);
  EXPECT_EQ(high, 189);
  EXPECT_TRUE(log.Contains("---> Level random = "));
}

TEST_F(ServicesFixture, RemoveAdsOfferFollowsEveryFrequencyInterstitials) {
  struct Case {
    const char* name;
    bool flag;
    int shown;
    int frequency;
    // 0 is a marker here: the loop replaces it with the level at which a new-feature popup is due.
    int level;
    bool offered;
  };
  const Case cases[] = {
      {"no interstitial just closed", false, 20, 10, 5, false},
      {"20 shown, every 10", true, 20, 10, 5, true},
      {"21 shown, every 10", true, 21, 10, 5, false},
      {"a new-feature popup is due at this level", true, 20, 10, 0, false},
      {"frequency 0, none shown yet", true, 0, 0, 5, true},
      {"frequency 0, some shown", true, 3, 0, 5, false},
  };
  // front() on an empty list is undefined, so the test stops here if the configuration has no
  // features.
  ASSERT_FALSE(helper->configNewFeature.newFeatures.empty());
  const int featureLevel = helper->configNewFeature.newFeatures.front().levelUnlock + 1;
  helper->popupRemoveAds = Popup("remove ads");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    helper->popupRemoveAds->SetActive(false);
    // The flag is spent by the call whether or not the offer is made, so one closed interstitial
    // leads to at most one offer. With 20 shown and a frequency of 10 the remainder is 0 and the
    // offer is made; with 21 it is 1 and it is not.
    helper->checkShowRemoveAds = c.flag;
    ServiceData::interCount(c.shown);
    remote.RemoveAd_Frequency = c.frequency;
    UseRemote();
    UserData::LevelUnlocked(c.level == 0 ? featureLevel : c.level);
    EXPECT_EQ(helper->ShowRemoveAdsAfterInter(), c.offered);
    EXPECT_FALSE(helper->checkShowRemoveAds);
    // Checks at 0.2 s and 0.3 s enclose the 0.25 s delay. The return value already announces the
    // offer while the popup is still hidden.
    engine.RunSeconds(0.2, 20);
    EXPECT_FALSE(helper->popupRemoveAds->activeSelf());
    engine.RunSeconds(0.1, 20);
    EXPECT_EQ(helper->popupRemoveAds->activeSelf(), c.offered) << "0.25 s later";
  }
}

TEST_F(ServicesFixture, NoInternetNoticeFollowsReachabilityAfterTheWait) {
  auto& reachability = engine.AddSystem<engine::Reachability>();
  helper->popupNoInternet = Popup("no internet");
  auto* notice = helper->popupNoInternet->AddComponent<AnimatedNotice>();
  remote.checkInternet = false;
  UseRemote();
  helper->SetStatusCheckInternet();
  reachability.SetReachable(false);
  engine.RunSeconds(3);
  EXPECT_FALSE(helper->popupNoInternet->activeSelf()) << "the watch is off";

  remote.checkInternet = true;
  UseRemote();
  helper->SetStatusCheckInternet();
  // Restarts the wait after the three seconds spent with the watch off. The checks at 0.9 s and
  // 1.1 s then place its length at about one second.
  helper->timer = 0;
  engine.RunSeconds(0.9);
  EXPECT_FALSE(helper->popupNoInternet->activeSelf());
  engine.RunSeconds(0.2);
  EXPECT_TRUE(helper->popupNoInternet->activeSelf()) << "offline: shown once the wait has passed";
  // False while the notice is on screen, so this field does not tell whether the notice is open.
  EXPECT_FALSE(helper->showPopupNoInternet);

  reachability.SetReachable(true);
  engine.RunSeconds(0.9);
  EXPECT_TRUE(helper->popupNoInternet->activeSelf()) << "the wait starts again at each change";
  engine.RunSeconds(0.2);
  EXPECT_FALSE(helper->popupNoInternet->activeSelf());
  EXPECT_EQ(notice->hides, 1) << "closed with its animation";

  // Five seconds without a change leave the wait long expired, so a single frame is enough to
  // bring the notice up.
  engine.RunSeconds(5);
  reachability.SetReachable(false);
  engine.RunFrames(1);
  EXPECT_TRUE(helper->popupNoInternet->activeSelf()) << "past the wait, every frame reads the state";
}

TEST_F(ServicesFixture, BannerAreaHidesForNoAdsButNeverShowsForIt) {
  struct Case {
    bool noAds;
    bool status;
    bool visible;
  };
  helper->bannerBelow = Popup("banner", false);
  for (const Case c :
       {Case{false, true, true}, Case{true, true, false}, Case{true, false, false}, Case{false, false, false}}) {
    // Starting hidden means a visible result proves that the call itself showed the area. That
    // happens in one of the four combinations: adverts on and status true.
    helper->bannerBelow->SetActive(false);
    ServiceData::noAds(c.noAds);
    helper->SetStatusBannerBelow(c.status);
    EXPECT_EQ(helper->bannerBelow->activeSelf(), c.visible) << c.noAds << c.status;
  }
  // The same arguments left a hidden area hidden in the loop; here they leave a shown one shown.
  // With no-ads bought, a true status therefore changes nothing in either direction.
  helper->bannerBelow->SetActive(true);
  ServiceData::noAds(true);
  helper->SetStatusBannerBelow(true);
  EXPECT_TRUE(helper->bannerBelow->activeSelf()) << "a shown banner area is left as it is";
}

TEST_F(ServicesFixture, SharedPopupsAnswerTheBusOfEachHomeAndGameplayScene) {
  engine.RegisterScene(1, "Home", {});
  engine.RegisterScene(2, "MainScene", {});
  helper->popupRatting = Popup("rating");
  helper->popupSetting = Popup("setting");
  helper->popupRemoveAds = Popup("remove ads");
  helper->popupNoAdsReady = Popup("no ads ready");
  helper->popupShop = Popup("shop");
  helper->bannerBelow = Popup("banner", true);
  auto* shop = helper->popupShop->AddComponent<Shop>();

  for (int scene : {1, 2}) {
    SCOPED_TRACE(scene);
    helper->LoadScence(scene);
    // A second registration must not add a second handler, or one post would run the shop code
    // twice; the count of 1 checks this.
    helper->RegisterListener();  // the scene controller's call finds the handlers in place
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::ShowShop), 1u);
    const std::pair<EventID, engine::Ref<engine::GameObject>> routes[] = {
        {EventID::ShowRatting, helper->popupRatting},
        {EventID::ShowSetting, helper->popupSetting},
        {EventID::ShowRemoveAds, helper->popupRemoveAds},
        {EventID::ShowNoAdsReady, helper->popupNoAdsReady}};
    for (const auto& [event, popup] : routes) {
      popup->SetActive(false);
      EventDispatcher::Instance()->PostEvent(event);
      EXPECT_TRUE(popup->activeSelf()) << static_cast<int>(event);
    }
    EventDispatcher::Instance()->PostEvent(EventID::ShowShop, StatusShowShop{true, OpenTypeShop::bundles});
    EXPECT_TRUE(helper->popupShop->activeSelf());
    EventDispatcher::Instance()->PostEvent(EventID::ShowShop, StatusShowShop{false, OpenTypeShop::coin});
    EXPECT_FALSE(helper->popupShop->activeSelf());
    helper->bannerBelow->SetActive(true);
    EventDispatcher::Instance()->PostEvent(EventID::RemoveAdsComplete);
    EXPECT_FALSE(helper->bannerBelow->activeSelf());
  }
  // Two scenes with one showing post each give two entries. The hiding posts carry `coin`, which
  // would appear here if hiding set the page too.
  EXPECT_EQ(shop->opened, (std::vector<OpenTypeShop>{OpenTypeShop::bundles, OpenTypeShop::bundles}))
      << "the page is set only when showing";

  engine::LogCapture log;
  // A bare bool is the wrong payload type: the handler logs it, and the post returns normally.
  EventDispatcher::Instance()->PostEvent(EventID::ShowShop, true);
  EXPECT_TRUE(log.Contains("ShowShop was posted without a StatusShowShop"));
}

TEST_F(ServicesFixture, ScrewTapsAreBlockedWhileAManagerPopupIsOpen) {
  EXPECT_TRUE(helper->CheckClickScrew()) << "no popups";
  auto settings = Popup("setting");
  auto shop = Popup("shop");
  auto closed = Popup("closed");
  helper->allPopup = {settings, shop, closed};
  EXPECT_TRUE(helper->CheckClickScrew());
  shop->SetActive(true);
  EXPECT_FALSE(helper->CheckClickScrew());
  // The list still holds the reference after the object is gone, and a frame is run so that the
  // destruction has taken effect before the check.
  engine.Destroy(shop.get());
  engine.Step(0.01);
  EXPECT_TRUE(helper->CheckClickScrew()) << "a destroyed popup blocks nothing";
  // The popup's own flag is then set to true, yet its parent is off, so the check must look at the
  // state in the hierarchy.
  helper->gameObject().SetActive(false);
  settings->SetActive(true);
  EXPECT_TRUE(helper->CheckClickScrew()) << "a popup under an inactive parent is not open";
}

TEST_F(ServicesFixture, ScreenShapeTestsFollowTheAspectRatioAndSafeArea) {
  auto& screen = engine::Screen::Of(engine);
  EXPECT_EQ(screen.targetFrameRate(), 60);
  // The two answers have different limits. Narrow means below 0.56, while the ratio is
  // width/height divided by 0.5625 and capped at 1: 1080x2400 gives 0.45 / 0.5625 = 0.8, and
  // 1200x1600 would give 1.33 but reads 1. So 560x1000 is scaled slightly without being narrow.
  struct Case {
    int width, height;
    bool narrow;
    float ratio;
  };
  // 560/1000 in single precision lies just above 0.56, so exactly 0.56 does not count as narrow.
  for (const Case c :
       {Case{1080, 1920, false, 1.0f}, Case{560, 1000, false, 0.56f / 0.5625f}, Case{559, 1000, true, 0.559f / 0.5625f},
        Case{1080, 2400, true, 0.8f}, Case{1200, 1600, false, 1.0f}}) {
    screen.setSize({c.width, c.height});
    EXPECT_EQ(helper->ScaleUI(), c.narrow) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(helper->WidthScaleRatio(), c.ratio) << c.width << "x" << c.height;
  }
  EXPECT_FALSE(helper->ChangePosUI());
  // The screen is still 1200x1600 from the last case, so this area starts 80 pixels in and is 80
  // pixels shorter than the screen.
  screen.setSafeArea(engine::ScreenRect{0, 80, 1200, 1520});
  EXPECT_TRUE(helper->ChangePosUI()) << "a notch shortens the safe area";
}
