#pragma once
// The attribution service stand-in: named events with text parameters and the advert revenue log,
// recorded in the event log (the revenue log as an event named "ad_revenue").
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/service_event_log.h"

namespace engine {

using TextParameters = std::vector<std::pair<std::string, std::string>>;

std::vector<ServiceParameter> ToServiceParameters(const TextParameters& texts);

struct AdRevenueReport {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  double revenue = 0;
  std::string currency;
  TextParameters additionalParameters;
};

class AttributionService final : public EngineSystem {
 public:
  explicit AttributionService(Engine& engine) : log_(ServiceEventLog::Of(engine)) {}
  static AttributionService& Of(Engine& engine);

  void SendEvent(std::string_view name, const TextParameters& parameters = {});
  void LogAdRevenue(const AdRevenueReport& report);

 private:
  ServiceEventLog& log_;
};

}  // namespace engine
