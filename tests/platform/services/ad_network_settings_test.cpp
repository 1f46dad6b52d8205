/*
 * Parses advert and remote config settings, each from a base JSON text and a second one that
 * overrides it, and checks the merged result. Entries are merged one by one: an unusable override
 * is logged and skipped while its neighbours still apply.
 */
#include "platform/services/ad_network_settings.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/services/remote_config_service.h"

namespace {

TEST(ServiceStandInSettings, OverridesReplaceDefaultsAndBadEntriesAreLoggedAndSkipped) {
  engine::LogCapture logs;
  const auto ads = engine::ParseAdNetworkSettings(R"({"fillRate": 0.5, "viewer": "manual", "loadLatencySeconds": 2})",
                                                  R"({"fillRate": 7, "loadLatencySeconds": 0})");
  // The override of 7 is refused, so the base value stays. The latency of 0 below is accepted, as
  // zero is a valid override.
  EXPECT_DOUBLE_EQ(ads.fillRate, 0.5);
  EXPECT_EQ(ads.viewer, engine::AdViewer::Manual);
  EXPECT_DOUBLE_EQ(ads.loadLatencySeconds, 0);
  EXPECT_TRUE(logs.Contains("\"fillRate\" must be a number from"));

  const auto remote = engine::ParseRemoteConfigServiceSettings(
      R"({"fetch": "success", "values": {"inter_capping": "30", "Swap_lv": "x"}})",
      std::string(R"({"fetch": "throttled", "dependency": "UnavailableMissing", "values": {"inter_capping": "12", "bad": 3}})"));
  // The single word "throttled" sets two fields, the status and the reason.
  EXPECT_EQ(remote.fetchStatus, engine::LastFetchStatus::Failure);
  EXPECT_EQ(remote.failureReason, engine::FetchFailureReason::Throttled);
  EXPECT_EQ(remote.dependency, engine::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(remote.values.at("inter_capping"), "12");
  EXPECT_EQ(remote.values.at("Swap_lv"), "x");
  EXPECT_FALSE(remote.values.contains("bad"));
  EXPECT_TRUE(logs.Contains("value of \"bad\" must be a text"));
}

}  // namespace
