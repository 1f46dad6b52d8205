/*
 * Keeps the run's happenings in memory and writes each as a JSON line. Record does both, Print
 * only writes, and both build their line through Line so that the time stamp and field order
 * agree.
 */
#include "app/drive/happening_log.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/drive/drive_clock.h"

namespace boltbox::drive {

bool Happening::Answers(std::string_view name) const {
  return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<std::string_view>& HappeningKinds() {
  static const std::vector<std::string_view> kinds = {
      "start", "scene", "open", "closed", "tap", "tap_screw", "coins", "hearts", "power_up",
      "reward", "advert_asked", "advert_answered", "analytics", "store", "clock"};
  return kinds;
}

nlohmann::ordered_json HappeningLog::Line(std::string_view event, const nlohmann::ordered_json& fields) const {
  nlohmann::ordered_json line;
  // Rounded to milliseconds: 1.23456 becomes 1.235. Happening::t keeps the unrounded time.
  line["t"] = std::round(clock_.elapsedSeconds() * 1000) / 1000;
  line["event"] = event;
  // Fields follow in the order given. One named "t" or "event" would overwrite the value set
  // above.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  return line;
}

void HappeningLog::Record(std::string_view kind, std::vector<std::string> names, nlohmann::ordered_json fields) {
  Happening happening{clock_.elapsedSeconds(), std::string(kind), std::move(names), Line(kind, fields)};
  out_ << happening.line.dump() << '\n';
  happenings_.push_back(std::move(happening));
}

void HappeningLog::Print(std::string_view event, const nlohmann::ordered_json& fields) {
  out_ << Line(event, fields).dump() << '\n';
}

// A start at or beyond the end finds nothing. An index once returned stays valid, as happenings
// are only ever appended.
std::optional<std::size_t> HappeningLog::Find(std::size_t from, const std::function<bool(const Happening&)>& accepts) const {
  for (std::size_t i = from; i < happenings_.size(); ++i)
    if (accepts(happenings_[i])) return i;
  return std::nullopt;
}

}  // namespace boltbox::drive
