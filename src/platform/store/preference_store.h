#pragma once
// Every persistent player value lives here as one key of a small SQLite key/value table. Writes go
// straight to disk (one committed transaction per Set) and reads go straight to the database: there
// is no cache to lose and no save step to forget.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/store/stored_value.h"

namespace engine {

class PreferenceStore {
 public:
  // Opens (creating if needed) the store file and never fails. A file that is not a readable store
  // is moved aside to "<file>.corrupt-<n>" and a fresh store takes its place, holding every row that
  // could still be read from it (the loss is logged); when the location
  // cannot hold a store at all, this run keeps its preferences in memory (Path() is then empty).
  static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file);
  static std::unique_ptr<PreferenceStore> InMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A missing key, or a key last stored with another type, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  // The stored value as text, whatever its type (an integer in decimal, a float in its shortest
  // exact form, a string as it is); nothing for a missing key. For tools that show the profile.
  std::optional<std::string> ValueText(std::string_view key) const;
  // The value exactly as stored, whatever its type; nothing for a missing key. For readers that
  // convert another type themselves.
  std::optional<StoredValue> Get(std::string_view key) const;

  // Each returns once the value is committed; false (with a logged error) if the write failed.
  // A key keeps only its latest value and type. NaN is refused: the database cannot hold it.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Several integers in one committed transaction: after a kill either all are saved or none.
  bool SetInts(std::initializer_list<std::pair<std::string_view, int>> values);
  // Every write `writes` makes through this store (nested calls included) is committed together
  // when it returns: after a kill either all of them are saved or none. Reads inside see the writes
  // made so far. If `writes` throws, nothing of it is saved and the exception goes on.
  bool WriteTogether(const std::function<void()>& writes);

  // Writes committed through this store so far: a watcher re-reads only when it moved.
  std::uint64_t writeCount() const { return writes_; }

  // The store file; empty for a store in memory.
  const std::filesystem::path& Path() const;

 private:
  struct Connection;
  explicit PreferenceStore(std::unique_ptr<Connection> connection);
  bool Counted(bool saved) {
    writes_ += saved ? 1 : 0;
    return saved;
  }

  std::unique_ptr<Connection> connection_;
  std::uint64_t writes_ = 0;
  int together_ = 0;  // WriteTogether calls under way
};

}  // namespace engine
