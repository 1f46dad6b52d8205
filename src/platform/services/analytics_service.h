#pragma once
// The analytics service stand-in: named events with typed parameters, recorded in the event log.
#include <string_view>
#include <vector>

#include "platform/services/service_event_log.h"

namespace engine {

class AnalyticsService final : public EngineSystem {
 public:
  explicit AnalyticsService(Engine& engine) : log_(ServiceEventLog::Of(engine)) {}
  static AnalyticsService& Of(Engine& engine);

  void LogEvent(std::string_view name) { log_.Record("analytics", name, {}); }
  void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    log_.Record("analytics", name, {{std::string(parameterName), std::string(value)}});
  }
  void LogEvent(std::string_view name, std::vector<ServiceParameter> parameters) {
    log_.Record("analytics", name, std::move(parameters));
  }

 private:
  ServiceEventLog& log_;
};

}  // namespace engine
