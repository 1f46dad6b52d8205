/*
 * Sends one advert impression to its receivers and adds its revenue to a total kept in the
 * preference store. TrackAdRevenue reports to analytics and attribution, then updates the total,
 * and reports to FacebookController last. When the total reaches the threshold,
 * LogVezuvuTroasFirebaseAdRevenueEvent sends it on and the count starts again from zero.
 */
#include "services/track_ad_revenue.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/store/preference_store.h"
#include "services/facebook_controller.h"
#include "services/number_text.h"

namespace boltbox {
namespace {

std::string ThresholdEventName() {
  // The dot becomes an underscore, so a threshold written as 0.02 gives the name ads_revenue_0_02.
  std::string threshold = NumberText(kRevenueThreshold);
  for (char& c : threshold)
    if (c == '.') c = '_';
  return "ads_revenue_" + threshold;
}

}  // namespace

void TrackAdRevenue(const engine::AdInfo& impressionData) {
  engine::Engine& engine = engine::Engine::current();
  const double revenue = impressionData.revenue;
  const std::vector<engine::ServiceParameter> impression{
      {"ad_platform", std::string(kAdPlatform)},         {"ad_source", impressionData.networkName},
      {"ad_unit_name", impressionData.adUnitIdentifier}, {"ad_format", impressionData.adFormat},
      {"value", revenue},                                {"currency", std::string("USD")}};
  auto& analytics = engine::AnalyticsService::Of(engine);
  analytics.LogEvent("ad_impression", impression);
  analytics.LogEvent("ad_velbor_impression", impression);

  // Here the value parameter is text with a fixed format, while analytics gets the number itself.
  engine::AttributionService::Of(engine).LogAdRevenue(engine::AdRevenueReport{
      impressionData.networkName,
      std::string(kAttributionMediationNetwork),
      revenue,
      "USD",
      {{"ad_platform", std::string(kAdPlatform)},
       {"ad_source", impressionData.networkName},
       {"ad_unit_name", impressionData.adUnitIdentifier},
       {"ad_format", impressionData.adFormat},
       {"value", FourDecimals(revenue)},
       {"currency", "USD"}}});

  engine::LogDebug("Value: " + NumberText(revenue));
  engine::PreferenceStore& prefs = engine.prefs();
  const float previous = prefs.GetFloat(kVezuvuTroasCache, 0.0f);
  engine::LogDebug("Value previousVezuvuTroasCache: " + NumberText(previous));
  // The sum is made in double and narrowed once, because the store keeps a float. With 0.015
  // stored, revenue of 0.004 gives 0.019, which is saved; revenue of 0.006 gives 0.021, which is
  // reported.
  const auto total = static_cast<float>(revenue + static_cast<double>(previous));
  engine::LogDebug("Value currentVezuvuTroasCache: " + NumberText(total));
  if (total >= kRevenueThreshold) {
    LogVezuvuTroasFirebaseAdRevenueEvent(total);
    // Resets to zero rather than subtracting the threshold: the event has carried the whole total,
    // so keeping the excess would count it twice.
    prefs.SetFloat(kVezuvuTroasCache, 0.0f);
  } else {
    prefs.SetFloat(kVezuvuTroasCache, total);
  }
  FacebookController::LogEvent("fb_ads_revenue", "ad_source", impressionData.networkName, "value", NumberText(revenue));
}

// Both events carry the total that was reached, which can be above the threshold.
void LogVezuvuTroasFirebaseAdRevenueEvent(float VezuvuTroasCache) {
  engine::LogDebug("Value Log Vezuvu: " + NumberText(VezuvuTroasCache));
  const std::vector<engine::ServiceParameter> parameters{{"value", static_cast<double>(VezuvuTroasCache)},
                                                         {"currency", std::string("USD")}};
  auto& analytics = engine::AnalyticsService::Of(engine::Engine::current());
  analytics.LogEvent("Total_Ads_Revenue", parameters);
  analytics.LogEvent(ThresholdEventName(), parameters);
}

}  // namespace boltbox
