#pragma once
// Strict reading of configuration records from JSON: every member must be present with the right
// type, and a member the record does not know is an error too (a misspelt name would otherwise
// leave its field silently at the default). Errors name the member's path, e.g. "powerUps[1].price".
#include <nlohmann/json.hpp>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace boltbox {

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ReadValue(const nlohmann::json& json, const std::string& path, int& out);
void ReadValue(const nlohmann::json& json, const std::string& path, float& out);
void ReadValue(const nlohmann::json& json, const std::string& path, bool& out);
void ReadValue(const nlohmann::json& json, const std::string& path, std::string& out);

// Reads an enumeration written as one of its names.
template <class E>
void ReadEnum(const nlohmann::json& json, const std::string& path, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names) {
  std::string text;
  ReadValue(json, path, text);
  std::string known;
  for (const auto& [name, value] : names) {
    if (name == text) {
      out = value;
      return;
    }
    known += (known.empty() ? "" : ", ") + std::string(name);
  }
  throw ConfigError(path + ": \"" + text + "\" is not one of " + known);
}

class RecordReader;

template <class T>
void ReadValue(const nlohmann::json& json, const std::string& path, std::vector<T>& out);

// Records provide `void ReadRecord(RecordReader&, T&)`, found by argument-dependent lookup.
template <class T>
requires requires(RecordReader& reader, T& record) { ReadRecord(reader, record); }
void ReadValue(const nlohmann::json& json, const std::string& path, T& out);

class RecordReader {
 public:
  RecordReader(const nlohmann::json& json, std::string path);

  template <class T>
  void Required(std::string_view key, T& out) {
    const std::string path = MemberPath(key);
    const auto it = json_.find(key);
    if (it == json_.end()) throw ConfigError(path + ": missing");
    seen_.emplace_back(key);
    ReadValue(*it, path, out);
  }
  // For members that only matter in some records (the power-up of a coin cell).
  template <class T>
  void Optional(std::string_view key, T& out) {
    if (json_.contains(key)) Required(key, out);
  }
  // Refuses members that were never read.
  void Finish() const;

  const std::string& path() const { return path_; }

 private:
  std::string MemberPath(std::string_view key) const;

  const nlohmann::json& json_;
  std::string path_;
  std::vector<std::string> seen_;
};

template <class T>
void ReadValue(const nlohmann::json& json, const std::string& path, std::vector<T>& out) {
  if (!json.is_array()) throw ConfigError(path + ": expected an array");
  out.clear();
  out.resize(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) ReadValue(json[i], path + "[" + std::to_string(i) + "]", out[i]);
}

template <class T>
requires requires(RecordReader& reader, T& record) { ReadRecord(reader, record); }
void ReadValue(const nlohmann::json& json, const std::string& path, T& out) {
  RecordReader reader(json, path);
  ReadRecord(reader, out);
  reader.Finish();
}

}  // namespace boltbox
