#include "platform/services/service_stand_ins.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_event_log.h"
#include "support/temp_folder.h"

namespace {

TEST(ServiceStandIns, PackagedDefaultsApplyAndDataFolderOverridesSwitchBehaviours) {
  testsupport::TempFolder data;
  std::ofstream(data.Path() / "services.json") << R"({"reachable": false})";
  // Overrides only how the fetch ends. The packaged values must survive beside it, which the
  // inter_capping check below shows.
  std::ofstream(data.Path() / "remote_config.json") << R"({"fetch": "error"})";
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::ConfigureServiceStandIns(engine, data.Path());

  EXPECT_FALSE(engine.FindSystem<engine::Reachability>()->IsReachable());
  const auto& remote = engine::RemoteConfigService::Of(engine).settings();
  EXPECT_EQ(remote.fetchStatus, engine::LastFetchStatus::Failure);
  EXPECT_EQ(remote.failureReason, engine::FetchFailureReason::Error);
  EXPECT_EQ(remote.values.at("inter_capping"), "30");  // from the packaged server values
  EXPECT_DOUBLE_EQ(engine::AdMediationSdk::Of(engine).settings().fillRate, 0.9);

  // The line is read back while the engine is still alive, so Record must have written it out by
  // the time it returns.
  engine::ServiceEventLog::Of(engine).Record("analytics", "open_app", {});
  std::ifstream in(data.Path() / engine::kServiceEventLogFile);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_NE(line.find(R"("name":"open_app")"), std::string::npos);
}

}  // namespace

// A long session records events for hours: the memory keeps the latest ones, the file keeps all.
TEST(ServiceEventLog, KeepsTheLatestEventsInMemoryAndEveryOneInTheFile) {
  testsupport::TempFolder data;
  engine::Engine engine;
  engine::ServiceEventLog& log = engine::ServiceEventLog::Of(engine);
  log.SetFile(data.Path() / engine::kServiceEventLogFile);
  // Five times the limit makes the log drop old events repeatedly, not just once.
  const std::size_t total = 5 * engine::ServiceEventLog::kKeptEvents;
  for (std::size_t i = 0; i < total; ++i) log.Record("analytics", "level_" + std::to_string(i), {});
  EXPECT_GE(log.events().size(), engine::ServiceEventLog::kKeptEvents);
  // The memory may grow past the limit before it is trimmed, but it must stay below twice the
  // limit and always end with the newest event.
  EXPECT_LT(log.events().size(), 2 * engine::ServiceEventLog::kKeptEvents);
  EXPECT_EQ(log.events().back().name, "level_" + std::to_string(total - 1));
  std::ifstream in(data.Path() / engine::kServiceEventLogFile);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, total);
}
