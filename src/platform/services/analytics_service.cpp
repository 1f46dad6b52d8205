/*
 * Finds the engine's analytics service, or adds it on first use, so callers share one.
 */
#include "platform/services/analytics_service.h"

#include "platform/engine/engine.h"

namespace engine {

AnalyticsService& AnalyticsService::Of(Engine& engine) {
  if (auto* service = engine.FindSystem<AnalyticsService>()) return *service;
  return engine.AddSystem<AnalyticsService>(engine);
}

}  // namespace engine
