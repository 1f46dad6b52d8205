/*
 * Drives the game's advert flow against a simulated mediation SDK and checks callbacks, counters,
 * reported events and log lines. Requests go through the bridge to the SDK, where an advert stays
 * on screen until the test closes it or a configured answer does; the callbacks arrive in later
 * frames. Time is simulated, so countdowns, capping intervals and retry delays are passed by
 * running the engine. Most tests share a fixture that fixes the remote configuration before the
 * bridge is created. The retry and settings tests build their own engine, because they need the
 * very first loads or the startup log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/state/event_dispatcher.h"
#include "game/state/service_data.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_event_log.h"
#include "platform/store/preference_store.h"
#include "services/event_controller.h"
#include "services/game_service_controller.h"
#include "services/max_manager.h"
#include "services/velbor_bridge.h"

namespace {

using engine::AdFormat;
using Names = std::vector<std::string>;

struct AdvertFixture : ::testing::Test {
  // Declared before the engine, so it records from the engine's construction on and outlives it,
  // as do the counters that the callbacks change.
  engine::LogCapture logs;
  int closes = 0, rewards = 0, noAdsReady = 0;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  // These references are taken from the engine, so they must stay declared after it.
  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  engine::ServiceEventLog& events = engine::ServiceEventLog::Of(engine);
  boltbox::VelborBridge* bridge = nullptr;

  // With the manual viewer no advert closes by itself, so each test decides when it ends.
  AdvertFixture() { Start({.viewer = engine::AdViewer::Manual}); }

  void Start(engine::AdNetworkSettings network) {
    engine::RemoteConfigService::Of(engine).Configure({.dependency = engine::DependencyStatus::UnavailableOther});
    sdk.Configure(network);
    // The controller is reached through a global Instance, so its configuration is reset to
    // defaults in case an earlier test changed it. With remote config unavailable, those defaults
    // hold.
    boltbox::GameServiceController::Instance().gameConfig->remoteConfig = boltbox::RemoteConfigData{};
    auto* ec = engine.CreateObject("EventController")->AddComponent<boltbox::EventController>();
    // The listener counts the notices that no advert is ready; it is registered under the event
    // controller just created.
    boltbox::EventDispatcher::Instance()->RegisterListener(
        boltbox::EventID::ShowNoAdsReady, boltbox::EventCallback::Make(ec, "noAds", [this](const std::any&) { ++noAdsReady; }));
    bridge = boltbox::VelborBridge::Create();
    engine.RunFrames(3);  // start, SDK initialised, first loads answered
    // Startup events are dropped, so a test sees only the ones it causes.
    events.Clear();
  }

  std::function<void()> OnClose() { return [this] { ++closes; }; }
  std::function<void()> OnReward() { return [this] { ++rewards; }; }
  void Inter(const std::string& placement = "win level") { bridge->ShowInterstitial(placement, OnClose(), true); }
  // Plays an interstitial from its request to its close.
  void WatchInter() {
    Inter();
    // Just past the five-second countdown, before which Close is refused.
    engine.RunSeconds(5.1);
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // that test can follow from this one.
    ASSERT_TRUE(sdk.Close());
    // The close callback runs in the first frame and the next load is requested in the second.
    engine.RunFrames(2);
  }
  void WatchRewarded(const std::string& placement = "xcoin") {
    bridge->ShowRewarded(placement, OnReward(), nullptr);
    // Just past the fifteen-second countdown at which the reward is granted.
    engine.RunSeconds(15.1);
    ASSERT_TRUE(sdk.Close());
    engine.RunFrames(2);
  }
};

TEST_F(AdvertFixture, InterstitialsWaitForTheStartLevelAndCloseOnlyAfterTheAdvert) {
  boltbox::UserData::LevelUnlocked(6);
  // These six seconds fix the times logged below: the advert opens at 6 and, after 1 + 4.1 more
  // seconds, closes at about 11.
  engine.RunSeconds(6);
  Inter();
  // Below the start level the close callback still runs, at once and without an advert, so the
  // game is not left waiting.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(sdk.presentation());

  boltbox::UserData::LevelUnlocked(7);
  Inter();
  ASSERT_TRUE(sdk.presentation());
  EXPECT_EQ(sdk.presentation()->placement, "win level");
  EXPECT_EQ(closes, 1);
  engine.RunSeconds(1);
  EXPECT_FALSE(sdk.Close());  // the close button comes with the end of the countdown
  engine.RunSeconds(4.1);
  EXPECT_TRUE(sdk.Close());
  // Close has been accepted, but the callback is delivered in the next frame, so the count has not
  // moved yet.
  EXPECT_EQ(closes, 1);
  engine.RunFrames(1);
  EXPECT_EQ(closes, 1 + 1);
  EXPECT_EQ(boltbox::ServiceData::interCount(), 1);
  EXPECT_TRUE(logs.Contains("Time.time = 6"));
  EXPECT_TRUE(logs.Contains("[<color=orange>---> timeShowInter</color>] <color=yellow>6</color>"));
  EXPECT_TRUE(logs.Contains("[<color=orange>---> timeCloseInter</color>] <color=yellow>11</color>"));
  // The next interstitial loads one frame after the close sequence, not in the same frame.
  const auto interLoads = [&] {
    return std::count_if(sdk.loadRequests().begin(), sdk.loadRequests().end(),
                         [](const auto& r) { return r.format == AdFormat::Interstitial; });
  };
  // Taken after the frame that ran the close callback, so a load made in that same frame would be
  // counted here and fail the check below.
  const auto loadsAtClose = interLoads();
  engine.RunFrames(1);
  EXPECT_EQ(interLoads(), loadsAtClose + 1);
}

TEST_F(AdvertFixture, CappingAndTheRewardIntervalSuppressInterstitials) {
  boltbox::UserData::LevelUnlocked(10);
  engine.RunSeconds(6);
  WatchInter();
  ASSERT_EQ(closes, 1);
  engine.RunSeconds(4);
  Inter();
  EXPECT_EQ(closes, 2);  // within inter_capping of the last close: closes at once
  EXPECT_FALSE(sdk.presentation());
  engine.RunSeconds(2);
  WatchRewarded();
  // More than 20 seconds have passed since the interstitial closed, so only the rewarded close can
  // hold back the next one. Four seconds after it are too few; another 1.2 are enough.
  engine.RunSeconds(4);
  Inter();
  EXPECT_EQ(closes, 3);  // within rw_Inter_Interval of the rewarded close
  EXPECT_FALSE(sdk.presentation());
  engine.RunSeconds(1.2);
  Inter();
  EXPECT_TRUE(sdk.presentation());
}

TEST_F(AdvertFixture, RemovedAdvertsCloseInterstitialsAtOnceButRewardedStillShow) {
  boltbox::UserData::LevelUnlocked(20);
  // Level and waiting time both allow an interstitial here, so its absence below comes from the
  // removal alone.
  engine.RunSeconds(10);
  bridge->ShowBanner();
  EXPECT_TRUE(sdk.bannerVisible());
  bridge->OnRemoveAds();
  EXPECT_TRUE(boltbox::ServiceData::noAds());
  EXPECT_FALSE(sdk.bannerVisible());
  // Removal is lasting: it hides the current banner and also blocks later requests for one.
  bridge->ShowBanner();
  EXPECT_FALSE(sdk.bannerVisible());
  bridge->ShowInterstitial("win level", OnClose(), false);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(sdk.presentation());
  WatchRewarded();
  // Rewarded adverts are the player's own choice and stay available after the removal.
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertFixture, InterstitialMilestonesGoToTheirServices) {
  struct Case {
    int n;
    bool analytics, attribution;
  };
  boltbox::UserData::LevelUnlocked(10);
  for (const Case c : {Case{5, true, true}, Case{10, true, true}, Case{15, true, true}, Case{20, true, true},
                       Case{25, false, false}, Case{40, false, true}}) {
    SCOPED_TRACE(c.n);
    // The counter is set one short, so the advert watched below is number n.
    boltbox::ServiceData::interCount(c.n - 1);
    events.Clear();
    // Leaves the capping interval of the previous pass behind; without it the request would close
    // at once and show nothing.
    engine.RunSeconds(6);
    WatchInter();
    const std::string name = "watch_inter_" + std::to_string(c.n);
    const Names analytics = events.Names("analytics");
    Names attribution = events.Names("attribution");
    // Removed so that the remaining attribution events can be compared as an exact list.
    std::erase(attribution, "ad_revenue");  // the impression's revenue report
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), name), c.analytics ? 1 : 0);
    // af_inters is sent for each interstitial, the numbered event only at a milestone: number 40
    // still reaches attribution though no longer analytics, and 25 reaches neither.
    EXPECT_EQ(attribution, c.attribution ? (Names{"af_inters", name}) : (Names{"af_inters"}));
    EXPECT_EQ(boltbox::ServiceData::interCount(), c.n);
  }
}

TEST_F(AdvertFixture, RewardedMilestonesGoToTheirServices) {
  struct Case {
    int n;
    bool all, attributionOnly;
  };
  boltbox::UserData::LevelUnlocked(12);
  // Numbers 5 and 15 go to all three services, 30 to attribution alone, and 45 to none.
  for (const Case c : {Case{5, true, false}, Case{15, true, false}, Case{30, false, true}, Case{45, false, false}}) {
    SCOPED_TRACE(c.n);
    boltbox::ServiceData::videoCount(c.n - 1);
    events.Clear();
    WatchRewarded("lucky_spin");
    const std::string name = "watch_rw_" + std::to_string(c.n);
    const auto has = [&](const char* service) {
      const Names names = events.Names(service);
      // Exactly one, so a milestone reported twice fails as well.
      return std::count(names.begin(), names.end(), name) == 1;
    };
    EXPECT_EQ(has("analytics"), c.all);
    EXPECT_EQ(has("social"), c.all);
    EXPECT_EQ(has("attribution"), c.all || c.attributionOnly);
    // The log was cleared at the start of the pass, so the first match belongs to this advert.
    const auto af = std::find_if(events.events().begin(), events.events().end(),
                                 [](auto& e) { return e.service == "attribution" && e.name == "af_rewarded"; });
    ASSERT_NE(af, events.events().end());
    // The level is sent as text, not as a number, and the placement becomes the reward type.
    EXPECT_EQ(af->parameters, (std::vector<engine::ServiceParameter>{{"level", std::string("12")},
                                                                     {"reward_type", std::string("lucky_spin")}}));
  }
  EXPECT_TRUE(logs.Contains(
      "[<color=orange>Analytics</color>] <color=yellow>af_rewarded : {level : 12; reward_type : lucky_spin}</color>"));
}

TEST_F(AdvertFixture, RewardedGrantsOnlyWhenItsCountdownEnds) {
  bridge->ShowRewarded("one_more_life", OnReward(), nullptr);
  engine.RunSeconds(10);
  // Unlike an interstitial, a rewarded advert can be closed before its countdown ends, at the
  // price of the reward.
  EXPECT_TRUE(sdk.Close());  // closed before the reward: nothing
  // The wait runs past the fifteen-second mark, to show that the countdown does not go on granting
  // after the close.
  engine.RunSeconds(20);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(logs.Contains("Ads Reward Hidden"));
  WatchRewarded();
  EXPECT_EQ(rewards, 1);
  // The count includes the advert closed early, so it is one ahead of the rewards.
  EXPECT_EQ(boltbox::ServiceData::videoCount(), 2);
}

TEST_F(AdvertFixture, ARewardNotificationDeliveredTwiceGrantsOnce) {
  auto settings = sdk.settings();
  // The SDK will report the same reward twice; the repeat must not pay out again.
  settings.rewardNotifications = 2;
  sdk.Configure(settings);
  WatchRewarded();
  EXPECT_EQ(rewards, 1);
  const Names names = events.Names("analytics");
  // Both notifications still reach analytics, so this event counts notifications, not grants.
  EXPECT_EQ(std::count(names.begin(), names.end(), "ads_reward_complete"), 2);
}

TEST_F(AdvertFixture, RewardedWithNoAdvertReadyPostsShowNoAdsReadyAndDoesNotContinue) {
  auto settings = sdk.settings();
  // A fill rate of zero affects new loads only; the advert loaded during Start is still there and
  // has to be used up first.
  settings.fillRate = 0;
  sdk.Configure(settings);
  WatchRewarded();  // uses up the loaded advert; the next loads find nothing
  ASSERT_EQ(rewards, 1);
  engine.RunSeconds(1);
  ASSERT_FALSE(bridge->IsRewardReady());
  // Both callbacks count as rewards, so running either of them would raise the total above 1.
  bridge->ShowRewarded("earn_coins_shop", OnReward(), OnReward());
  engine.RunSeconds(30);
  EXPECT_EQ(noAdsReady, 1);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(logs.Contains("Can Show Reward: False"));
}

// A run can fix how rewarded adverts are answered, whatever the network's fill rate; the manager
// reports every step of each advert the game asks for.
TEST_F(AdvertFixture, TheRewardedAnswerSwitchDecidesAndEveryStepIsReported) {
  auto settings = sdk.settings();
  settings.fillRate = 0;
  sdk.Configure(settings);
  Names steps;
  // The callback holds a reference to steps, which is emptied before each case so that a report
  // from one case can't count for the next.
  bridge->maxAds->onReport = [&steps](const boltbox::AdvertReport& report) {
    EXPECT_EQ(report.format, AdFormat::Rewarded);
    EXPECT_EQ(report.placement, "one_more_life");
    steps.emplace_back(report.what);
  };
  struct Case {
    engine::RewardedAnswer answer;
    Names steps;
    int rewards, noAdsReady;
  };
  // Complete comes again after Unavailable, to show that an unavailable answer leaves nothing
  // behind that blocks the next advert.
  const Case cases[] = {
      {engine::RewardedAnswer::Complete, {"asked", "shown", "rewarded", "closed"}, 1, 0},
      {engine::RewardedAnswer::ClosedEarly, {"asked", "shown", "closed"}, 0, 0},
      {engine::RewardedAnswer::Unavailable, {"asked", "not_ready"}, 0, 1},
      {engine::RewardedAnswer::Complete, {"asked", "shown", "rewarded", "closed"}, 1, 0},
  };
  for (const Case& c : cases) {
    steps.clear();
    rewards = noAdsReady = 0;
    sdk.SetRewardedAnswer(c.answer);
    bridge->ShowRewarded("one_more_life", OnReward(), nullptr);
    // Longer than the fifteen-second countdown, so a completed advert has time to grant its reward
    // and close.
    engine.RunSeconds(20);  // no one closes the adverts: the answer does
    EXPECT_EQ(steps, c.steps) << static_cast<int>(c.answer);
    EXPECT_EQ(rewards, c.rewards) << static_cast<int>(c.answer);
    EXPECT_EQ(noAdsReady, c.noAdsReady) << static_cast<int>(c.answer);
    EXPECT_FALSE(sdk.presentation());
  }
}

TEST(AdvertRetry, DelaysDoubleFromTwoSecondsUpToSixtyFour) {
  // The delay is 2 to the power of the attempt, with the exponent held at 6: attempt 6 gives 64,
  // and attempts 7 and 40 stay there instead of growing or overflowing.
  EXPECT_EQ(std::vector<float>({boltbox::MaxManager::RetryDelay(1), boltbox::MaxManager::RetryDelay(2),
                                boltbox::MaxManager::RetryDelay(6), boltbox::MaxManager::RetryDelay(7),
                                boltbox::MaxManager::RetryDelay(40)}),
            (std::vector<float>{2, 4, 64, 64, 64}));
}


TEST(AdvertRetryOnTheNetwork, ConsecutiveLoadFailuresWaitTwoFourEightUpToSixtyFourAndStayThere) {
  engine::LogCapture logs;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::RemoteConfigService::Of(engine).Configure({.dependency = engine::DependencyStatus::UnavailableOther});
  auto& sdk = engine::AdMediationSdk::Of(engine);
  // Set before the bridge exists, so that even the first load fails and the series of delays
  // starts from it.
  sdk.Configure({.fillRate = 0, .loadErrorCode = 204});
  boltbox::VelborBridge::Create();
  // The seven delays add up to 190 seconds; one more leaves room for the eighth request.
  engine.RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1, 50);
  std::vector<double> times;
  for (const auto& r : sdk.loadRequests())
    if (r.format == AdFormat::Interstitial) times.push_back(r.time);
  // Seven gaps need eight requests; stopping here keeps the loop from reading past the end.
  ASSERT_GE(times.size(), 8u);
  const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.05) << i;
  EXPECT_TRUE(logs.Contains("eventname: ads_inter_fail\nplacement: \nerror_message: error_code_204"));
}

TEST(AdvertSettings, TheSdkKeyAndAdUnitsComeFromTheSettingsFileAndNeverReachTheLog) {
  engine::LogCapture logs;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::RemoteConfigService::Of(engine).Configure({.dependency = engine::DependencyStatus::UnavailableOther});
  auto* bridge = boltbox::VelborBridge::Create();
  engine.RunFrames(3);
  ASSERT_TRUE(engine::AdMediationSdk::Of(engine).initialized());
  const boltbox::MaxManager& manager = *bridge->maxAds;
  // Shows that an id was really read from the settings, so the search through the log looks for
  // actual text.
  ASSERT_EQ(manager.adInterUnitId.size(), 16u);
  for (const std::string& line : logs.Lines())
    for (const std::string* id : {&manager.bannerAdUnitId, &manager.adInterUnitId, &manager.adRewardUnitId})
      EXPECT_EQ(line.find(*id), std::string::npos) << line;
  // Starting the services once counts as one opening of the game.
  EXPECT_EQ(engine.prefs().GetInt("Amount_Open"), 1);

  // A key of the wrong length is reported by its length alone; the complaint must not quote the
  // key.
  engine::AdMediationSdk::Of(engine).SetSdkKey("short-and-secret");
  EXPECT_FALSE(logs.Contains("short-and-secret"));
  EXPECT_TRUE(logs.Contains("the SDK key is not 86 letters"));
}

}  // namespace
