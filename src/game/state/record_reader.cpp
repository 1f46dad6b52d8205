/*
 * Checks the type and range of a JSON value before it reaches a typed field, and throws a
 * ConfigError that names the path when it does not fit. RecordReader notes each key it reads, and
 * Finish compares them with the keys present, so Finish has to come after the last read. The
 * reader keeps a reference to the JSON, which must outlive it.
 */
#include "game/state/record_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace boltbox {
namespace {

std::string Describe(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::number_float:
      return "a fractional number";
    default:
      return "a number";
  }
}

// Does not return, so callers can convert the value right after their type test without an else
// branch.
[[noreturn]] void Expected(const nlohmann::json& json, const std::string& path, std::string_view what) {
  throw ConfigError(path + ": expected " + std::string(what) + ", got " + Describe(json));
}

}  // namespace

void ReadValue(const nlohmann::json& json, const std::string& path, int& out) {
  // The parser keeps non-negative integers as unsigned, and one above 2^63 - 1 would turn negative
  // in the signed read below, so this case comes first.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      throw ConfigError(path + ": " + std::to_string(value) + " does not fit a 32-bit integer");
    out = static_cast<int>(value);
    return;
  }
  // 1.0 is refused as well, because the parser stores it as a fractional number.
  if (!json.is_number_integer()) Expected(json, path, "an integer");
  const auto value = json.get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw ConfigError(path + ": " + std::to_string(value) + " does not fit a 32-bit integer");
  out = static_cast<int>(value);
}

void ReadValue(const nlohmann::json& json, const std::string& path, float& out) {
  if (!json.is_number()) Expected(json, path, "a number");
  const double value = json.get<double>();
  // Tested after narrowing, so 1e300, which is finite as a double, is refused.
  if (!std::isfinite(static_cast<float>(value))) throw ConfigError(path + ": does not fit a float");
  out = static_cast<float>(value);
}

void ReadValue(const nlohmann::json& json, const std::string& path, bool& out) {
  if (!json.is_boolean()) Expected(json, path, "true or false");
  out = json.get<bool>();
}

void ReadValue(const nlohmann::json& json, const std::string& path, std::string& out) {
  if (!json.is_string()) Expected(json, path, "a string");
  out = json.get<std::string>();
}

RecordReader::RecordReader(const nlohmann::json& json, std::string path) : json_(json), path_(std::move(path)) {
  // An empty path stands for the top level, whose members are then named without a prefix.
  if (!json_.is_object()) Expected(json_, path_.empty() ? "the file" : path_, "an object");
}

void RecordReader::Finish() const {
  // The first key that was not read ends the check, so an error names one unknown member even when
  // there are several.
  for (const auto& [key, value] : json_.items()) {
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
      throw ConfigError(MemberPath(key) + ": unknown member");
  }
}

std::string RecordReader::MemberPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

}  // namespace boltbox
