/*
 * Drives the event controller, the Firebase and Facebook facades and the service event log through
 * one engine. A facade call is checked on two sides: the text it leaves in the captured log and
 * the event that reaches the shared event log, filed there under a service name such as
 * "analytics" or "social". Components need frames to start or to remove themselves, so those tests
 * run the engine before they look at the result. The last test skips the facades and checks the
 * file the event log writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/service_event_log.h"
#include "platform/services/social_sdk.h"
#include "services/event_controller.h"
#include "services/facebook_controller.h"
#include "services/firebase_event.h"
#include "support/temp_folder.h"

namespace {

using Params = std::vector<engine::ServiceParameter>;

// Members are built from top to bottom, and events and controller both take engine, so engine has
// to stay declared above them.
struct AnalyticsFixture : ::testing::Test {
  engine::LogCapture logs;
  engine::Engine engine;
  engine::ServiceEventLog& events = engine::ServiceEventLog::Of(engine);
  boltbox::EventController* controller = engine.CreateObject("EventController")->AddComponent<boltbox::EventController>();
};

TEST_F(AnalyticsFixture, EventControllerSendsTextParametersAndItsColouredDebugLine) {
  controller->LogEvent("open_app");
  controller->LogEvent("win_level", "level", "8");
  // Parameter names come first and their values after them, so "Hammer" belongs to name_booster
  // and "12" to level.
  controller->LogEvent("use_booster", "name_booster", "level", "Hammer", "12");
  controller->LogEvent("x", "a", "b", "c", "1", "2", "3");
  const std::vector<std::pair<std::string, Params>> expected{
      {"open_app", {}},
      {"win_level", {{"level", std::string("8")}}},
      {"use_booster", {{"name_booster", std::string("Hammer")}, {"level", std::string("12")}}},
      {"x", {{"a", std::string("1")}, {"b", std::string("2")}, {"c", std::string("3")}}}};
  // Stops the test on a wrong count, since the loop below indexes the recorded events by the
  // expected size.
  ASSERT_EQ(events.events().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events.events()[i].service, "analytics");
    EXPECT_EQ(events.events()[i].name, expected[i].first);
    EXPECT_EQ(events.events()[i].parameters, expected[i].second);
  }
  // The line has three shapes: the bare name, one pair joined by " : ", and from two pairs on a
  // braced list separated by "; ".
  EXPECT_EQ(logs.Lines(), (std::vector<std::string>{
                              "[<color=orange>Analytics</color>] <color=yellow>open_app</color>",
                              "[<color=orange>Analytics</color>] <color=yellow>win_level : level : 8</color>",
                              "[<color=orange>Analytics</color>] <color=yellow>use_booster : {name_booster : Hammer; "
                              "level : 12}</color>",
                              "[<color=orange>Analytics</color>] <color=yellow>x : {a : 1; b : 2; c : 3}</color>"}));
}

TEST_F(AnalyticsFixture, ASecondEventControllerRemovesItselfAndEventsKeepFlowingThroughTheFirst) {
  // The first controller gets its frame before the second is added, so it is already in place when
  // the later one arrives; the next frame lets the later object disappear.
  engine.RunFrames(1);
  engine.CreateObject("later")->AddComponent<boltbox::EventController>();
  engine.RunFrames(1);
  EXPECT_EQ(boltbox::EventController::instance, controller);
  EXPECT_EQ(engine.Find("later"), nullptr);
  boltbox::EventController::instance->LogEvent("start_level", "level", "3");
  EXPECT_EQ(events.Names("analytics"), (std::vector<std::string>{"start_level"}));
}

TEST_F(AnalyticsFixture, FirebaseEventWritesItsLineThenTheEvent) {
  boltbox::FirebaseEvent::LogEvent("ads_inter_load");
  // Unlike the event controller above, this call alternates name and value: placement goes with
  // "win level", error_message with "error_code_204".
  boltbox::FirebaseEvent::LogEvent("ads_inter_fail", "placement", "win level", "error_message", "error_code_204");
  EXPECT_EQ(logs.Lines(), (std::vector<std::string>{"eventname: ads_inter_load",
                                                    "eventname: ads_inter_fail\nplacement: win level\n"
                                                    "error_message: error_code_204"}));
  ASSERT_FALSE(events.events().empty());
  EXPECT_EQ(events.events().back().parameters,
            (Params{{"placement", std::string("win level")}, {"error_message", std::string("error_code_204")}}));
}

TEST_F(AnalyticsFixture, FacebookControllerStartsTheSdkAndSwallowsItsFailures) {
  auto& sdk = engine::SocialSdk::Of(engine);
  sdk.Configure({.initSucceeds = false});
  engine.CreateObject("Facebook")->AddComponent<boltbox::FacebookController>();
  engine.RunFrames(3);
  EXPECT_TRUE(logs.Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_TRUE(sdk.advertiserTracking());
  // The event must still go out although the initialisation has just failed.
  boltbox::FacebookController::LogEvent("watch_rw_5");
  EXPECT_EQ(events.Names("social"), (std::vector<std::string>{"watch_rw_5"}));

  // Hiding the game stops game time with a scale of 0, and showing it again brings the scale back
  // to 1.
  sdk.SimulateGameShown(false);
  EXPECT_EQ(engine.time().timeScale, 0.0f);
  sdk.SimulateGameShown(true);
  EXPECT_EQ(engine.time().timeScale, 1.0f);

  sdk.Configure({.callsThrow = true});
  EXPECT_NO_THROW(boltbox::FacebookController::LogEvent("fb_ads_revenue", "ad_source", "n", "value", "0.1"));
}

TEST_F(AnalyticsFixture, TheEventLogFileHoldsOneJsonObjectPerEventWithoutSecrets) {
  const testsupport::TempFolder folder("boltbox-events");
  const auto file = folder.Path() / "events.jsonl";
  // File and secret are both set before the event is recorded, because the line is checked as that
  // one call wrote it.
  events.SetFile(file);
  events.AddSecret("0123456789abcdef");
  events.Record("analytics", "ad_impression", {{"ad_unit_name", std::string("0123456789abcdef")}, {"value", 0.5}});
  // The log still has its file in use here, so the line must have reached the disk by the time
  // Record returns.
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos);
  EXPECT_NE(line.find(R"("name":"ad_impression")"), std::string::npos);
  EXPECT_NE(line.find(R"({"name":"value","type":"double","value":0.5})"), std::string::npos);
  ASSERT_FALSE(events.events().empty());
  ASSERT_FALSE(events.events().back().parameters.empty());
  // Only the written line is masked; the event kept in memory still holds the full text.
  EXPECT_EQ(std::get<std::string>(events.events().back().parameters[0].value), "0123456789abcdef");
}

}  // namespace
