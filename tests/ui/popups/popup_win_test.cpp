/*
 * Opens the win popup in a running engine with the advert services started and checks what the
 * player gets and where the game goes next. Each test sets UserData, builds the popup hidden and
 * activates it; delays then drive the needle, the rating request, the feature bar and the streak
 * view. A claim pays at once or after a rewarded advert, stops the needle, plays its effect and
 * leaves by an interstitial, straight to the next level, or home for a streak reward. Time moves
 * only when a test runs the engine, so checks sit just before and just after each delay. UserData
 * and the services are shared by the cases of a test, which therefore reset what they depend on.
 */
#include "ui/popups/popup_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/helper_fixture.h"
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
#include "ui/popups/advert_services.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/score_bar.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::PopupWin;
using boltbox::UserData;

constexpr int kHomeIndex = 1;
constexpr int kGameplayIndex = 2;
// Running frames at 1 / kFixedStep, 50 a second, gives one physics step to a frame, so needle
// moves can be counted exactly.
constexpr double kFixedStep = 0.02;
constexpr double kRewardedLength = 15.1;  // until a rewarded advert's reward is earned
// Once this has passed, the tests close the interstitial and expect the game to go on.
constexpr double kInterstitialLength = 5.1;

// Only the size and the identity of the texture matter: tests compare both to tell which picture
// was loaded.
engine::Sprite SpriteOf(int width, int height) {
  return engine::Sprite{.texture = engine::Texture::Create(engine::RgbaImage(width, height))};
}

// The recording vectors come before the engine because members are destroyed in reverse order: the
// recorder and the scene listener refer to them for as long as the engine lives. The SDK reference
// is taken from the engine and so has to follow it.
struct PopupWinTest : ::testing::Test {
  std::vector<EventID> events;
  std::vector<std::any> payloads;
  std::vector<std::string> loads;  // scene names, in load order
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  boltbox::VelborBridge* bridge = nullptr;
  boltbox::Helper* helper = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* needle = nullptr;
  // The sizes differ, so an icon that kept the wrong picture or its old size is noticed.
  std::map<std::string, engine::Sprite> pictures{{"Feature/ice", SpriteOf(64, 48)}, {"Feature/rope", SpriteOf(30, 20)}};

  PopupWinTest() {
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(kNow));
    engine.RegisterScene(kHomeIndex, "Home", [](engine::Scene&) {});
    engine.RegisterScene(kGameplayIndex, "MainScene", [](engine::Scene&) {});
    bridge = StartAdvertServices(engine, sdk);
    helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    helper->configStreak.levelStart = 15;
    // Tiers at 3 and 6 leave 5 as a streak that lies between rewards.
    for (int streak : {3, 6}) {
      boltbox::DataRewardStreak tier;
      tier.levelStreak = streak;
      helper->configStreak.rewardStreaks.push_back(tier);
    }
    // Unlocks at 10 and 25 make two stretches of different length, 10 levels and then 15, with
    // nothing after 25.
    helper->configNewFeature = boltbox::ConfigNewFeature{.newFeatures = {
                                                             {boltbox::TypeNewFeature::ice, 10, "Feature/ice"},
                                                             {boltbox::TypeNewFeature::rope, 25, "Feature/rope"},
                                                         }};
    // Loaded before the listener is added, so that loads records only what the popup starts. The
    // canvas comes later because a scene load removes it, while the Helper made above stays
    // usable.
    engine.LoadScene(kGameplayIndex);
    engine.AddSceneLoadedListener([this](engine::Scene& scene) { loads.push_back(scene.name()); });
    engine.CreateObject("recorder")
        ->AddComponent<EventRecorder>(events, payloads)
        ->Listen({EventID::ShowRatting, EventID::UpDateCoin});
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine.RunSeconds(6);  // services started, adverts loaded, the interstitial capping from the start passed
  }

  engine::GameObject* Node(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* node = engine.CreateObject(name, &parent->transform());
    node->AddComponent<engine::ui::RectTransform>();
    return node;
  }
  engine::ui::Text* TextIn(engine::GameObject* parent) {
    return Node("Text", parent)->AddComponent<engine::ui::Text>();
  }

  // Built hidden as the gameplay scene builds it, for the win that raised LevelUnlocked to `unlocked`.
  PopupWin* Build(int unlocked) {
    // The win has already raised this number, so the level just won is one less: 12 here means
    // level 11 was won.
    UserData::LevelUnlocked(unlocked);
    engine::GameObject* root = Node("PopupWin", canvas);
    // Inactive while the parts are attached, so the popup does not start before its fields are
    // filled.
    root->SetActive(false);
    engine::GameObject* panel = Node("Content", root);
    auto* animation = root->AddComponent<boltbox::AnimationPopup>();
    animation->animationType = boltbox::PopupAnimationType::scale;
    animation->content = panel->GetComponent<engine::ui::RectTransform>();
    auto* popup = root->AddComponent<PopupWin>();
    popup->btGetCoin = Node("GetCoin", panel)->AddComponent<engine::ui::Button>();
    popup->btRewardCoin = Node("RewardCoin", panel)->AddComponent<engine::ui::Button>();
    for (auto* fx : {&popup->fxCoin, &popup->fxCoinBonus}) {
      engine::GameObject* object = Node("Fx", panel);
      object->SetActive(false);
      *fx = object;
    }
    popup->textLevel = TextIn(panel);
    engine::GameObject* streakView = Node("WinStreak", panel);
    streakView->SetActive(false);
    // Starting at zero scale makes the view's growth to full size measurable.
    streakView->transform().setLocalScale({0, 0, 1});
    popup->viewWinStreak = streakView;
    engine::GameObject* featureView = Node("NewFeature", panel);
    // Different from the place the view takes when there is no streak view, so the move can be
    // seen.
    featureView->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({0, -120});
    popup->viewNewFeature = featureView;
    popup->imgNewFeature = Node("Icon", featureView)->AddComponent<engine::ui::Image>();
    // Stands in for loading from the assets; an unknown path gives no sprite.
    popup->loadSprite = [this](const std::string& path) -> std::optional<engine::Sprite> {
      auto it = pictures.find(path);
      if (it == pictures.end()) return std::nullopt;
      return it->second;
    };
    popup->textProcessFeature = TextIn(featureView);
    popup->barProcess = Node("Bar", featureView)->AddComponent<engine::ui::Image>();
    popup->textRewardCoinBonus = TextIn(panel);
    engine::GameObject* bar = Node("ScoreBar", panel);
    // The needle is a child of the bar and its x is read relative to the bar. A popup that mixed
    // in the bar's own offset of 30 would pick wrong segments near the edges.
    bar->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({30, -300});  // off-centre on purpose
    popup->scoreNodes = boltbox::BuildScoreBar(*bar);
    needle = Node("Needle", bar);
    popup->scoreTarget = needle;
    popup->nodeTargetSpeed = boltbox::kNeedleSpeed;
    return popup;
  }

  PopupWin* Open(int unlocked) {
    PopupWin* popup = Build(unlocked);
    popup->gameObject().SetActive(true);
    return popup;
  }

  float NeedleX() const { return needle->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x; }
  void PlaceNeedle(float x) { needle->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({x, 0}); }
  // Holds the needle where it is, so a claim reads a known segment.
  void HoldNeedle(PopupWin* popup, float x) {
    // Speed 0 makes each step move the needle by nothing, while startMoving stays true as in
    // normal play.
    popup->nodeTargetSpeed = 0;
    PlaceNeedle(x);
  }
  // Both buttons have to agree here and in ButtonsDisabled, so a popup with just one button
  // switched off fails either check.
  static bool ButtonsEnabled(const PopupWin* popup) {
    return popup->btGetCoin->interactable() && popup->btRewardCoin->interactable();
  }
  static bool ButtonsDisabled(const PopupWin* popup) {
    return !popup->btGetCoin->interactable() && !popup->btRewardCoin->interactable();
  }
  int Posts(EventID id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }
  // Plays the rewarded advert to its reward and closes it.
  void WatchRewarded() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(sdk.presentation());
    EXPECT_EQ(sdk.presentation()->format, engine::AdFormat::Rewarded);
    EXPECT_EQ(sdk.presentation()->placement, "xcoin");
    engine.RunSeconds(kRewardedLength);
    ASSERT_TRUE(sdk.Close());
    engine.RunFrames(2);
  }
};

TEST_F(PopupWinTest, TheSegmentUnderTheNeedleGivesTheMultiplierLeftEdgesInclusiveOutsideKeepsTheLastFound) {
  PopupWin* popup = Open(8);
  // One frame starts the popup but stays well inside the needle's one-second wait, so the
  // positions set below are not disturbed.
  engine.RunFrames(1);
  // Nothing found yet: the default.
  PlaceNeedle(-401);
  // -401 lies left of the bar and no segment has been found before, so the default of 3 is
  // returned.
  EXPECT_FLOAT_EQ(popup->GetResultNode(), 3.0f);
  struct Case {
    float x;
    float multiplier;
  };
  // Five segments of 160 run from -400 to 400 with the multipliers 1.25, 2, 2.5, 2 and 1.25. A
  // left edge belongs to its segment, so -240 gives 2 while -240.01 still gives 1.25. The order of
  // the rows matters: 400 and -500 lie outside and repeat the row before them, and moving those
  // rows would change what they expect.
  const Case cases[] = {
      {-400, 1.25f},  {-240.01f, 1.25f}, {-240, 2.0f}, {-80, 2.5f}, {0, 2.5f},
      {79.99f, 2.5f}, {80, 2.0f},        {240, 1.25f}, {399.9f, 1.25f},
      {400, 1.25f},  // past the last right edge: still the last one found
      {-80, 2.5f},   {-500, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    PlaceNeedle(c.x);
    EXPECT_FLOAT_EQ(popup->GetResultNode(), c.multiplier);
    EXPECT_FLOAT_EQ(popup->currentResultNode, c.multiplier);
  }
}

TEST_F(PopupWinTest, TheNeedleWaitsASecondThenEasesAlongOnEachPhysicsStepAndTurnsAtTheBarsEnds) {
  PopupWin* popup = Open(8);
  engine.RunSeconds(0.95);
  EXPECT_FALSE(popup->startMoving);
  EXPECT_FLOAT_EQ(NeedleX(), 0.0f);
  engine.RunSeconds(0.1);
  ASSERT_TRUE(popup->startMoving);

  // Each step covers a fifth of a step's full pace: dt * speed * dt * 5.
  const float perStep = static_cast<float>(kFixedStep * boltbox::kNeedleSpeed * kFixedStep * 5);
  // Starts from a known spot, as the needle has already moved a little since its wait ended.
  PlaceNeedle(0);
  engine.RunFrames(10, 1 / kFixedStep);
  EXPECT_NEAR(NeedleX(), 10 * perStep, 1e-3);
  EXPECT_EQ(popup->textRewardCoinBonus->text(), "25");  // 10 coins x 2.5 in the middle

  // 300 lies in the last segment: 10 x 1.25 = 12.5.
  PlaceNeedle(300);
  engine.RunFrames(1, 1 / kFixedStep);
  EXPECT_EQ(popup->textRewardCoinBonus->text(), "12");  // 12.5 truncated

  // At the right end the needle turns back, past the last segment still showing its amount; at
  // the left end it turns forwards again.
  PlaceNeedle(400 - perStep / 2);
  // Half a step short of the end, one step carries the needle half a step beyond it. The speed
  // changes sign, the position is not pulled back, and the amount still comes from the last
  // segment found.
  engine.RunFrames(1, 1 / kFixedStep);
  EXPECT_EQ(popup->nodeTargetSpeed, -boltbox::kNeedleSpeed);
  EXPECT_GE(NeedleX(), 400.0f);
  EXPECT_EQ(popup->textRewardCoinBonus->text(), "12");
  engine.RunFrames(3, 1 / kFixedStep);
  EXPECT_LT(NeedleX(), 400.0f);
  // The needle is running left by now, so one step from here passes the left end.
  PlaceNeedle(-400 + perStep / 2);
  engine.RunFrames(1, 1 / kFixedStep);
  EXPECT_EQ(popup->nodeTargetSpeed, boltbox::kNeedleSpeed);
}

TEST_F(PopupWinTest, ThePlainClaimPaysTheRewardStopsTheNeedleAndLeavesThroughTheWinInterstitial) {
  UserData::CountCoin(40);
  PopupWin* popup = Open(12);
  engine.RunSeconds(1.5);
  ASSERT_TRUE(popup->startMoving);
  popup->OnTapGetCoin();
  // The coins are in UserData as soon as the button is tapped, although UpDateCoin has not been
  // posted.
  EXPECT_EQ(UserData::CountCoin(), 50);
  EXPECT_FALSE(popup->startMoving);
  EXPECT_TRUE(ButtonsDisabled(popup));
  EXPECT_TRUE(popup->fxCoin->activeSelf());
  EXPECT_FALSE(popup->fxCoinBonus->activeSelf());
  EXPECT_EQ(Posts(EventID::UpDateCoin), 0);
  const float stoppedAt = NeedleX();
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(NeedleX(), stoppedAt);

  // With the second above this is 2.45 s after the tap, and the next 0.1 s passes 2.5 s: the
  // effect gets that long before the advert covers it.
  engine.RunSeconds(1.45);
  EXPECT_FALSE(sdk.presentation());
  engine.RunSeconds(0.1);
  ASSERT_TRUE(sdk.presentation());
  EXPECT_EQ(sdk.presentation()->format, engine::AdFormat::Interstitial);
  EXPECT_EQ(sdk.presentation()->placement, "win level");
  // The next level waits until the advert is closed.
  EXPECT_TRUE(loads.empty());
  engine.RunSeconds(kInterstitialLength);
  ASSERT_TRUE(sdk.Close());
  engine.RunFrames(2);
  EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
  // Leaving the popup must not pay a second time.
  EXPECT_EQ(UserData::CountCoin(), 50);
}

TEST_F(PopupWinTest, WithNoInterstitialDueTheNextLevelLoadsRightAfterTheEffects) {
  PopupWin* popup = Open(3);  // before interstitials start
  engine.RunSeconds(1.2);
  popup->OnTapGetCoin();
  // The same 2.5 s for the effect apply without an advert; only the wait for its closing falls
  // away.
  engine.RunSeconds(2.55);
  EXPECT_FALSE(sdk.presentation());
  EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
}

TEST_F(PopupWinTest, TheMultipliedClaimPaysTheRewardTimesTheSegmentUnderTheNeedleOnceTheAdvertRewards) {
  struct Case {
    float x;
    int coinsAdded;
  };
  // The plain reward is 10: the middle pays 10 x 2.5 = 25, -300 pays 10 x 1.25 = 12.5 cut to 12,
  // and 100 pays 10 x 2 = 20.
  const Case cases[] = {{0, 25}, {-300, 12}, {100, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    UserData::CountCoin(100);
    PopupWin* popup = Open(12);
    engine.RunSeconds(1.2);
    // Otherwise the needle would run on under the advert and the multiplier could not be foretold.
    HoldNeedle(popup, c.x);
    popup->OnTapRewardCoin();
    // A copy taken before the advert plays, so that the same reward can be reported a second time
    // below.
    const std::function<void()> reward = bridge->maxAds->callbackVideoEarn;
    WatchRewarded();
    EXPECT_EQ(UserData::CountCoin(), 100 + c.coinsAdded);
    // rewardCoin keeps the fraction, 12.5 for the second case; it is cut only when added to the
    // coins.
    EXPECT_FLOAT_EQ(popup->rewardCoin, 10 * popup->currentResultNode);
    EXPECT_TRUE(ButtonsDisabled(popup));
    EXPECT_TRUE(popup->fxCoinBonus->activeSelf());
    EXPECT_FALSE(popup->fxCoin->activeSelf());
    EXPECT_FALSE(popup->startMoving);
    EXPECT_EQ(Posts(EventID::UpDateCoin), 0);
    ASSERT_TRUE(reward);
    reward();  // reported again: paid once
    // The plain claim is spent as well once the multiplied one has paid.
    popup->OnTapGetCoin();
    EXPECT_EQ(UserData::CountCoin(), 100 + c.coinsAdded);
    // Destroyed before the effect's 2.5 s are over, so this case does not load a scene underneath
    // the next one.
    engine.Destroy(&popup->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(PopupWinTest, ARewardedAdvertClosedEarlyLeavesThePopupAsItWas) {
  UserData::CountCoin(100);
  PopupWin* popup = Open(12);
  engine.RunSeconds(1.2);
  popup->OnTapRewardCoin();
  ASSERT_TRUE(sdk.presentation());
  const float before = NeedleX();
  // Three seconds are far short of the 15 the reward takes, so closing now earns nothing.
  engine.RunSeconds(3);
  EXPECT_NE(NeedleX(), before);  // the needle runs on under the advert
  ASSERT_TRUE(sdk.Close());
  // Longer than the 2.5 s a claim takes to leave, so a departure started by mistake would appear
  // in loads.
  engine.RunSeconds(5);
  EXPECT_EQ(UserData::CountCoin(), 100);
  EXPECT_TRUE(ButtonsEnabled(popup));
  EXPECT_TRUE(popup->startMoving);
  EXPECT_FALSE(popup->fxCoinBonus->activeSelf());
  EXPECT_TRUE(loads.empty());
}

TEST_F(PopupWinTest, AsksForARatingOnlyAfterTheWinThatUnlocksLevelFive) {
  struct Case {
    int unlocked;
    int ratingPosts;
  };
  for (const Case c : {Case{5, 1}, Case{4, 0}, Case{6, 0}}) {
    SCOPED_TRACE(c.unlocked);
    // The recorder keeps adding to the same list, so each case counts from empty.
    events.clear();
    PopupWin* popup = Open(c.unlocked);
    engine.RunFrames(1);  // the popup starts
    // The request comes between 1.1 s and 1.2 s after the start; the cases for 4 and 6 pass
    // through the same window without one.
    engine.RunSeconds(1.1);
    EXPECT_EQ(Posts(EventID::ShowRatting), 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(Posts(EventID::ShowRatting), c.ratingPosts);
    EXPECT_EQ(popup->textLevel->text(), "Level " + std::to_string(c.unlocked - 1));
    engine.Destroy(&popup->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(PopupWinTest, ShowsProgressTowardsTheNextFeatureAndHidesItPastTheLastOne) {
  struct Case {
    int unlocked;
    const char* fraction;  // empty: view hidden
    const char* icon;
    float fill;
  };
  // The count uses the level won, measured from the previous feature. Unlocking 12 means level 11
  // was won: 11 - 10 = 1 of 25 - 10 = 15. Unlocking 11 still shows the first feature, full at
  // 10/10, and 27 lies past the last one, so the view is hidden.
  const Case cases[] = {
      {3, "2/10", "Feature/ice", 0.2f},   {11, "10/10", "Feature/ice", 1.0f},
      {12, "1/15", "Feature/rope", 1 / 15.0f}, {26, "15/15", "Feature/rope", 1.0f},
      {27, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    PopupWin* popup = Open(c.unlocked);
    engine.RunFrames(1);
    if (*c.fraction == 0) {
      EXPECT_FALSE(popup->viewNewFeature->activeSelf());
    } else {
      EXPECT_TRUE(popup->viewNewFeature->activeSelf());
      EXPECT_EQ(popup->textProcessFeature->text(), c.fraction);
      EXPECT_EQ(popup->imgNewFeature->sprite()->texture, pictures.at(c.icon).texture);
      const auto size = popup->imgNewFeature->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta();
      // The icon takes the width of its picture, 64 or 30, instead of keeping the size it was
      // built with.
      EXPECT_EQ(size.x, static_cast<float>(pictures.at(c.icon).texture->width()));
      EXPECT_FLOAT_EQ(popup->barProcess->fillAmount(), 0.0f);
      // The bar is still empty 0.7 s in and has its final fill by 1.05 s, so the filling happens
      // after the popup has appeared.
      engine.RunSeconds(0.7);
      EXPECT_FLOAT_EQ(popup->barProcess->fillAmount(), 0.0f);
      engine.RunSeconds(0.35);
      EXPECT_NEAR(popup->barProcess->fillAmount(), c.fill, 1e-5);
    }
    engine.Destroy(&popup->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(PopupWinTest, BeforeTheStreakCampaignStartsTheFeatureViewTakesTheStreakViewsPlace) {
  // 14 is below levelStart, which the fixture sets to 15.
  PopupWin* popup = Open(14);
  engine.RunSeconds(1);
  EXPECT_FALSE(popup->viewWinStreak->activeSelf());
  const auto at = popup->viewNewFeature->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
  EXPECT_FLOAT_EQ(at.x, 0.0f);
  // Moved up from the -120 it was built with.
  EXPECT_FLOAT_EQ(at.y, 55.0f);
}

TEST_F(PopupWinTest, AWinReachingAnUnclaimedStreakRewardGoesHomeForItWithoutAnAdvert) {
  struct Case {
    const char* name;
    int winStreak;
    bool tierClaimed;
    bool home;
  };
  // Only a streak that lands exactly on an unclaimed tier leads home. In the last case tier 3 has
  // been passed and this test never marks it claimed, yet a streak of 5 goes on to the next level.
  const Case cases[] = {
      {"unclaimed tier reached", 6, false, true},
      {"tier already claimed", 6, true, false},
      {"between tiers", 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loads.clear();
    UserData::WinStreak(c.winStreak);
    UserData::SetStatusGetWinStreak(6, c.tierClaimed);
    // The first case leaves this at winStreak, which would spoil the checks of the cases after it.
    helper->typeOpenHome = boltbox::TypeOpenHomeScreen::none;
    engine.RunSeconds(6);  // the interstitial capping since the last case's advert has passed
    PopupWin* popup = Open(20);
    engine.RunSeconds(0.85);
    EXPECT_TRUE(popup->viewWinStreak->activeSelf());
    // Decided by the time the streak view appears, before any button is tapped, and acted on only
    // when the popup leaves.
    EXPECT_EQ(popup->gotoHome, c.home);
    engine.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(popup->viewWinStreak->transform().localScale().x, 1.0f);
    popup->OnTapGetCoin();
    // Just past the 2.5 s of the effect, when the popup either loads Home directly or shows the
    // interstitial.
    engine.RunSeconds(2.6);
    if (c.home) {
      EXPECT_FALSE(sdk.presentation());
      EXPECT_EQ(loads, std::vector<std::string>{"Home"});
      EXPECT_EQ(helper->typeOpenHome, boltbox::TypeOpenHomeScreen::winStreak);
    } else {
      ASSERT_TRUE(sdk.presentation());
      EXPECT_EQ(sdk.presentation()->placement, "win level");
      EXPECT_EQ(helper->typeOpenHome, boltbox::TypeOpenHomeScreen::none);
      engine.RunSeconds(kInterstitialLength);
      ASSERT_TRUE(sdk.Close());
      engine.RunFrames(2);
      EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
    }
    canvas = engine.CreateObject("Canvas");  // the load took the old one
    canvas->AddComponent<engine::ui::Canvas>();
  }
}

TEST_F(PopupWinTest, TheFortiethWinEndsTheStreakCampaignAndLaterWinsShowNoStreakView) {
  UserData::WinStreak(40);
  PopupWin* first = Open(60);
  engine.RunSeconds(0.9);
  EXPECT_TRUE(first->viewWinStreak->activeSelf());
  // The fortieth win still shows its streak view although it marks the campaign as ended; the flag
  // takes effect from the next win on.
  EXPECT_TRUE(UserData::EndCampainWinStreak());
  engine.Destroy(&first->gameObject());
  engine.RunFrames(1);

  UserData::WinStreak(41);
  PopupWin* later = Open(61);
  engine.RunSeconds(0.9);
  EXPECT_FALSE(later->viewWinStreak->activeSelf());
}

}  // namespace
}  // namespace boltboxtest
