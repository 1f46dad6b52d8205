/*
 * Turns attribution events and advert revenue reports into entries of the shared service event
 * log, converting text pairs to the log's parameter type on the way.
 */
#include "platform/services/attribution_service.h"

#include "platform/engine/engine.h"

namespace engine {

// Keeps the order of the pairs and any repeated names.
std::vector<ServiceParameter> ToServiceParameters(const TextParameters& texts) {
  std::vector<ServiceParameter> out;
  for (const auto& [name, value] : texts) out.push_back({name, value});
  return out;
}

AttributionService& AttributionService::Of(Engine& engine) {
  if (auto* service = engine.FindSystem<AttributionService>()) return *service;
  return engine.AddSystem<AttributionService>(engine);
}

void AttributionService::SendEvent(std::string_view name, const TextParameters& parameters) {
  log_.Record("attribution", name, ToServiceParameters(parameters));
}

void AttributionService::LogAdRevenue(const AdRevenueReport& report) {
  std::vector<ServiceParameter> params{{"monetization_network", report.monetizationNetwork},
                                       {"mediation_network", report.mediationNetwork},
                                       {"revenue", report.revenue},
                                       {"currency", report.currency}};
  // The extra parameters follow the four fixed ones; an extra named "currency" is added beside the
  // fixed one, not in place of it. Moving is fine because the loop owns the temporary list.
  for (ServiceParameter& p : ToServiceParameters(report.additionalParameters)) params.push_back(std::move(p));
  log_.Record("attribution", "ad_revenue", std::move(params));
}

}  // namespace engine
