/*
 * Follows the popup shown after a lost level through its four ways out: retry, give up, go home
 * and return to the lose popup. The constructor puts the player in the gameplay scene with
 * interstitials possible and the lost flag set; a test then sets the hearts and taps. Where an
 * interstitial is shown, WatchInterstitial plays and closes it, and the state is checked on both
 * sides of it, because hearts and scene may change only once it has closed. The parameter tables
 * vary infinite hearts, the heart count and the replay advert.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/helper_fixture.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/event_controller.h"
#include "services/game_service_controller.h"
#include "services/velbor_bridge.h"
#include "ui/popups/advert_services.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_confirm_heart.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::PopupConfirmHeart;
using boltbox::UserData;

constexpr int kHomeIndex = 1;
constexpr int kGameplayIndex = 2;
constexpr double kSettle = 1.0;  // a popup's opening or closing
constexpr double kInterstitial = 5.1;  // until an interstitial may be closed

struct PopupConfirmHeartTest : ::testing::Test {
  // These three vectors are declared before the engine and so destroyed after it, because the
  // recorder and the scene listener inside the engine write to them.
  std::vector<EventID> events;
  std::vector<std::any> payloads;
  std::vector<std::string> loads;  // scene names, in load order
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  boltbox::Helper* helper = nullptr;
  PopupConfirmHeart* popup = nullptr;
  engine::GameObject* popupLose = nullptr;

  PopupConfirmHeartTest() {
    // A hand-set clock starts the test at kNow, whatever the machine's date is.
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(kNow));
    engine.RegisterScene(kHomeIndex, "Home", [](engine::Scene&) {});
    engine.RegisterScene(kGameplayIndex, "MainScene", [](engine::Scene&) {});
    StartAdvertServices(engine, sdk);
    helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    // Loaded before the listener is added, so that loads holds only the scenes a test causes.
    engine.LoadScene(kGameplayIndex);
    engine.AddSceneLoadedListener([this](engine::Scene& scene) { loads.push_back(scene.name()); });
    engine.CreateObject("recorder")->AddComponent<EventRecorder>(events, payloads)->Listen({EventID::UpDateHeart});
    UserData::LevelUnlocked(20);  // past the level where interstitials start

    engine::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    // The lose popup stays hidden so that a test can see it reopen; the confirm popup is shown
    // below, as it is the one being tapped.
    popupLose = Popup("PopupLose", canvas);
    engine::GameObject* root = Popup("PopupConfirmHeart", canvas);
    popup = root->AddComponent<PopupConfirmHeart>();
    popup->popupLose = popupLose;
    root->SetActive(true);
    engine.RunSeconds(6);  // the interstitial capping from the start has passed
    UserData::quitLose(true);  // the level was lost; the game manager's start would have cleared it
  }

  engine::GameObject* Popup(const std::string& name, engine::GameObject* canvas) {
    engine::GameObject* root = engine.CreateObject(name, &canvas->transform());
    // Hidden while it is put together, so the animation has its type and content before the first
    // showing.
    root->SetActive(false);
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    engine::GameObject* panel = engine.CreateObject("Content", &root->transform());
    auto* animation = root->AddComponent<boltbox::AnimationPopup>();
    animation->animationType = boltbox::PopupAnimationType::scale;
    animation->content = panel->AddComponent<engine::ui::RectTransform>();
    return root;
  }

  void SetHearts(int hearts, bool infinite) {
    UserData::CountHeart(hearts);
    UserData::Is_heart_infinite(infinite);
  }
  void SetReplayInterstitial(bool on) {
    // Writes straight into the running service's config, so it relies on the services the
    // constructor has started.
    boltbox::GameServiceController::Instance().gameConfig->remoteConfig.inter_replay = on;
  }
  // Plays the interstitial on screen to its end and closes it.
  void WatchInterstitial(const std::string& placement) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its later checks.
    ASSERT_TRUE(sdk.presentation());
    EXPECT_EQ(sdk.presentation()->format, engine::AdFormat::Interstitial);
    EXPECT_EQ(sdk.presentation()->placement, placement);
    // The advert can be closed only after this time. The two frames after closing let the popup's
    // reaction run before the caller checks it.
    engine.RunSeconds(kInterstitial);
    ASSERT_TRUE(sdk.Close());
    engine.RunFrames(2);
  }
  int HeartPosts() const { return static_cast<int>(std::count(events.begin(), events.end(), EventID::UpDateHeart)); }
};

// One row for each mix of the two switches. Hearts start at 5, so 4 afterwards means that one was
// spent.
struct RetryCase {
  const char* name;
  bool interReplay;
  bool infinite;
  int heartsAfter;
};

struct PopupConfirmHeartRetryTest : PopupConfirmHeartTest, ::testing::WithParamInterface<RetryCase> {};

TEST_P(PopupConfirmHeartRetryTest, SpendsAHeartUnlessInfiniteAndReplaysAfterTheReplayInterstitialWhenItIsOn) {
  const RetryCase& c = GetParam();
  SetHearts(5, c.infinite);
  SetReplayInterstitial(c.interReplay);
  popup->Retry();
  if (c.interReplay) {
    // While the advert is up nothing is settled: all 5 hearts are still there and no scene has
    // loaded.
    engine.RunFrames(2);
    EXPECT_EQ(UserData::CountHeart(), 5);
    EXPECT_TRUE(loads.empty());
    WatchInterstitial("replay");
  } else {
    // With the switch off the heart is spent inside the call, so the count below is right without
    // running a frame.
    EXPECT_FALSE(sdk.presentation());
  }
  EXPECT_EQ(UserData::CountHeart(), c.heartsAfter);
  EXPECT_EQ(helper->timeHeart > 0, !c.infinite);  // a heart short: its countdown has started
  // Retry spends its heart without posting UpDateHeart, unlike the two ways of giving up, and it
  // leaves quitLose set.
  EXPECT_EQ(HeartPosts(), 0);
  EXPECT_TRUE(UserData::quitLose());
  engine.RunFrames(1);
  EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupConfirmHeartRetryTest,
                         ::testing::Values(RetryCase{"InterstitialHeartSpent", true, false, 4},
                                           RetryCase{"InterstitialInfiniteHearts", true, true, 5},
                                           RetryCase{"NoInterstitialHeartSpent", false, false, 4},
                                           RetryCase{"NoInterstitialInfiniteHearts", false, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hearts start at 3. heartPosts counts UpDateHeart events and follows the spending: 1 when a heart
// goes, 0 when hearts are infinite.
struct GiveUpCase {
  const char* name;
  bool infinite;
  int heartsAfter;
  int heartPosts;
};

struct PopupConfirmHeartGiveUpTest : PopupConfirmHeartTest, ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(PopupConfirmHeartGiveUpTest, AfterTheLoseInterstitialClosesSpendsAHeartUnlessInfiniteAndRestartsTheLevel) {
  const GiveUpCase& c = GetParam();
  SetHearts(3, c.infinite);
  popup->OnTapGiveUp();
  engine.RunFrames(2);
  // Until the advert closes, the heart, the lost flag and the popup must all stay as they were.
  EXPECT_EQ(UserData::CountHeart(), 3);
  EXPECT_TRUE(UserData::quitLose());
  EXPECT_TRUE(popup->gameObject().activeSelf());
  WatchInterstitial("lose level");
  EXPECT_EQ(UserData::CountHeart(), c.heartsAfter);
  EXPECT_EQ(HeartPosts(), c.heartPosts);
  // Giving up clears the lost flag, whereas retry and going home keep it.
  EXPECT_FALSE(UserData::quitLose());
  // Checked 0.1 s short of the delay and again 0.15 s later, which is past it, so the restart can
  // come neither early nor much too late.
  engine.RunSeconds(PopupConfirmHeart::kRestartDelay - 0.1);
  EXPECT_TRUE(loads.empty());
  EXPECT_FALSE(popup->gameObject().activeSelf());  // closed while the restart waits
  engine.RunSeconds(0.15);
  EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupConfirmHeartGiveUpTest,
                         ::testing::Values(GiveUpCase{"HeartSpent", false, 2, 1},
                                           GiveUpCase{"InfiniteHearts", true, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupConfirmHeartTest, GivingUpWithNoInterstitialDueGoesOnAtOnce) {
  UserData::LevelUnlocked(2);  // too early in the game for interstitials
  SetHearts(3, false);
  popup->OnTapGiveUp();
  EXPECT_FALSE(sdk.presentation());
  // With no advert to wait for, the heart is spent and the event posted before the call returns;
  // only the restart delay is left.
  EXPECT_EQ(UserData::CountHeart(), 2);
  EXPECT_EQ(HeartPosts(), 1);
  engine.RunSeconds(PopupConfirmHeart::kRestartDelay + 0.05);
  EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});
}

// Infinite hearts don't spare one here: 3 becomes 2, where the other two tables keep the count. At
// 0 the count stays 0 and doesn't go negative.
struct GiveUpHomeCase {
  const char* name;
  int hearts;
  bool infinite;
  int heartsAfter;
};

struct PopupConfirmHeartGiveUpHomeTest : PopupConfirmHeartTest, ::testing::WithParamInterface<GiveUpHomeCase> {};

TEST_P(PopupConfirmHeartGiveUpHomeTest, SpendsAHeartWhenThereIsOneEvenWithInfiniteHeartsAndGoesHomeWithoutAnAdvert) {
  const GiveUpHomeCase& c = GetParam();
  SetHearts(c.hearts, c.infinite);
  popup->OnTapGiveUpHome();
  EXPECT_FALSE(sdk.presentation());
  EXPECT_EQ(UserData::CountHeart(), c.heartsAfter);
  // The event goes with a change of the count, so with no hearts left nothing is posted.
  EXPECT_EQ(HeartPosts(), c.hearts > 0 ? 1 : 0);
  EXPECT_TRUE(UserData::quitLose());
  // Going home doesn't wait for kRestartDelay: a single frame is enough for the load.
  engine.RunFrames(1);
  EXPECT_EQ(loads, std::vector<std::string>{"Home"});
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupConfirmHeartGiveUpHomeTest,
                         ::testing::Values(GiveUpHomeCase{"HeartSpent", 3, false, 2},
                                           GiveUpHomeCase{"InfiniteHeartsStillSpendOne", 3, true, 2},
                                           GiveUpHomeCase{"NoHeartLeft", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupConfirmHeartTest, BackToTheLosePopupReopensItAndTouchesNothingElse) {
  SetHearts(3, false);
  popup->OnPopupLose();
  // The wait covers the lose popup's opening, and it would also bring out an advert, a load or an
  // event that came late.
  engine.RunSeconds(kSettle);
  EXPECT_TRUE(popupLose->activeSelf());
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(UserData::CountHeart(), 3);
  EXPECT_TRUE(UserData::quitLose());
  EXPECT_FALSE(sdk.presentation());
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace boltboxtest
