/*
 * Sends named gameplay events, with up to three text parameters, to the analytics service and logs
 * each one for debugging. The LogEvent overloads pack their arguments into name and value pairs
 * and leave the rest to Send. The shared instance is claimed in Awake and released in OnDestroy,
 * and the helper's callback reaches the controller through it.
 */
#include "services/event_controller.h"

#include "game/state/helper.h"
#include "game/state/persistent_instance.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_service.h"

namespace boltbox {

void EventController::Awake() {
  if (!ClaimPersistentInstance(instance, *this)) return;
  // When no Helper exists yet, its callback is left unset here and needs a later ConnectHelper
  // call.
  if (Helper::instance) ConnectHelper(*Helper::instance);
}

void EventController::OnDestroy() {
  // The check keeps a duplicate's destruction from clearing the pointer to the live controller.
  if (instance == this) instance = nullptr;
}

void EventController::ConnectHelper(Helper& helper) {
  // Captures nothing and looks the instance up at each call, so a helper that outlives the
  // controller gets a warning instead of a call through a dangling pointer.
  helper.analyticsLogEvent = [](const std::string& eventName) {
    if (instance)
      instance->LogEvent(eventName);
    else
      engine::LogWarning("Analytics: " + eventName + " not sent, the analytics facade is gone");
  };
}

std::string EventController::DebugLine(std::string_view eventName,
                                       const std::vector<std::pair<std::string, std::string>>& parameters) {
  std::string description;
  // One parameter is printed bare and several in braces: "level : 3" against "{level : 3; lives :
  // 2}". With none, the line ends after the event name.
  if (parameters.size() == 1) {
    description = parameters[0].first + " : " + parameters[0].second;
  } else if (parameters.size() > 1) {
    description = "{";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (i) description += "; ";
      description += parameters[i].first + " : " + parameters[i].second;
    }
    description += "}";
  }
  std::string line = "[<color=orange>Analytics</color>] <color=yellow>" + std::string(eventName);
  if (!description.empty()) line += " : " + description;
  return line + "</color>";
}

void EventController::Send(std::string_view eventName, std::vector<std::pair<std::string, std::string>> parameters) {
  std::vector<engine::ServiceParameter> typed;
  // Copied rather than moved, because DebugLine still reads the pairs below.
  for (const auto& [name, value] : parameters) typed.push_back({name, value});
  engine::AnalyticsService::Of(engine()).LogEvent(eventName, std::move(typed));
  engine::LogDebug(DebugLine(eventName, parameters));
}

void EventController::LogEvent(std::string_view eventName) { Send(eventName, {}); }

void EventController::LogEvent(std::string_view eventName, std::string_view paramName1, std::string_view paramValue1) {
  Send(eventName, {{std::string(paramName1), std::string(paramValue1)}});
}

// All names come before all values: passing "a", "b", "1", "2" sends a = 1 and b = 2. Every
// argument has the same type, so the compiler does not notice a wrong order.
void EventController::LogEvent(std::string_view eventName, std::string_view paramName1, std::string_view paramName2,
                               std::string_view paramValue1, std::string_view paramValue2) {
  Send(eventName, {{std::string(paramName1), std::string(paramValue1)},
                   {std::string(paramName2), std::string(paramValue2)}});
}

void EventController::LogEvent(std::string_view eventName, std::string_view paramName1, std::string_view paramName2,
                               std::string_view pramName3, std::string_view paramValue1, std::string_view paramValue2,
                               std::string_view paramValue3) {
  Send(eventName, {{std::string(paramName1), std::string(paramValue1)},
                   {std::string(paramName2), std::string(paramValue2)},
                   {std::string(pramName3), std::string(paramValue3)}});
}

}  // namespace boltbox
