/*
 * Recovers key/value rows from a damaged SQLite file in two passes that share one map, Rows.
 * SQLite itself runs first, because it can apply the write-ahead log. If it cannot finish,
 * PageReader decodes the raw page bytes by hand, going from page to cell to payload to record
 * without relying on links between tree pages. Both passes add rows with emplace, which keeps the
 * first value seen for a key, so the order of the passes decides which value wins.
 */
#include "platform/store/store_salvage.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

using Rows = std::map<std::string, StoredValue>;

constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: the first 16 bytes
constexpr size_t kHeaderSize = 100;
// What the store's SQLite build uses; a mended header assumes it when its own value is gone.
constexpr int kDefaultPageSize = 4096;
constexpr unsigned char kInteriorIndexPage = 0x02;
constexpr unsigned char kLeafIndexPage = 0x0A;

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The caller must have checked that at + width lies within bytes. Width is at most 4, or the high
// bytes are shifted out.
std::uint32_t BigEndian(const std::string& bytes, size_t at, size_t width) {
  std::uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

bool HasMagic(const std::string& bytes) {
  return bytes.size() >= sizeof(kMagic) && std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) == 0;
}

// The page size is a two-byte field, so 65536 does not fit and is stored as 1. Any value that is
// not a power of two from 512 to 65536 falls back to the default, which keeps the page arithmetic
// away from zero.
int PageSizeOf(const std::string& bytes) {
  if (!HasMagic(bytes) || bytes.size() < kHeaderSize) return kDefaultPageSize;
  const std::uint32_t raw = BigEndian(bytes, 16, 2);
  const std::uint32_t size = raw == 1 ? 65536 : raw;
  const bool powerOfTwo = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
  return powerOfTwo ? static_cast<int>(size) : kDefaultPageSize;
}

// A plain header for a file in the given journal mode; the page count is left for SQLite to take
// from the file's size.
std::string MendedHeader(bool walMode) {
  std::string header(kHeaderSize, '\0');
  std::memcpy(header.data(), kMagic, sizeof(kMagic));
  // Big-endian: 4096 is stored as the bytes 16 and 0.
  header[16] = static_cast<char>(kDefaultPageSize >> 8);
  header[17] = static_cast<char>(kDefaultPageSize & 0xff);
  // The write and read format versions: 2 makes SQLite look for a write-ahead log, 1 means a
  // rollback journal.
  header[18] = header[19] = walMode ? 2 : 1;
  // The payload fractions 64, 32 and 32 are fixed by the file format, and SQLite rejects a file
  // with other values.
  header[21] = 64;
  header[22] = 32;
  header[23] = 32;
  header[43] = 1;  // schema cookie
  header[47] = 4;  // schema format
  header[59] = 1;  // UTF-8
  return header;
}

// Reads the prefs table in key order from both ends; stops each direction at the first error.
void ReadInOrder(const fs::path& copy, Rows& rows, Salvage& salvage) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite usually hands back a handle even when opening fails, and that handle must be closed
  // too.
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
  if (raw == nullptr) return;

  // Returns the last key reached, or nothing if no row could be read. With stopAt set, it ends at
  // that key, where the other direction already got to.
  const auto scan = [&](const char* sql, const std::optional<std::string>& stopAt) -> std::optional<std::string> {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> last;
    int resultCode = SQLITE_ROW;
    while ((resultCode = sqlite3_step(statement)) == SQLITE_ROW) {
      if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) continue;
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
      if (stopAt && key == *stopAt) break;
      switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER: rows.emplace(key, std::int64_t{sqlite3_column_int64(statement, 1)}); break;
        case SQLITE_FLOAT: rows.emplace(key, sqlite3_column_double(statement, 1)); break;
        case SQLITE_TEXT:
          rows.emplace(key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                                        static_cast<size_t>(sqlite3_column_bytes(statement, 1))));
          break;
        default: break;
      }
      last = std::move(key);
    }
    // Only the forward scan, which has no stopAt, can prove the table whole. A backward scan that
    // ends normally says nothing about the gap that stopped the forward one.
    if (resultCode == SQLITE_DONE && !stopAt) salvage.complete = true;
    sqlite3_finalize(statement);
    return last;
  };

  const std::optional<std::string> lastForward = scan("SELECT key, value FROM prefs ORDER BY key", std::nullopt);
  if (salvage.complete) return;
  salvage.lostAfter = lastForward.value_or("");
  // When the forward scan read nothing, a key of one zero byte stands in, so stopAt is still set
  // and this scan cannot mark the salvage complete.
  const std::optional<std::string> lastBackward =
      scan("SELECT key, value FROM prefs ORDER BY key DESC", lastForward.value_or(std::string(1, '\0')));
  salvage.lostBefore = lastBackward.value_or("");
}

struct Cursor {
  size_t at;
  size_t end;
};

// Seven bits per byte, high bit meaning more follow; a ninth byte gives all its eight bits. For
// example 0x82 0x2C is 2 * 128 + 44 = 300. The cursor moves past the bytes read.
std::optional<std::uint64_t> Varint(const std::string& bytes, Cursor& cursor) {
  std::uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (cursor.at >= cursor.end) return std::nullopt;
    const auto byte = static_cast<unsigned char>(bytes[cursor.at++]);
    if (i == 8) return (value << 8) | byte;
    value = (value << 7) | (byte & 0x7f);
    if ((byte & 0x80) == 0) return value;
  }
  return std::nullopt;
}

// Reads the pages of a file as SQLite lays out an index b-tree, which is how a table without row
// ids (the prefs table) is stored. Every bound is checked: the bytes may be anything.
class PageReader {
 public:
  // Keeps a reference, so the bytes must outlive the reader. Byte 20 of the header counts the
  // bytes reserved at the end of each page, which hold no cells.
  explicit PageReader(const std::string& bytes) : bytes_(bytes), pageSize_(PageSizeOf(bytes)) {
    const int reserved = HasMagic(bytes) && bytes.size() >= kHeaderSize ? static_cast<unsigned char>(bytes[20]) : 0;
    usable_ = pageSize_ - reserved;
  }

  void Collect(Rows& rows) const {
    const size_t pages = bytes_.size() / static_cast<size_t>(pageSize_);
    // Page 1 holds the schema, never rows.
    for (size_t page = 1; page < pages; ++page) CollectPage(page * static_cast<size_t>(pageSize_), rows);
  }

 private:
  // Interior pages of an index tree carry rows as well as child links, so both kinds are read. A
  // cell count too large for the page rejects the page; a bad cell offset skips only that cell.
  void CollectPage(size_t start, Rows& rows) const {
    const auto type = static_cast<unsigned char>(bytes_[start]);
    if (type != kLeafIndexPage && type != kInteriorIndexPage) return;
    const size_t headerSize = type == kLeafIndexPage ? 8 : 12;
    const std::uint32_t cells = BigEndian(bytes_, start + 3, 2);
    if (headerSize + 2 * cells > static_cast<size_t>(usable_)) return;
    for (std::uint32_t i = 0; i < cells; ++i) {
      const size_t offset = BigEndian(bytes_, start + headerSize + 2 * i, 2);
      if (offset < headerSize + 2 * cells || offset >= static_cast<size_t>(usable_)) continue;
      // An interior cell starts with a four-byte child page number, which is stepped over.
      Cursor cursor{start + offset + (type == kInteriorIndexPage ? 4 : 0), start + static_cast<size_t>(usable_)};
      if (const std::optional<std::string> payload = Payload(cursor)) ReadRecord(*payload, rows);
    }
  }

  // The cell's payload, following its overflow pages when it does not fit on the page.
  std::optional<std::string> Payload(Cursor& cursor) const {
    const std::optional<std::uint64_t> size = Varint(bytes_, cursor);
    if (!size || *size > bytes_.size()) return std::nullopt;
    const size_t total = static_cast<size_t>(*size);
    // SQLite's rule for how much of a payload stays on the page. With 4096 usable bytes the limits
    // are 1002 and 489. A payload of 5000 gives 489 + 4511 % 4092 = 908, which stays local and
    // leaves exactly one full overflow page. One of 2000 gives 2000, above the limit, so only 489
    // stay.
    const size_t maxLocal = static_cast<size_t>((usable_ - 12) * 64 / 255 - 23);
    const size_t minLocal = static_cast<size_t>((usable_ - 12) * 32 / 255 - 23);
    size_t local = total;
    if (total > maxLocal) {
      const size_t spill = minLocal + (total - minLocal) % static_cast<size_t>(usable_ - 4);
      local = spill <= maxLocal ? spill : minLocal;
    }
    if (cursor.at + local > cursor.end) return std::nullopt;
    std::string payload = bytes_.substr(cursor.at, local);
    if (local == total) return payload;
    if (cursor.at + local + 4 > cursor.end) return std::nullopt;
    std::uint32_t next = BigEndian(bytes_, cursor.at + local, 4);
    const size_t pages = bytes_.size() / static_cast<size_t>(pageSize_);
    for (size_t hops = 0; payload.size() < total; ++hops) {
      // Page numbers count from 1 and page 1 is never an overflow page. The hop limit ends a chain
      // that loops.
      if (next < 2 || next > pages || hops > pages) return std::nullopt;
      const size_t start = (next - 1) * static_cast<size_t>(pageSize_);
      const size_t chunk = std::min(total - payload.size(), static_cast<size_t>(usable_ - 4));
      payload.append(bytes_, start + 4, chunk);
      next = BigEndian(bytes_, start, 4);
    }
    return payload;
  }

  // A row is a record of exactly two columns: a text key and an integer, real or text value.
  static void ReadRecord(const std::string& payload, Rows& rows) {
    // Key "gold" with value 300 is 03 15 02, the four letters, then 01 2C: a three-byte header,
    // text type 21 for (21 - 13) / 2 = 4 bytes, and a two-byte integer.
    Cursor header{0, payload.size()};
    const std::optional<std::uint64_t> headerSize = Varint(payload, header);
    if (!headerSize || *headerSize > payload.size()) return;
    header.end = static_cast<size_t>(*headerSize);
    const std::optional<std::uint64_t> keyType = Varint(payload, header);
    const std::optional<std::uint64_t> valueType = Varint(payload, header);
    // Ending exactly at the header's end proves there are two columns, no more.
    if (!keyType || !valueType || header.at != header.end) return;
    if (*keyType < 13 || *keyType % 2 == 0) return;
    size_t at = header.end;
    const size_t keySize = static_cast<size_t>((*keyType - 13) / 2);
    if (at + keySize > payload.size()) return;
    std::string key = payload.substr(at, keySize);
    at += keySize;

    const std::uint64_t serial = *valueType;
    constexpr std::array<size_t, 7> kIntegerWidths = {0, 1, 2, 3, 4, 6, 8};
    if (serial >= 1 && serial <= 6) {
      const size_t width = kIntegerWidths[serial];
      // The value must fill the rest of the payload exactly, here and in the branches below;
      // otherwise the row is dropped.
      if (at + width != payload.size()) return;
      std::uint64_t bits = 0;
      for (size_t i = 0; i < width; ++i) bits = (bits << 8) | static_cast<unsigned char>(payload[at + i]);
      // Moving the value to the top and back down copies its sign bit: a single byte 0xFF shifts
      // by 56 and becomes -1.
      const unsigned shift = static_cast<unsigned>(64 - 8 * width);
      rows.emplace(std::move(key), static_cast<std::int64_t>(bits << shift) >> shift);
    } else if (serial == 8 || serial == 9) {
      if (at != payload.size()) return;
      // Types 8 and 9 are the integers 0 and 1, stored in the type alone with no value bytes.
      rows.emplace(std::move(key), static_cast<std::int64_t>(serial - 8));
    } else if (serial == 7) {
      if (at + 8 != payload.size()) return;
      std::uint64_t bits = 0;
      for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<unsigned char>(payload[at + i]);
      double value = 0;
      std::memcpy(&value, &bits, sizeof value);
      rows.emplace(std::move(key), value);
    } else if (serial >= 13 && serial % 2 == 1) {
      const size_t size = static_cast<size_t>((serial - 13) / 2);
      if (at + size != payload.size()) return;
      rows.emplace(std::move(key), payload.substr(at, size));
    }
  }

  const std::string& bytes_;
  int pageSize_;
  int usable_ = 0;
};

}  // namespace

Salvage SalvageRows(const fs::path& file) {
  Salvage salvage;
  Rows rows;
  std::error_code error;
  const fs::path copy = WithSuffix(file, ".salvage");
  const fs::path log = WithSuffix(file, "-wal");
  const bool hasLog = fs::exists(log, error);
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
  // SQLite finds a log only by name, beside its database, so the log's copy must be named after
  // the copy.
  if (!error && hasLog) fs::copy_file(log, WithSuffix(copy, "-wal"), fs::copy_options::overwrite_existing, error);

  if (!error) {
    std::string bytes = ReadAll(copy);
    if (!HasMagic(bytes) && bytes.size() > kHeaderSize) {
      bytes.replace(0, kHeaderSize, MendedHeader(hasLog));
      // Opening for both input and output overwrites the header in place; output alone would
      // truncate the rest of the copy.
      std::ofstream(copy, std::ios::binary | std::ios::in | std::ios::out) << bytes.substr(0, kHeaderSize);
    }
    ReadInOrder(copy, rows, salvage);
    if (!salvage.complete) PageReader(bytes).Collect(rows);
  }
  // Runs even when copying failed, and after ReadInOrder has closed the database. SQLite may have
  // created the side files itself.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(copy, suffix), error);

  salvage.rows.reserve(rows.size());
  for (auto& [key, value] : rows) salvage.rows.push_back(SalvagedRow{key, std::move(value)});
  return salvage;
}

}  // namespace engine
