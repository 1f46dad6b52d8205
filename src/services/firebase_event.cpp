/*
 * Sends an analytics event with up to two text parameters, after writing the same content as a
 * debug line. The overloads copy their views into owned strings and pass them to Send, which
 * reaches the analytics service through the current engine.
 */
#include "services/firebase_event.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_service.h"

namespace boltbox {
namespace {

void Send(std::string_view eventType, std::vector<engine::ServiceParameter> parameters) {
  std::string line = "eventname: " + std::string(eventType);
  // Reads the parameters before the last statement moves them away; std::get relies on the
  // overloads below supplying only text values.
  for (const auto& p : parameters) line += "\n" + p.name + ": " + std::get<std::string>(p.value);
  engine::LogDebug(line);
  engine::AnalyticsService::Of(engine::Engine::current()).LogEvent(eventType, std::move(parameters));
}

}  // namespace

void FirebaseEvent::LogEvent(std::string_view eventType) { Send(eventType, {}); }

void FirebaseEvent::LogEvent(std::string_view eventType, std::string_view paramName, std::string_view paramValue) {
  Send(eventType, {{std::string(paramName), std::string(paramValue)}});
}

void FirebaseEvent::LogEvent(std::string_view eventType, std::string_view paramName, std::string_view paramValue,
                             std::string_view paramName2, std::string_view paramValue2) {
  Send(eventType, {{std::string(paramName), std::string(paramValue)}, {std::string(paramName2), std::string(paramValue2)}});
}

}  // namespace boltbox
