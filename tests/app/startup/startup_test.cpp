#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/splash_scene.h"
#include "app/startup/service_start.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/service_data.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/screen.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_stand_ins.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/event_controller.h"
#include "services/facebook_controller.h"
#include "services/game_service_controller.h"
#include "services/max_manager.h"
#include "services/velbor_bridge.h"
#include "support/temp_folder.h"
#include "ui/popups/popup_ratting.h"
#include "ui/popups/popup_setting.h"
#include "ui/splash/splash_controller.h"
#include "ui/splash/text_loading.h"

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the text is on disk before a GameRun
// reads the folder.
void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Expects one JSON object per line. A missing file gives an empty list, while a line that does not
// parse throws and fails the test.
std::vector<nlohmann::json> ReadEventLog(const fs::path& data) {
  std::vector<nlohmann::json> events;
  std::ifstream in(data / engine::kServiceEventLogFile);
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

int CountNamed(const std::vector<nlohmann::json>& events, const std::string& name) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e["name"] == name; }));
}

// One run of the game on a data folder, set up as the app does it: the stand-ins from the data
// folder, the profile in its file, the splash as scene 0 and two bare scenes behind it.
struct GameRun {
  // Declared before the engine, so it is destroyed after it: the scene listener below writes here
  // for as long as the engine lives.
  std::vector<int> loads;  // build indices, in loading order
  engine::Engine engine;

  // The scene builders and the listener capture this object's address, so a GameRun has to stay
  // where it was built. The screen size is set here, ahead of Start, because the splash fits its
  // title and loading bar to it while the scene loads.
  explicit GameRun(const fs::path& data, engine::PixelSize screen = {1080, 1920},
                   const fs::path& assets = BOLTBOX_ASSETS_DIR)
      : engine(engine::EngineOptions{.assetsFolder = assets}) {
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(engine::MakeLocalDateTime(2024, 5, 10, 12, 0, 0)));
    engine.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(data)));
    engine::ConfigureServiceStandIns(engine, data);
    engine::Screen::Of(engine).setSize(screen);
    engine.RegisterScene(0, "Splash", [this](engine::Scene&) { boltbox::BuildSplashScene(engine); });
    engine.RegisterScene(1, "Home", [this](engine::Scene&) { engine.CreateObject("HomeRoot"); });
    engine.RegisterScene(2, "MainScene", [this](engine::Scene&) { engine.CreateObject("GameplayRoot"); });
    engine.AddSceneLoadedListener([this](engine::Scene& scene) { loads.push_back(scene.buildIndex()); });
  }

  // Kept apart from the constructor so a test can change saved state in between, as the banner
  // test does with its removed-adverts flag.
  void Start() { engine.LoadScene(0); }

  template <class T>
  T& Find(std::string_view name) {
    // A missing object throws with its name, which ends the test with a readable message. The
    // object found must carry a T, since the result is dereferenced directly.
    engine::GameObject* object = engine.Find(name);
    if (!object) throw std::runtime_error("no object " + std::string(name));
    return *object->GetComponent<T>();
  }

  // Live components of one kind in the active scene and among the objects kept across scenes.
  template <class T>
  std::size_t Count() {
    // Both scenes are summed, so a second copy of a service shows up whether it was kept across
    // scenes or left in the active one. Inactive objects count too.
    std::size_t n = 0;
    for (engine::Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
      for (engine::GameObject* root : scene->GetRootGameObjects()) n += root->GetComponentsInChildren<T>(true).size();
    return n;
  }
};

// A fast, always-filling advert network keeps the start-up's advert events predictable.
struct StartUpFixture : ::testing::Test {
  engine::LogCapture logs;
  testsupport::TempFolder data;

  StartUpFixture() {
    WriteFile(data.Path() / "ad_network.json", R"({"loadLatencySeconds": 0.2, "fillRate": 1})");
  }
};

using StartUpRuns = StartUpFixture;

TEST_F(StartUpRuns, TheFirstRunOpensTheGameplaySceneAtTheEndOfLoadingAndLaterRunsOpenTheHome) {
  {
    // Each run lives in its own block, so the first engine is gone before the second opens the
    // same profile and event log.
    GameRun run(data.Path());
    run.Start();
    auto& bar = run.Find<engine::ui::Image>("BarFill");
    auto& screw = run.Find<engine::ui::RectTransform>("Screw");
    const float screwEnd = run.Find<engine::ui::RectTransform>("ScrewEnd").anchoredPosition().x;
    // The fill starts about 0.1 s into the scene, so at 1.85 s it has run 1.75 of its 3.5 s.
    run.engine.RunSeconds(1.85);
    // Half of the 3.5 s fill has run: linear, towards 95 %.
    EXPECT_NEAR(bar.fillAmount(), 0.95f * 0.5f, 0.02f);
    // The screw travels with the fill, so these bounds sit either side of 0.475, the fill expected
    // at this moment.
    EXPECT_GT(screw.anchoredPosition().x, 0.4f * screwEnd);
    EXPECT_LT(screw.anchoredPosition().x, 0.55f * screwEnd);
    // This reaches 3.55 s, just before loading ends: the splash is still the one scene loaded and
    // the first-play flag is untouched. The 0.15 s after it crosses the end.
    run.engine.RunSeconds(1.7);
    EXPECT_EQ(run.loads, (std::vector<int>{0}));
    EXPECT_TRUE(boltbox::UserData::theFirstPlay());
    run.engine.RunSeconds(0.15);
    EXPECT_EQ(run.loads, (std::vector<int>{0, 2}));
    EXPECT_FALSE(boltbox::UserData::theFirstPlay());
  }
  {
    GameRun second(data.Path());
    second.Start();
    second.engine.RunSeconds(3.7);
    EXPECT_EQ(second.loads, (std::vector<int>{0, 1}));
  }
  // Both runs logged to one file, so the app opening appears twice, but the first opening once,
  // from the run that found a fresh profile.
  const auto events = ReadEventLog(data.Path());
  EXPECT_EQ(CountNamed(events, "open_app"), 2);
  EXPECT_EQ(CountNamed(events, "campaign_first_open"), 1);
}

TEST_F(StartUpRuns, LoadingTheScenesAgainKeepsOneOfEachServiceAndEveryNewBusReachesTheManager) {
  GameRun run(data.Path());
  run.Start();
  run.engine.RunSeconds(3.7);
  boltbox::Helper* helper = boltbox::Helper::instance;
  ASSERT_NE(helper, nullptr);
  // An ASSERT inside this lambda leaves the lambda alone, so the test goes on to the next scene
  // after a failure here.
  const auto expectOneOfEach = [&](const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(run.Count<boltbox::Helper>(), 1u);
    EXPECT_EQ(run.Count<boltbox::EventController>(), 1u);
    EXPECT_EQ(run.Count<boltbox::FacebookController>(), 1u);
    EXPECT_EQ(run.Count<boltbox::GameServiceController>(), 1u);
    EXPECT_EQ(run.Count<boltbox::VelborBridge>(), 1u);
    EXPECT_EQ(run.Count<boltbox::MaxManager>(), 1u);
    // The count alone would also pass if the old manager had been replaced by a new one, so the
    // address is compared as well.
    EXPECT_EQ(boltbox::Helper::instance, helper);
    ASSERT_NE(boltbox::EventDispatcher::Current(), nullptr);
    // Zero would mean the manager did not subscribe to the new scene's bus, and two that it
    // subscribed twice and would answer one event twice.
    EXPECT_EQ(boltbox::EventDispatcher::Current()->ListenerCount(boltbox::EventID::ShowShop), 1u);
  };
  expectOneOfEach("after the first start-up");

  run.engine.LoadScene(0);
  run.engine.RunSeconds(3.7);
  expectOneOfEach("after the splash ran again");
  for (const int scene : {2, 1, 2, 1}) {
    run.engine.LoadScene(scene);
    run.engine.RunFrames(2);
    expectOneOfEach("after loading scene " + std::to_string(scene));
  }
  // The first splash led to 2 and the second, with the first play over, to 1. The last four
  // entries are the loop's own loads.
  EXPECT_EQ(run.loads, (std::vector<int>{0, 2, 0, 1, 2, 1, 2, 1}));
  // The advert manager started once: the SDK was set up once and the open count moved once.
  EXPECT_EQ(run.engine.prefs().GetInt(boltbox::MaxManager::kAmountOpen), 1);
  EXPECT_EQ(CountNamed(ReadEventLog(data.Path()), "open_app"), 1);
  // The manager's notice answers on the current scene's bus, blocks screw taps while it shows,
  // and goes away by itself.
  engine::GameObject* notice = helper->popupNoAdsReady.get();
  ASSERT_NE(notice, nullptr);
  boltbox::EventDispatcher::Instance()->PostEvent(boltbox::EventID::ShowNoAdsReady);
  EXPECT_TRUE(notice->activeInHierarchy());
  EXPECT_FALSE(helper->CheckClickScrew());
  run.engine.RunSeconds(3);
  EXPECT_FALSE(notice->activeInHierarchy());
  EXPECT_TRUE(helper->CheckClickScrew());
}

TEST_F(StartUpRuns, TheManagersSettingsAndRatingPopupsServeEveryScene) {
  GameRun run(data.Path());
  run.Start();
  run.engine.RunSeconds(3.7);
  boltbox::Helper* helper = boltbox::Helper::instance;
  ASSERT_NE(helper, nullptr);
  // These addresses are taken once, before further scenes load, so the checks below fail if a
  // scene change replaces a popup.
  engine::GameObject* setting = helper->popupSetting.get();
  engine::GameObject* ratting = helper->popupRatting.get();
  ASSERT_NE(setting, nullptr);
  ASSERT_NE(ratting, nullptr);
  EXPECT_NE(setting->GetComponent<boltbox::PopupSetting>(), nullptr);
  EXPECT_NE(ratting->GetComponent<boltbox::PopupRatting>(), nullptr);
  for (const int scene : {1, 2}) {
    SCOPED_TRACE(scene);
    run.engine.LoadScene(scene);
    run.engine.RunFrames(2);
    for (const auto& [event, popup] : {std::pair{boltbox::EventID::ShowSetting, setting}, std::pair{boltbox::EventID::ShowRatting, ratting}}) {
      boltbox::EventDispatcher::Instance()->PostEvent(event);
      EXPECT_TRUE(popup->activeInHierarchy());
      EXPECT_FALSE(helper->CheckClickScrew()) << "screw taps wait while it is open";
      // Closed before the next event, because a popup left open would keep screw taps blocked and
      // the next check would pass without its own popup doing anything.
      popup->SetActive(false);
    }
    EXPECT_EQ(helper->popupSetting.get(), setting) << "the same popups, kept across scenes";
  }
}

TEST_F(StartUpRuns, TheStartUpFetchesTheRemoteValuesAndLogsItsEventsWithTheirParameters) {
  // The values are strings, as a remote service delivers them. The checks below see them turned
  // into the number 45 and a false flag.
  WriteFile(data.Path() / "remote_config.json", R"({"values": {"inter_capping": "45", "check_internet": "0"}})");
  GameRun run(data.Path());
  run.Start();
  run.engine.RunSeconds(3.7);

  EXPECT_EQ(engine::RemoteConfigService::Of(run.engine).fetchCount(), 1);
  ASSERT_NE(boltbox::Helper::instance, nullptr);
  EXPECT_EQ(boltbox::Helper::instance->remoteConfig->inter_capping, 45);
  // Compares addresses: the manager points at the controller's own settings rather than holding a
  // copy, so a later change to them is seen by both.
  EXPECT_EQ(boltbox::Helper::instance->remoteConfig.get(),
            &boltbox::GameServiceController::Instance().gameConfig->remoteConfig);
  EXPECT_FALSE(boltbox::Helper::instance->checkInternet);  // copied from the remote value at the end of loading

  const auto events = ReadEventLog(data.Path());
  for (const char* name : {"open_app", "campaign_first_open", "remote_config_load_success", "ads_inter_load",
                           "ads_reward_load", "ad_impression", "fb_ads_revenue"})
    EXPECT_EQ(CountNamed(events, name), 1) << name;
  const auto impression = std::find_if(events.begin(), events.end(), [](const auto& e) { return e["name"] == "ad_impression"; });
  ASSERT_NE(impression, events.end());
  EXPECT_EQ((*impression)["service"], "analytics");
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"name": "ad_platform", "type": "string", "value": "velbor_max"},
    {"name": "ad_source", "type": "string", "value": "Local Simulated Network"},
    {"name": "ad_unit_name", "type": "string", "value": "<redacted>"},
    {"name": "ad_format", "type": "string", "value": "BANNER"},
    {"name": "value", "type": "double", "value": 0.0004},
    {"name": "currency", "type": "string", "value": "USD"}])");
  // This compares the whole list, so the order, types and number of parameters matter too. The ad
  // unit must already be masked.
  EXPECT_EQ((*impression)["parameters"], expected);

  // Searches the raw text of the log rather than one field, so an ad unit's identifier is caught
  // wherever it might have been written, in any event or parameter.
  const std::string file = ReadFile(data.Path() / engine::kServiceEventLogFile);
  const auto units = nlohmann::json::parse(*run.engine.ReadAsset("services/ad_units.json"));
  for (const auto& [entry, secret] : units.items())
    EXPECT_EQ(file.find(secret.get<std::string>()), std::string::npos) << entry;
}

TEST_F(StartUpRuns, WithoutNetworkTheNoInternetNoticeOpensOnceLoadingEndsAndClosesWhenTheNetworkReturns) {
  WriteFile(data.Path() / "services.json", R"({"reachable": false})");
  GameRun run(data.Path());
  run.Start();
  // Loading ends at about 3.6 s, so at 3.5 s the manager already exists but the watch on the
  // network has not begun.
  run.engine.RunSeconds(3.5);
  boltbox::Helper* helper = boltbox::Helper::instance;
  ASSERT_NE(helper, nullptr);
  engine::GameObject* notice = helper->popupNoInternet.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeInHierarchy());  // the watch starts with the end of loading
  run.engine.RunSeconds(1.3);
  EXPECT_TRUE(notice->activeInHierarchy());
  run.engine.FindSystem<engine::Reachability>()->SetReachable(true);
  // The notice closes without a tap, so the watch must go on checking while it is open. The wait
  // leaves it time to notice the change.
  run.engine.RunSeconds(1.5);
  EXPECT_FALSE(notice->activeInHierarchy());
}

TEST_F(StartUpRuns, ConfigurationThatCannotBeReadStopsTheStartAndSaysSo) {
  testsupport::TempFolder emptyAssets;
  GameRun run(data.Path(), {1080, 1920}, emptyAssets.Path());
  run.Start();
  run.engine.RunSeconds(4);
  EXPECT_EQ(run.loads, (std::vector<int>{0}));
  // No service was created. Statics outlive a test, so when tests share a process this also relies
  // on earlier runs having cleared theirs as their engines went away.
  EXPECT_EQ(boltbox::Helper::instance, nullptr);
  EXPECT_EQ(boltbox::VelborBridge::instance, nullptr);
  EXPECT_EQ(run.Count<boltbox::SplashController>(), 0u);
  EXPECT_NE(run.Find<engine::ui::Text>("StartError").text().find("config/"), std::string::npos);
  EXPECT_TRUE(logs.Contains("The game cannot start"));
}

struct ScreenCase {
  engine::PixelSize screen;
  float scale;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case.
// Without it the message would show the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.screen.width << "x" << c.screen.height << " scales by " << c.scale;
}

class StartUpScreens : public StartUpFixture, public ::testing::WithParamInterface<ScreenCase> {};

// No frame runs between Start and the checks, so the scale has to be right as soon as the scene
// has loaded, before anything is drawn.
TEST_P(StartUpScreens, ScreensNarrowerThanNineBySixteenShrinkTheTitleAndTheLoadingBar) {
  GameRun run(data.Path(), GetParam().screen);
  run.Start();
  for (const char* name : {"Title", "Loading"}) {
    const engine::Vec3 scale = run.engine.Find(name)->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, GetParam().scale) << name;
    EXPECT_FLOAT_EQ(scale.y, GetParam().scale) << name;
  }
}

// The scale is the screen's width-to-height ratio over 9:16, capped at 1. For 900x2000 that is
// 0.45 / 0.5625 = 0.8, while 1440x1920 would give 1.33 and stays at 1.
INSTANTIATE_TEST_SUITE_P(Shapes, StartUpScreens,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1.0f},  // 9:16
                                           ScreenCase{{900, 2000}, 0.8f},   // 9:20
                                           ScreenCase{{1440, 1920}, 1.0f}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           // GoogleTest accepts letters, digits and underscores in these names,
                           // which is why the sizes are joined with an x.
                           return std::to_string(info.param.screen.width) + "x" + std::to_string(info.param.screen.height);
                         });

class StartUpBanner : public StartUpFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(StartUpBanner, TheEndOfLoadingShowsTheBannerAndReservesItsAreaUnlessAdvertsWereRemoved) {
  const bool removed = GetParam();
  GameRun run(data.Path());
  // Set before Start, so the flag is in force by the time loading ends and the banner would be
  // shown.
  boltbox::ServiceData::noAds(removed);
  run.Start();
  run.engine.RunSeconds(3.7);
  ASSERT_EQ(run.loads, (std::vector<int>{0, 2}));
  const auto& sdk = engine::AdMediationSdk::Of(run.engine);
  EXPECT_EQ(sdk.bannerVisible(), !removed);
  EXPECT_EQ(boltbox::VelborBridge::instance->IsShowingBanner(), !removed);
  const engine::GameObject* area = boltbox::Helper::instance->bannerBelow.get();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->activeInHierarchy(), !removed);
  // Without a banner the area stays hidden, so its height is left unchecked.
  if (removed) return;
  // As tall as the banner: 50 dp at density 1 on a screen the canvas shows at scale 1.
  run.engine.RunFrames(1);
  EXPECT_FLOAT_EQ(area->GetComponent<engine::ui::RectTransform>()->sizeDelta().y,
                  sdk.GetAdaptiveBannerHeight() * sdk.GetScreenDensity());
}

INSTANTIATE_TEST_SUITE_P(RemovedAdverts, StartUpBanner, ::testing::Bool());

TEST(StartUpLoadingText, CyclesItsDotsEveryFifthOfASecondAndStartsOverWhenEnabledAgain) {
  engine::Engine engine;
  engine::GameObject* object = engine.CreateObject("LoadingText");
  auto* text = object->AddComponent<engine::ui::Text>();
  object->AddComponent<boltbox::TextLoading>();
  std::vector<std::string> seen;
  // With steps of 0.2 s this offset puts the samples at 0.1, 0.3, 0.5 s and so on, away from the
  // moments the text changes. Six samples go once round the four texts and two further.
  engine.RunSeconds(0.1);  // sampled halfway through each step
  for (int i = 0; i < 6; ++i) {
    seen.push_back(text->text());
    engine.RunSeconds(0.2);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading.", "Loading.."}));

  object->SetActive(false);
  engine.RunSeconds(1);
  // The loop ended at 1.3 s, inside the seventh step, which shows three dots. A second spent
  // disabled must leave that text alone.
  EXPECT_EQ(text->text(), "Loading...");
  object->SetActive(true);
  // Checked without running a frame: enabling the object resets the text at once. The next 0.3 s
  // then end halfway through the second step, with two dots.
  EXPECT_EQ(text->text(), "Loading.");
  engine.RunSeconds(0.3);
  EXPECT_EQ(text->text(), "Loading..");
}

}  // namespace
