/*
 * Keeps preferences as rows of one SQLite table. Connect checks that a file is a usable store and
 * prepares one lookup and one upsert, which Row and Upsert share among the reads and single
 * writes. Failures while opening travel as OpenError to OpenFile, which salvages a damaged file
 * into a fresh one or falls back to memory. Once open, a failed read is logged and treated as a
 * missing key, and a failed write is logged and returns false. A write commits by itself unless
 * SetInts or WriteTogether has opened a transaction; together_ marks the latter's, so nested calls
 * join it.
 */
#include "platform/store/preference_store.h"

#include <sqlite3.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>

#include "platform/engine/log.h"
#include "platform/store/journal_mode.h"
#include "platform/store/store_salvage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so every value keeps the storage class it was written
// with (INTEGER, REAL or TEXT); that class is the value's type when it is read back.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
// Upsert on the key also checks the table's layout: it fails to prepare unless key is the primary key.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kInMemoryName = ":memory:";
// Long enough to ride out another instance's commit, short enough not to freeze the main thread.
constexpr int kBusyTimeoutMs = 1000;
// The files SQLite keeps beside a database; they travel with it when it is moved aside.
constexpr std::array<const char*, 4> kFileSuffixes = {"", "-wal", "-shm", "-journal"};

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Declared in destruction order: the statements are finalized before the database closes.
struct Handles {
  Database db;
  Statement select;
  Statement upsert;
};

// Why a database could not be made ready; only thrown while opening.
struct OpenError : std::runtime_error {
  OpenError(int resultCode, const std::string& message) : std::runtime_error(message), code(resultCode) {}

  // True when the file itself is bad (not a database, damaged pages, a foreign table layout), as
  // opposed to a location that cannot be opened or written.
  bool FileIsDamaged() const {
    // Extended result codes carry the primary code in their low byte: 267, a special case of
    // corruption, gives 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  }

  int code;
};

// ROW and DONE are how a step reports success, so one check serves preparing and stepping. The
// message belongs to the connection's latest call, so this must directly follow the call it
// checks.
void Check(sqlite3* db, int resultCode) {
  if (resultCode != SQLITE_OK && resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) {
    throw OpenError(resultCode, sqlite3_errmsg(db));
  }
}

Statement Prepare(sqlite3* db, const char* sql, unsigned flags = 0) {
  sqlite3_stmt* statement = nullptr;
  Check(db, sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr));
  return Statement(statement);
}

std::string ColumnText(sqlite3_stmt* statement) {
  // The text is fetched before its length, because fetching may convert the value and the length
  // must be that of the converted text. Using the length keeps zero bytes inside a string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0)))
                         : std::string();
}

// Runs one statement; returns the first column of its first row, or nothing when it has no rows.
std::optional<std::string> Run(sqlite3* db, const char* sql) {
  const Statement statement = Prepare(db, sql);
  const int resultCode = sqlite3_step(statement.get());
  Check(db, resultCode);
  if (resultCode != SQLITE_ROW) return std::nullopt;
  // Copied out before the statement is finalized on return, since SQLite's text pointer dies with
  // it.
  return ColumnText(statement.get());
}

Handles Connect(const std::string& target) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(target.c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Owned before the result is checked: SQLite usually hands back a handle even when opening
  // fails, and that handle must still be closed. It is null only when there was no memory for one,
  // hence the message taken from the code alone.
  Database db(raw);
  if (raw == nullptr) throw OpenError(opened, sqlite3_errstr(opened));
  Check(raw, opened);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Closing would fold a leftover log into the file and delete it; a file that turns out damaged
  // must be moved aside exactly as it was found, log included.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite quietly opens a write-protected file read-only; every later write would then fail.
  if (sqlite3_db_readonly(raw, "main") == 1) throw OpenError(SQLITE_READONLY, "the file is read-only");

  // Nothing is written until the file has proven to be a store of ours.
  const std::optional<std::string> integrity = Run(raw, "PRAGMA quick_check");
  // An absent answer also differs from "ok", so it counts as damage.
  if (integrity != "ok") throw OpenError(SQLITE_CORRUPT, "integrity check: " + integrity.value_or("no answer"));
  // FULL syncs on every commit: a value that was set survives a crash and a power cut.
  Run(raw, "PRAGMA synchronous=FULL");
  // Declared after db, so if a later step throws they are finalized before the connection closes.
  Statement select;
  Statement upsert;
  try {
    Run(raw, kCreateTable);
    select = Prepare(raw, kSelect, SQLITE_PREPARE_PERSISTENT);
    upsert = Prepare(raw, kUpsert, SQLITE_PREPARE_PERSISTENT);
  } catch (const OpenError& failure) {
    // SQLITE_ERROR here means SQL that does not fit the schema. A prefs table without a value
    // column survives CREATE TABLE IF NOT EXISTS, and then the lookup fails to prepare. Recoding
    // it as corruption makes OpenFile move the file aside; other failures, such as a locked file,
    // pass unchanged.
    if ((failure.code & 0xff) != SQLITE_ERROR) throw;
    throw OpenError(SQLITE_CORRUPT, std::string("unexpected table layout: ") + failure.what());
  }

  // An in-memory database cannot take either of these journal modes. For a file the switch waits
  // until the checks are done, because it may write to the file.
  if (target != kInMemoryName) {
    const std::string pragma = std::string("PRAGMA journal_mode=") + kStoreJournalMode;
    const std::optional<std::string> mode = Run(raw, pragma.c_str());
    if (mode != kStoreJournalMode) {
      LogWarning(fmt::format("preferences: {} runs in journal mode {} instead of {}", target, mode.value_or("?"),
                             kStoreJournalMode));
    }
  }
  // The file has been accepted, so closing may again fold the log into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Handles{std::move(db), std::move(select), std::move(upsert)};
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Renames the file and its companions to the first free "<file>.corrupt-<n>"; returns that name.
fs::path MoveAside(const fs::path& file) {
  fs::path target;
  std::error_code error;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, fmt::format(".corrupt-{}", n).c_str());
    // All four names must be free. If only "prefs.db.corrupt-1-wal" is left from earlier, number 1
    // is still taken; otherwise a stale log would end up beside a database it does not belong to.
    const bool taken = std::any_of(kFileSuffixes.begin(), kFileSuffixes.end(), [&](const char* suffix) {
      // Looks at the link itself, so a symbolic link whose target is gone still counts as taken.
      return fs::exists(fs::symlink_status(WithSuffix(target, suffix), error));
    });
    if (!taken) break;
  }
  for (const char* suffix : kFileSuffixes) {
    const fs::path from = WithSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(from, error))) continue;
    fs::rename(from, WithSuffix(target, suffix), error);
    if (error) {
      // This code does not count as damage. OpenFile catches the error during recovery and goes on
      // in memory.
      throw OpenError(SQLITE_CANTOPEN,
                      fmt::format("could not move {} aside to {}: {}", from.string(), target.string(), error.message()));
    }
  }
  return target;
}

std::string Describe(const fs::path& path) { return path.empty() ? std::string("memory") : path.string(); }

// SQLite binds a null text pointer as NULL, so an empty view is bound through a real "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the caller's text must stay
  // alive until Release clears the binding.
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

// The reset ends the statement's hold on the database and lets it be bound again; clearing drops
// the pointers to the caller's text.
void Release(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

// Looks a key up; the value column stays readable until this goes out of scope.
class Row {
 public:
  // Uses the connection's one lookup statement, so two Rows on the same connection must not be
  // alive at once: the second would disturb the first. The key must outlive the Row, as its text
  // is bound without a copy.
  Row(const Handles& handles, const fs::path& where, std::string_view key) : statement_(handles.select.get()) {
    int resultCode = BindText(statement_, 1, key);
    if (resultCode == SQLITE_OK) resultCode = sqlite3_step(statement_);
    found_ = resultCode == SQLITE_ROW;
    if (resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) {
      LogError(fmt::format("preferences: could not read \"{}\" from {}: {}", key, Describe(where),
                           sqlite3_errmsg(handles.db.get())));
    }
  }
  ~Row() { Release(statement_); }
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  bool Found() const { return found_; }
  // False for a missing key as well as for another type, so the typed getters need one test for
  // both.
  bool Holds(int type) const { return found_ && sqlite3_column_type(statement_, 0) == type; }
  sqlite3_stmt* Statement() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
  bool found_ = false;
};

// The callback binds the value as parameter 2 and returns SQLite's result code. The first failure
// skips the remaining steps, and its message is read before the statement is released. True means
// the row is committed only when no transaction is open; inside one, the later COMMIT decides.
template <typename BindValue>
bool Upsert(const Handles& handles, const fs::path& where, std::string_view key, BindValue bindValue) {
  sqlite3_stmt* statement = handles.upsert.get();
  int resultCode = BindText(statement, 1, key);
  if (resultCode == SQLITE_OK) resultCode = bindValue(statement);
  if (resultCode == SQLITE_OK) resultCode = sqlite3_step(statement);
  const bool saved = resultCode == SQLITE_DONE;
  if (!saved) {
    LogError(fmt::format("preferences: could not save \"{}\" to {}: {}", key, Describe(where),
                         sqlite3_errmsg(handles.db.get())));
  }
  Release(statement);
  return saved;
}

// Writes the rows read from a damaged file into the fresh store, in one transaction.
size_t Restore(const Handles& handles, const fs::path& where, const Salvage& salvage) {
  size_t restored = 0;
  // With a sync on every commit, one transaction costs one sync instead of one for each row.
  sqlite3_exec(handles.db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const SalvagedRow& row : salvage.rows) {
    const bool saved = Upsert(handles, where, row.key, [&row](sqlite3_stmt* statement) {
      return std::visit(
          [statement](const auto& value) {
            using Value = std::decay_t<decltype(value)>;
            // Each stored type is bound as the same SQLite type, so the typed getters find the
            // restored values as they would the originals.
            if constexpr (std::is_same_v<Value, std::int64_t>) return sqlite3_bind_int64(statement, 2, value);
            if constexpr (std::is_same_v<Value, double>) return sqlite3_bind_double(statement, 2, value);
            if constexpr (std::is_same_v<Value, std::string>) return BindText(statement, 2, value);
            if constexpr (std::is_same_v<Value, std::monostate>) return sqlite3_bind_null(statement, 2);
          },
          row.value);
    });
    // A row that cannot be written is logged by Upsert and left out of the count; the others go
    // on.
    if (saved) ++restored;
  }
  if (sqlite3_exec(handles.db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(handles.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    LogError(fmt::format("preferences: could not save the rows recovered for {}: {}", where.string(),
                         sqlite3_errmsg(handles.db.get())));
    // The upserts counted so far were not committed, so nothing was restored.
    return 0;
  }
  return restored;
}

// An empty bound stands for that end of the table: with lostAfter empty and lostBefore "music",
// the text speaks of rows from the first key to "music".
std::string DescribeLoss(const Salvage& salvage) {
  if (salvage.complete) return "every row was read";
  const std::string after = salvage.lostAfter.empty() ? "the first key" : "\"" + salvage.lostAfter + "\"";
  const std::string before = salvage.lostBefore.empty() ? "the last key" : "\"" + salvage.lostBefore + "\"";
  return fmt::format("rows from {} to {} could not be read in order; those not found on intact pages are lost",
                     after, before);
}

}  // namespace

struct PreferenceStore::Connection {
  // Empty for a store in memory, which Describe turns into "memory" in the log.
  fs::path path;
  Handles handles;
};

PreferenceStore::PreferenceStore(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

// Defined here, after Connection, because unique_ptr needs the complete type to delete it.
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(
      new PreferenceStore(std::make_unique<Connection>(Connection{fs::path(), Connect(kInMemoryName)})));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& file) {
  // An absolute name keeps SQLite from reading a relative "file:..." name as a URI.
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  const std::string target = (error ? file : absolute).string();
  // Used twice: on the file as found, and again after MoveAside, when nothing has that name and
  // SQLite creates a new database.
  const auto open = [&] {
    auto store = std::unique_ptr<PreferenceStore>(
        new PreferenceStore(std::make_unique<Connection>(Connection{file, Connect(target)})));
    LogInfo("preferences: " + target);
    return store;
  };
  const auto keepInMemory = [&](const OpenError& failure) {
    LogError(fmt::format("preferences: cannot use {} ({}); this run keeps preferences in memory and saves nothing",
                         file.string(), failure.what()));
    return InMemory();
  };

  // SQLite accepts a file of 0 bytes as a new database and reports no damage, so the loss has to
  // be noticed before opening.
  if (fs::is_regular_file(file, error) && fs::file_size(file, error) == 0) {
    LogError(fmt::format("preferences: {} is empty (0 bytes); whatever it held is gone, a fresh store starts there",
                         file.string()));
  }
  try {
    return open();
  } catch (const OpenError& failure) {
    // A location that cannot be opened or written is no proof of damage, so the file stays where
    // it is.
    if (!failure.FileIsDamaged()) return keepInMemory(failure);
    try {
      // Must come before the move, since it reads the damaged file under its original name.
      const Salvage salvage = SalvageRows(file);
      const fs::path movedTo = MoveAside(file);
      auto store = open();
      const size_t restored = Restore(store->connection_->handles, file, salvage);
      LogError(fmt::format("preferences: {} is not a readable store ({}); moved it to {} and started afresh with "
                           "the {} rows that could still be read ({})",
                           file.string(), failure.what(), movedTo.string(), restored, DescribeLoss(salvage)));
      return store;
    } catch (const OpenError& secondFailure) {
      return keepInMemory(secondFailure);
    }
  }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const Row row(connection_->handles, connection_->path, key);
  // Nothing is converted: a key last written by SetFloat gives the default here, even if it holds
  // 3.0.
  if (!row.Holds(SQLITE_INTEGER)) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(row.Statement(), 0);
  // SQLite integers have 64 bits. A stored 3000000000 is above INT_MAX, 2147483647, and gives the
  // default instead of a wrapped number.
  return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Row row(connection_->handles, connection_->path, key);
  if (!row.Holds(SQLITE_FLOAT)) return defaultValue;
  const double value = sqlite3_column_double(row.Statement(), 0);
  // A finite value too large for a float, such as 1e39, gives the default. An infinity passes
  // through, since a float can hold it.
  return std::isfinite(value) && std::fabs(value) > FLT_MAX ? defaultValue : static_cast<float>(value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Row row(connection_->handles, connection_->path, key);
  return row.Holds(SQLITE_TEXT) ? ColumnText(row.Statement()) : std::string(defaultValue);
}

std::optional<std::string> PreferenceStore::ValueText(std::string_view key) const {
  const Row row(connection_->handles, connection_->path, key);
  if (row.Holds(SQLITE_INTEGER)) return std::to_string(sqlite3_column_int64(row.Statement(), 0));
  // Narrowed to float first so the text is short: 0.1f is stored as a double near 0.10000000149,
  // and prints as 0.1 only as a float.
  if (row.Holds(SQLITE_FLOAT)) return fmt::format("{}", static_cast<float>(sqlite3_column_double(row.Statement(), 0)));
  // Covers text and the remaining types. A key holding NULL gives an empty string, while a missing
  // key gives nullopt.
  if (row.Found()) return ColumnText(row.Statement());
  return std::nullopt;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  // True for a key whose value is NULL too. The temporary Row frees the lookup statement at the
  // end of this line.
  return Row(connection_->handles, connection_->path, key).Found();
}

std::optional<StoredValue> PreferenceStore::Get(std::string_view key) const {
  const Row row(connection_->handles, connection_->path, key);
  if (!row.Found()) return std::nullopt;
  switch (sqlite3_column_type(row.Statement(), 0)) {
    case SQLITE_INTEGER: return StoredValue(std::int64_t{sqlite3_column_int64(row.Statement(), 0)});
    case SQLITE_FLOAT: return StoredValue(sqlite3_column_double(row.Statement(), 0));
    case SQLITE_TEXT: return StoredValue(ColumnText(row.Statement()));
    // NULL and blobs end here: the key exists, so the result is an empty value and not nullopt.
    default: return StoredValue();
  }
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  return Counted(Upsert(connection_->handles, connection_->path, key,
                       [value](sqlite3_stmt* statement) { return sqlite3_bind_int(statement, 2, value); }));
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  // SQLite would store NaN as NULL, and GetFloat would then answer with the default as if nothing
  // had been saved.
  if (std::isnan(value)) {
    LogError(fmt::format("preferences: refused to save NaN as \"{}\"", key));
    return false;
  }
  return Counted(Upsert(connection_->handles, connection_->path, key, [value](sqlite3_stmt* statement) {
    // Widening to double is exact, so GetFloat gets the same float back.
    return sqlite3_bind_double(statement, 2, static_cast<double>(value));
  }));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Counted(Upsert(connection_->handles, connection_->path, key,
                       [value](sqlite3_stmt* statement) { return BindText(statement, 2, value); }));
}

bool PreferenceStore::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
  // SQLite transactions do not nest, so inside WriteTogether the values join the open one. Here
  // every value is tried even after a failure, because SetInt runs before saved is tested.
  if (together_ > 0) {
    bool saved = true;
    for (const auto& [key, value] : values) saved = SetInt(key, value) && saved;
    return saved;
  }
  sqlite3* db = connection_->handles.db.get();
  // IMMEDIATE takes the write lock at the start, so another instance's write is waited for here,
  // up to the busy timeout, and not halfway through the values.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogError(fmt::format("preferences: could not start a write to {}: {}", Describe(connection_->path), sqlite3_errmsg(db)));
    return false;
  }
  bool saved = true;
  for (const auto& entry : values) {
    const int value = entry.second;  // a copy: clang 14 cannot capture a structured binding
    // Testing saved first skips the rest after a failure. If the second of three values fails, the
    // third is not tried and the rollback takes the first back too.
    saved = saved && Upsert(connection_->handles, connection_->path, entry.first,
                            [value](sqlite3_stmt* statement) { return sqlite3_bind_int(statement, 2, value); });
  }
  if (saved && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  LogError(fmt::format("preferences: could not save {} values together to {}: {}", values.size(),
                       Describe(connection_->path), sqlite3_errmsg(db)));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PreferenceStore::WriteTogether(const std::function<void()>& writes) {
  // A nested call only adds its writes to the outer transaction. Its true is not yet a commit: the
  // outer call can still roll everything back.
  if (together_ > 0) {
    writes();
    return true;
  }
  sqlite3* db = connection_->handles.db.get();
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogError(fmt::format("preferences: could not start a write to {}: {}", Describe(connection_->path), sqlite3_errmsg(db)));
    return false;
  }
  // Raised only while a transaction is open, so SetInts and WriteTogether called from writes do
  // not try to begin another.
  ++together_;
  try {
    writes();
  } catch (...) {
    // Lowered on this path too; otherwise later calls would believe a transaction was open and
    // skip their own. The rollback comes before the exception goes on to the caller.
    --together_;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  --together_;
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  LogError(fmt::format("preferences: could not save values together to {}: {}", Describe(connection_->path), sqlite3_errmsg(db)));
  // A COMMIT that fails, for instance on a busy database, can leave the transaction open, and the
  // next BEGIN would then fail.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// The name as OpenFile received it, which may be relative although SQLite was given the absolute
// one.
const fs::path& PreferenceStore::Path() const { return connection_->path; }

}  // namespace engine
