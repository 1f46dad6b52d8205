#pragma once
// Everything that happened in a driven run, in order: each happening is printed at once as one
// JSON line ({"t": game seconds since the run began, "event": its kind, then its fields}) and kept,
// so that `until` can wait for one and `expect event` can look one up.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace boltbox::drive {

class DriveClock;

struct Happening {
  double t = 0;
  std::string kind;
  std::vector<std::string> names;  // what `until KIND NAME` matches: a scene, a popup's class or name...
  nlohmann::ordered_json line;

  bool Answers(std::string_view name) const;
};

// The kinds `until` can wait for.
const std::vector<std::string_view>& HappeningKinds();

class HappeningLog {
 public:
  HappeningLog(std::ostream& out, const DriveClock& clock) : out_(out), clock_(clock) {}

  void Record(std::string_view kind, std::vector<std::string> names, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  // A line that is not a happening: an expectation met or failed, a step that failed, the end.
  void Print(std::string_view event, const nlohmann::ordered_json& fields);

  std::size_t size() const { return happenings_.size(); }
  const Happening& at(std::size_t index) const { return happenings_[index]; }
  // The first happening from `from` on that the test accepts.
  std::optional<std::size_t> Find(std::size_t from, const std::function<bool(const Happening&)>& accepts) const;

 private:
  nlohmann::ordered_json Line(std::string_view event, const nlohmann::ordered_json& fields) const;

  std::ostream& out_;
  const DriveClock& clock_;
  std::vector<Happening> happenings_;
};

}  // namespace boltbox::drive
