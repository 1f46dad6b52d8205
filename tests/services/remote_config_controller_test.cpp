/*
 * Runs the remote configuration controller against a configurable service and checks what ends up
 * in the configuration record, the preferences, the log and the analytics events. A successful
 * fetch applies the delivered texts and stores them. An Error or Throttled failure falls back to
 * the stored texts, while a pending fetch, an Invalid failure or missing dependencies leave the
 * record alone. Requests complete while the engine runs frames, so a test configures the service,
 * creates the controller, runs the engine and only then looks at the record.
 */
#include "services/remote_config_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/state/service_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/service_event_log.h"
#include "platform/store/preference_store.h"

namespace {

using engine::DependencyStatus;
using engine::FetchFailureReason;
using engine::LastFetchStatus;

// The record as the game configuration ships it, with the flags off so that a refresh shows.
boltbox::RemoteConfigData AssetRecord() {
  boltbox::RemoteConfigData d;
  d.inter_capping = 30;
  d.rw_Inter_Interval = 25;
  d.inter_start_level = 8;
  d.RemoveAd_Frequency = 4;
  // Held in seconds, whereas the remote text is in milliseconds: "750" becomes 0.75.
  d.timeShowAdBreak = 1.5f;
  d.checkInternet = d.inter_replay = d.enable_fx_win = false;
  d.Swap_lv = "asset order";
  return d;
}

// Members are destroyed in reverse order, so the controller goes before the engine and the record
// it was given. Keep it declared last.
struct RemoteConfigFixture : ::testing::Test {
  engine::LogCapture logs;
  boltbox::RemoteConfigData record = AssetRecord();
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  std::unique_ptr<boltbox::RemoteConfigController> controller;

  void Run(engine::RemoteConfigServiceSettings settings) {
    // The settings go in before the controller exists so that its requests meet them. On a
    // repeated Run the new controller is built first, and the assignment then destroys the
    // previous one.
    engine::RemoteConfigService::Of(engine).Configure(std::move(settings));
    controller = std::make_unique<boltbox::RemoteConfigController>(record, nullptr);
    engine.RunFrames(10);
  }
  std::vector<engine::ServiceEvent> Analytics() const {
    std::vector<engine::ServiceEvent> out;
    // Of takes a non-const engine; the cast only serves to read the events from this const helper.
    for (const auto& e : engine::ServiceEventLog::Of(const_cast<engine::Engine&>(engine)).events())
      if (e.service == "analytics") out.push_back(e);
    return out;
  }
  static engine::RemoteConfigServiceSettings Failing(FetchFailureReason reason) {
    return {.fetchStatus = LastFetchStatus::Failure, .failureReason = reason};
  }
};

TEST_F(RemoteConfigFixture, FirstRunWithAFailedFetchKeepsIntsAndSwapLvAndTurnsTheFlagsOn) {
  Run(Failing(FetchFailureReason::Error));
  EXPECT_EQ(record.inter_capping, 30);
  EXPECT_EQ(record.rw_Inter_Interval, 25);
  EXPECT_EQ(record.inter_start_level, 8);
  EXPECT_EQ(record.RemoveAd_Frequency, 4);
  EXPECT_FLOAT_EQ(record.timeShowAdBreak, 1.5f);
  EXPECT_EQ(record.Swap_lv, "asset order");
  // With nothing stored, a flag falls back to "1" and turns on, while the numbers and Swap_lv
  // above keep what the record shipped with.
  EXPECT_TRUE(record.checkInternet);
  EXPECT_TRUE(record.inter_replay);
  EXPECT_TRUE(record.enable_fx_win);
  EXPECT_TRUE(logs.Contains("Fetch failed for unknown reason"));
  EXPECT_TRUE(logs.Contains("Faild."));
  EXPECT_FALSE(engine.prefs().HasKey("inter_capping"));  // only delivered texts are stored
  const auto events = Analytics();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "campaign_first_open");
  EXPECT_EQ(events[1].name, "remote_config_load_failed");
  EXPECT_EQ(events[1].parameters,
            (std::vector<engine::ServiceParameter>{{"load_config_failed_message", std::string("Error")}}));
}

TEST_F(RemoteConfigFixture, ThrottledRunAppliesTheTextsStoredByTheLastSuccessfulRun) {
  // Stored before Run, because the failed fetch makes the controller read these texts in place of
  // delivered ones. 2500 milliseconds become 2.5 seconds.
  engine.prefs().SetString("time_show_adbreak", "2500");
  engine.prefs().SetString("inter_capping", "12");
  engine.prefs().SetString("Swap_lv", "stored order");
  engine.prefs().SetString("check_internet", "0");
  Run(Failing(FetchFailureReason::Throttled));
  EXPECT_FLOAT_EQ(record.timeShowAdBreak, 2.5f);
  EXPECT_EQ(record.inter_capping, 12);
  EXPECT_EQ(record.Swap_lv, "stored order");
  EXPECT_FALSE(record.checkInternet);
  EXPECT_TRUE(record.inter_replay);  // never stored: falls back to "1"
  // Never stored either, but a number has no fallback text and keeps its shipped value.
  EXPECT_EQ(record.inter_start_level, 8);
  EXPECT_TRUE(logs.Contains("Fetch throttled until "));
  ASSERT_FALSE(Analytics().empty());
  EXPECT_EQ(Analytics().back().parameters,
            (std::vector<engine::ServiceParameter>{{"load_config_failed_message", std::string("Throttled")}}));
}

TEST_F(RemoteConfigFixture, SuccessAppliesConvertsAndStoresEveryKeyInOrderWithItsLogLines) {
  Run({.values = {{"inter_capping", "abc"},
                  {"inter_start_level", " 9 "},
                  {"RemoveAd_Frequency", "3"},
                  {"check_internet", "2"},
                  {"Inter_Replay", "1"},
                  {"enable_fx_win", "0"},
                  {"Rw_Inter_Interval", "99999999999"},
                  {"time_show_adbreak", "750"}}});
  EXPECT_EQ(record.inter_capping, 30);  // "abc" keeps the value
  // Spaces around a number are accepted: " 9 " gives 9.
  EXPECT_EQ(record.inter_start_level, 9);
  EXPECT_EQ(record.RemoveAd_Frequency, 3);
  EXPECT_EQ(record.Swap_lv, "");  // undefined on the server: the empty text
  // "2" is a valid integer but not 1, so the flag goes off.
  EXPECT_FALSE(record.checkInternet);
  EXPECT_TRUE(record.inter_replay);
  EXPECT_FALSE(record.enable_fx_win);
  EXPECT_EQ(record.rw_Inter_Interval, 25);  // beyond 32 bits
  EXPECT_FLOAT_EQ(record.timeShowAdBreak, 0.75f);
  EXPECT_TRUE(logs.Contains("GetConfigValue: inter_capping value: abc"));
  EXPECT_TRUE(logs.Contains("TryParseIntData: inter_capping value: abc"));
  EXPECT_TRUE(logs.Contains("TryParseStringData: Swap_lv value: "));
  EXPECT_TRUE(logs.Contains("Remote data loaded and ready (last fetch time "));
  // The text is stored as delivered, even though "abc" was refused for the field.
  EXPECT_EQ(engine.prefs().GetString("inter_capping"), "abc");
  // A key the server does not define is stored too, with the empty text.
  EXPECT_TRUE(engine.prefs().HasKey("Swap_lv"));
  EXPECT_EQ(engine.prefs().GetString("time_show_adbreak"), "750");
  ASSERT_FALSE(Analytics().empty());
  EXPECT_EQ(Analytics().back().name, "remote_config_load_success");

  std::vector<std::string> order;
  // Keeps the lines that begin with "GetConfigValue: ", which is 16 characters long, and cuts out
  // the key that runs from there to the next space.
  for (const std::string& line : logs.Lines())
    if (line.rfind("GetConfigValue: ", 0) == 0) order.push_back(line.substr(16, line.find(' ', 16) - 16));
  EXPECT_EQ(order, (std::vector<std::string>{"inter_capping", "inter_start_level", "RemoveAd_Frequency", "Swap_lv",
                                             "check_internet", "Inter_Replay", "enable_fx_win", "Rw_Inter_Interval",
                                             "time_show_adbreak"}));
}

TEST_F(RemoteConfigFixture, NumbersOutsideTheirRangeOrNotNumbersKeepTheFieldWithAWarning) {
  struct Case {
    const char* key;
    const char* text;
    double expected;
    bool warned;
  };
  // The rows sit on both sides of the limits: inter_capping takes 86400 but not 86401,
  // RemoveAd_Frequency takes 1000 but not 0, and inter_start_level does take 0. For a refused
  // text, expected is the value from AssetRecord. 3600000 milliseconds are accepted as 3600
  // seconds.
  const Case cases[] = {
      {"inter_start_level", "-5", 8, true},       {"inter_start_level", "0", 0, false},
      {"inter_start_level", "1000001", 8, true},  {"inter_capping", "-1", 30, true},
      {"inter_capping", "86400", 86400, false},   {"inter_capping", "86401", 30, true},
      {"Rw_Inter_Interval", "-30", 25, true},     {"RemoveAd_Frequency", "0", 4, true},
      {"RemoveAd_Frequency", "-3", 4, true},      {"RemoveAd_Frequency", "1000", 1000, false},
      {"time_show_adbreak", "-1", 1.5, true},     {"time_show_adbreak", "1e30", 1.5, true},
      {"time_show_adbreak", "3600000", 3600, false}, {"inter_capping", "abc", 30, true},
      {"inter_capping", "\x01\xff", 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    // A fresh record for each row, otherwise a value accepted in one row would pass for the kept
    // value in the next.
    record = AssetRecord();
    logs.Clear();
    Run({.values = {{c.key, c.text}}});
    const std::string key = c.key;
    // The int fields widen to double without loss, so one comparison serves every key.
    const double field = key == "inter_start_level"   ? record.inter_start_level
                         : key == "inter_capping"      ? record.inter_capping
                         : key == "Rw_Inter_Interval"  ? record.rw_Inter_Interval
                         : key == "RemoveAd_Frequency" ? record.RemoveAd_Frequency
                                                       : record.timeShowAdBreak;
    EXPECT_DOUBLE_EQ(field, c.expected);
    // The other eight keys are undefined in each run and must not warn, or the rows with warned
    // set to false would fail.
    EXPECT_EQ(logs.Contains("Remote value"), c.warned);
    EXPECT_FALSE(logs.Contains("\xff")) << "raw bytes are escaped in the log";
  }
}

TEST_F(RemoteConfigFixture, OnlyOneIsTheInternetCheckFlag) {
  for (const auto& [text, expected] : std::vector<std::pair<std::string, bool>>{
           {"0", false}, {"1", true}, {"2", false}, {"-1", false}, {"1.0", true}}) {
    SCOPED_TRACE(text);
    record = AssetRecord();
    // Starts from the opposite value, so that a pass shows the text was really applied. For "1.0"
    // the flag starts off and has to stay off.
    record.checkInternet = !expected;
    Run({.values = {{"check_internet", text}}});
    // "1.0" is not an integer: the field keeps the value it had.
    EXPECT_EQ(record.checkInternet, text == "1.0" ? !expected : expected);
  }
}

TEST_F(RemoteConfigFixture, PendingOrOtherFailuresApplyNothing) {
  for (const auto& settings : {engine::RemoteConfigServiceSettings{.fetchStatus = LastFetchStatus::Pending},
                               Failing(FetchFailureReason::Invalid)}) {
    record = AssetRecord();
    Run(settings);
    // The record starts with its flags off and the stored-text fallback would turn this one on, so
    // an unchanged flag shows that the fallback did not run.
    EXPECT_FALSE(record.checkInternet);
    EXPECT_FALSE(logs.Contains("UpdateDataConfig"));
  }
  // The log is not cleared between the two runs, so the line from the pending one is still there.
  EXPECT_TRUE(logs.Contains("Latest Fetch call still pending."));
}

TEST_F(RemoteConfigFixture, UnavailableDependenciesLogAnErrorAndChangeNothing) {
  // A stored text that differs from the shipped 30, so that using the fallback here would show as
  // 12.
  engine.prefs().SetString("inter_capping", "12");
  bool initRan = false;
  engine::RemoteConfigService::Of(engine).Configure({.dependency = DependencyStatus::UnavailableMissing});
  controller = std::make_unique<boltbox::RemoteConfigController>(record, [&] { initRan = true; });
  engine.RunFrames(10);
  // The callback runs even when the dependencies are unavailable; only the fetch and the events
  // are left out.
  EXPECT_TRUE(initRan);
  EXPECT_EQ(record.inter_capping, 30);
  EXPECT_FALSE(record.checkInternet);
  EXPECT_EQ(engine::RemoteConfigService::Of(engine).fetchCount(), 0);
  EXPECT_TRUE(Analytics().empty());
  EXPECT_TRUE(logs.Contains("Could not resolve all remote configuration dependencies: UnavailableMissing"));
  EXPECT_FALSE(boltbox::ServiceData::playedGame());
}

TEST_F(RemoteConfigFixture, CampaignFirstOpenIsSentOncePerInstall) {
  Run({});
  // A second controller on the same engine and preferences stands for the next start of the game;
  // its failed fetch must not send the event again.
  Run({.fetchStatus = LastFetchStatus::Failure});
  int sent = 0;
  for (const auto& e : Analytics()) sent += e.name == "campaign_first_open";
  EXPECT_EQ(sent, 1);
  EXPECT_TRUE(boltbox::ServiceData::playedGame());
}

TEST_F(RemoteConfigFixture, CompletionsAfterTheControllerIsGoneAreDropped) {
  engine::RemoteConfigService::Of(engine).Configure({.latencySeconds = 0.5});
  controller = std::make_unique<boltbox::RemoteConfigController>(record, nullptr);
  // Destroyed before any frame has run, so its request is still open. The engine lives on and the
  // two seconds below outlast the 0.5 s latency, so the answer comes due with no controller to
  // receive it.
  controller.reset();
  engine.RunSeconds(2);
  EXPECT_FALSE(logs.Contains("Fetching data..."));
}

}  // namespace
