/*
 * Keeps service events in memory and, when a file is set, also appends each as a line of JSON.
 * Only the file gets redacted parameter texts; the events in memory keep the originals.
 */
#include "platform/services/service_event_log.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

ServiceEventLog& ServiceEventLog::Of(Engine& engine) {
  if (auto* log = engine.FindSystem<ServiceEventLog>()) return *log;
  return engine.AddSystem<ServiceEventLog>(engine);
}

void ServiceEventLog::AddSecret(std::string secret) {
  // An empty secret would match at every position, and the replacing loop in Redacted would never
  // end.
  if (!secret.empty()) secrets_.push_back(std::move(secret));
}

std::string ServiceEventLog::Redacted(const std::string& text) const {
  std::string out = text;
  for (const std::string& secret : secrets_)
    for (auto at = out.find(secret); at != std::string::npos; at = out.find(secret, at))
      out.replace(at, secret.size(), "<redacted>");
  return out;
}

void ServiceEventLog::Record(std::string_view service, std::string_view name,
                             std::vector<ServiceParameter> parameters) {
  // The event is stamped with the engine's unscaled time and built first, so the file line and the
  // kept copy agree.
  ServiceEvent event{std::string(service), std::string(name), std::move(parameters), engine_.time().unscaledTime};
  if (!file_.empty()) {
    nlohmann::json params = nlohmann::json::array();
    for (const ServiceParameter& p : event.parameters) {
      if (const auto* text = std::get_if<std::string>(&p.value))
        params.push_back({{"name", p.name}, {"type", "string"}, {"value", Redacted(*text)}});
      else
        params.push_back({{"name", p.name}, {"type", "double"}, {"value", std::get<double>(p.value)}});
    }
    const nlohmann::json line{
        {"service", event.service}, {"name", event.name}, {"parameters", params}, {"time", event.time}};
    // The file is opened anew for each event, so a failed write costs a warning and that line,
    // while the event is still kept in memory.
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    if (!out) LogWarning("The service event log could not be written: " + file_.string());
  }
  // Reaching 1000 events cuts the list to the newest 500, so positions in events() can shift after
  // a Record.
  events_.push_back(std::move(event));
  // A long session must not grow without end: the oldest are dropped in one go, now and then.
  if (events_.size() >= 2 * kKeptEvents) events_.erase(events_.begin(), events_.end() - kKeptEvents);
}

// Covers only the events still kept, oldest first, with repeats.
std::vector<std::string> ServiceEventLog::Names(std::string_view service) const {
  std::vector<std::string> names;
  for (const ServiceEvent& e : events_)
    if (e.service == service) names.push_back(e.name);
  return names;
}

}  // namespace engine
