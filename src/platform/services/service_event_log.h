#pragma once
// What the outside services received or showed: every analytics, attribution and social event, and
// the app store's review sheets and updates, kept in memory (tests read it back; the latest
// kKeptEvents at least, older ones are dropped so a long session stays small) and, when a file is
// set, appended to it as one JSON object per line.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/engine_system.h"

namespace engine {

class Engine;

struct ServiceParameter {
  std::string name;
  std::variant<std::string, double> value;

  bool operator==(const ServiceParameter&) const = default;
};

struct ServiceEvent {
  std::string service;  // "analytics", "attribution", "social" or "app_store"
  std::string name;
  std::vector<ServiceParameter> parameters;
  double time = 0;  // unscaled seconds since the run started
};

class ServiceEventLog final : public EngineSystem {
 public:
  static constexpr std::size_t kKeptEvents = 500;

  explicit ServiceEventLog(Engine& engine) : engine_(engine) {}
  static ServiceEventLog& Of(Engine& engine);

  // Appends to this file from now on (the folder must exist).
  void SetFile(std::filesystem::path file) { file_ = std::move(file); }
  // Texts that must never reach the file (keys, identifiers): written there as "<redacted>".
  void AddSecret(std::string secret);
  // The text as the file writes it, secrets replaced; for anything else that shows the events.
  std::string Redacted(const std::string& text) const;

  void Record(std::string_view service, std::string_view name, std::vector<ServiceParameter> parameters);

  const std::vector<ServiceEvent>& events() const { return events_; }
  // The names received by one service, in order.
  std::vector<std::string> Names(std::string_view service) const;
  void Clear() { events_.clear(); }

 private:
  Engine& engine_;
  std::filesystem::path file_;
  std::vector<std::string> secrets_;
  std::vector<ServiceEvent> events_;
};

}  // namespace engine
