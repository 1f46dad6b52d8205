/*
 * Feeds single ad impressions to TrackAdRevenue and checks the stored running total, the events
 * recorded per service and the log lines. The fixture's helpers read the first two back from its
 * engine, so each test starts its own total. Two tests cover the total reaching its threshold, by
 * steps and in one jump; the others cover what is sent for every impression and how the amount is
 * written for each service.
 */
#include "services/track_ad_revenue.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/service_event_log.h"
#include "platform/store/preference_store.h"

namespace {

// Members are built in declaration order, so the engine must come before the event log reference
// taken from it.
struct RevenueFixture : ::testing::Test {
  engine::LogCapture logs;
  engine::Engine engine;
  engine::ServiceEventLog& events = engine::ServiceEventLog::Of(engine);

  static engine::AdInfo Impression(double revenue) { return {"NetA", "0123456789abcdef", "INTER", "", revenue}; }
  // The result is a snapshot of pointers to the logged events; call it again after tracking
  // another impression.
  std::vector<const engine::ServiceEvent*> Named(const std::string& name) const {
    std::vector<const engine::ServiceEvent*> out;
    for (const auto& e : events.events())
      if (e.name == name) out.push_back(&e);
    return out;
  }
  float Cache() { return engine.prefs().GetFloat("VezuvuTroasCache"); }
};

TEST_F(RevenueFixture, RunningTotalRaisesTheThresholdEventsAndResetsToZero) {
  boltbox::TrackAdRevenue(Impression(0.007));
  EXPECT_NEAR(Cache(), 0.007f, 1e-6);
  // 0.007 + 0.008 = 0.015 stays below the threshold, so the total is kept and no threshold event
  // goes out.
  boltbox::TrackAdRevenue(Impression(0.008));
  EXPECT_NEAR(Cache(), 0.015f, 1e-6);
  EXPECT_TRUE(Named("Total_Ads_Revenue").empty());
  boltbox::TrackAdRevenue(Impression(0.006));
  // The total had reached 0.021. It restarts at exactly zero, so the excess is not carried over.
  EXPECT_EQ(Cache(), 0.0f);
  ASSERT_EQ(Named("Total_Ads_Revenue").size(), 1u);
  ASSERT_EQ(Named("ads_revenue_0_02").size(), 1u);
  for (const auto* e : {Named("Total_Ads_Revenue")[0], Named("ads_revenue_0_02")[0]}) {
    ASSERT_EQ(e->parameters.size(), 2u);
    EXPECT_NEAR(std::get<double>(e->parameters[0].value), 0.021, 1e-6);
    EXPECT_EQ(e->parameters[1], (engine::ServiceParameter{"currency", std::string("USD")}));
  }
  EXPECT_TRUE(logs.Contains("Value currentVezuvuTroasCache: 0.021"));
  EXPECT_TRUE(logs.Contains("Value Log Vezuvu: 0.021"));
}

TEST_F(RevenueFixture, OneLargeImpressionSendsTheThresholdEventsAtOnce) {
  boltbox::TrackAdRevenue(Impression(0.05));
  EXPECT_EQ(Cache(), 0.0f);
  EXPECT_NEAR(std::get<double>(Named("Total_Ads_Revenue").at(0)->parameters[0].value), 0.05, 1e-6);
  EXPECT_EQ(Named("ads_revenue_0_02").size(), 1u);
}

TEST_F(RevenueFixture, EveryImpressionIsReportedToAllServicesInOrderEvenAtZero) {
  // A total seeded below the threshold shows that zero revenue neither changes nor clears it. The
  // four events are two for analytics and one each for the other services.
  engine.prefs().SetFloat("VezuvuTroasCache", 0.01f);
  boltbox::TrackAdRevenue(Impression(0));
  EXPECT_FLOAT_EQ(Cache(), 0.01f);
  ASSERT_EQ(events.events().size(), 4u);
  EXPECT_EQ(events.Names("analytics"), (std::vector<std::string>{"ad_impression", "ad_velbor_impression"}));
  EXPECT_EQ(events.Names("attribution"), (std::vector<std::string>{"ad_revenue"}));
  EXPECT_EQ(events.Names("social"), (std::vector<std::string>{"fb_ads_revenue"}));
  EXPECT_TRUE(logs.Contains("Value: 0"));
  EXPECT_TRUE(logs.Contains("Value previousVezuvuTroasCache: 0.01"));
}

TEST_F(RevenueFixture, AttributionGetsFourDecimalTextsAnalyticsTheUnroundedNumber) {
  boltbox::TrackAdRevenue(Impression(0.0123456));
  const auto& impression = Named("ad_impression").at(0)->parameters;
  std::vector<std::string> names;
  for (const auto& p : impression) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  // Exact equality catches any narrowing to float on the way.
  EXPECT_EQ(std::get<double>(impression[4].value), 0.0123456);
  const auto& revenue = Named("ad_revenue").at(0)->parameters;
  EXPECT_EQ(revenue[0], (engine::ServiceParameter{"monetization_network", std::string("NetA")}));
  EXPECT_EQ(revenue[2], (engine::ServiceParameter{"revenue", 0.0123456}));
  EXPECT_EQ(revenue[8], (engine::ServiceParameter{"value", std::string("0.0123")}));
  const auto& social = Named("fb_ads_revenue").at(0)->parameters;
  EXPECT_EQ(social, (std::vector<engine::ServiceParameter>{{"ad_source", std::string("NetA")},
                                                           {"value", std::string("0.0123456")}}));
}

}  // namespace
