/*
 * Checks the store of player preferences, a SQLite file with typed values under text keys. The
 * tests go from plain reads and writes in memory to reopening, grouped writes and competing
 * connections, then to damaged files, where the old file is moved aside and readable rows are
 * carried over. The last group uses child processes: a probe that opens a read-only store, and a
 * writer that reports each saved key through a pipe and is killed in mid-work. Small byte-level
 * helpers make the damage and compare files before and after.
 */
#include "platform/store/preference_store.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/log.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the helpers
// run with the test's own environment.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::TempFolder;

// Returns an empty string for a file that cannot be opened, so a comparison with known bytes fails
// if the file is missing.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The temporary stream is closed at the end of the statement, so a
// store opened next sees all bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens for reading and writing together, which keeps the bytes around the overwritten range;
// opening for output alone would empty the file. The file must already exist.
void OverwriteBytes(const fs::path& file, std::streamoff offset, const std::string& bytes) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(offset);
  out << bytes;
}

// Adds to the file name itself, so prefs.db becomes prefs.db-wal; the / operator would make a path
// below it.
fs::path WithSuffix(fs::path file, const std::string& suffix) { return file += suffix; }

// Appends rather than using "k" + number, which g++ 12 misreports under -O3 (-Wrestrict).
std::string Key(std::string_view prefix, size_t index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

// Gives each test a folder of its own and a path in it where no store exists yet.
class PreferenceStoreFileTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  const fs::path file_ = folder_.Path() / "prefs.db";
};

TEST(PreferenceStore, MissingKeysReadAsTheCallersDefault) {
  const auto store = PreferenceStore::InMemory();
  // An empty path is how a store says that it lives in memory; later tests use this to detect the
  // fallback.
  EXPECT_TRUE(store->Path().empty());
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_EQ(store->GetInt("level"), 0);
  EXPECT_EQ(store->GetInt("level", 7), 7);
  EXPECT_EQ(store->GetFloat("volume"), 0.0f);
  EXPECT_EQ(store->GetFloat("volume", 0.8f), 0.8f);
  EXPECT_EQ(store->GetString("name"), "");
  EXPECT_EQ(store->GetString("name", "player"), "player");
  // Unlike the typed getters this one takes no default, and nullopt keeps a missing key apart from
  // a stored empty string.
  EXPECT_EQ(store->ValueText("level"), std::nullopt);
}

// Values are not converted between types: the string "42" does not read as the number 42, and the
// integer 5 does not read as a float. HasKey ignores the type.
TEST(PreferenceStore, ReadingAsAnotherTypeGivesTheDefault) {
  const auto store = PreferenceStore::InMemory();
  ASSERT_TRUE(store->SetInt("int", 5));
  ASSERT_TRUE(store->SetFloat("float", 2.0f));
  ASSERT_TRUE(store->SetString("string", "42"));

  EXPECT_EQ(store->GetInt("int", -1), 5);
  EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("int", "none"), "none");

  EXPECT_EQ(store->GetFloat("float", -1.0f), 2.0f);
  EXPECT_EQ(store->GetInt("float", -1), -1);
  EXPECT_EQ(store->GetString("float", "none"), "none");

  EXPECT_EQ(store->GetString("string", "none"), "42");
  EXPECT_EQ(store->GetInt("string", -1), -1);
  EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);

  for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(store->HasKey(key)) << key;

  // Shown as text whatever the type, the float in its shortest exact form.
  ASSERT_TRUE(store->SetInt("negative", -7));
  ASSERT_TRUE(store->SetFloat("fraction", 0.1f));
  ASSERT_TRUE(store->SetString("empty", ""));
  const std::pair<const char*, const char*> shown[] = {
      {"int", "5"}, {"negative", "-7"}, {"float", "2"}, {"fraction", "0.1"}, {"string", "42"}, {"empty", ""}};
  for (const auto& [key, text] : shown) EXPECT_EQ(store->ValueText(key), text) << key;
}

// A key holds one value of one type. Each write replaces both, so the string is gone once the
// float is stored.
TEST(PreferenceStore, OverwriteKeepsOnlyTheLatestValueAndType) {
  const auto store = PreferenceStore::InMemory();
  ASSERT_TRUE(store->SetInt("coins", 10));
  ASSERT_TRUE(store->SetInt("coins", 25));
  EXPECT_EQ(store->GetInt("coins"), 25);

  ASSERT_TRUE(store->SetString("coins", "many"));
  EXPECT_EQ(store->GetString("coins"), "many");
  EXPECT_EQ(store->GetInt("coins", -1), -1);

  ASSERT_TRUE(store->SetFloat("coins", 1.5f));
  EXPECT_EQ(store->GetFloat("coins"), 1.5f);
  EXPECT_EQ(store->GetString("coins", "gone"), "gone");
  // Four successful writes were made to one key: 10, 25, "many" and 1.5. Overwriting counts like
  // any other write.
  EXPECT_EQ(store->writeCount(), 4u);
}

// The refusal shows in three places: the return value, a log line naming the key, and a write
// count that still stands at the first write.
TEST(PreferenceStore, NaNIsRefusedAndTheOldValueKept) {
  const auto store = PreferenceStore::InMemory();
  ASSERT_TRUE(store->SetFloat("volume", 0.5f));
  LogCapture log;
  EXPECT_FALSE(store->SetFloat("volume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(log.Contains("volume"));
  EXPECT_EQ(store->GetFloat("volume"), 0.5f);
  EXPECT_EQ(store->writeCount(), 1u) << "a refused write is not counted";
}

TEST_F(PreferenceStoreFileTest, EdgeValuesSurviveReopening) {
  // Includes both ends of the int range, where a conversion through a narrower or unsigned type
  // would show.
  const std::vector<int> ints = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX};
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     0.1f,
                                     -3.75f,
                                     std::numeric_limits<float>::denorm_min(),
                                     -std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     1.0f / 3.0f};
  // Quotes, parameter marks, control characters and text beyond ASCII must come back unchanged, as
  // must a string of 1 << 20 characters, one mebibyte.
  const std::vector<std::string> strings = {"",
                                            " ",
                                            "Gr\u00fc\u00dfe, \u4e16\u754c \U0001F529",
                                            "'; DROP TABLE prefs; --",
                                            "\"quoted\" 'single' ?1 :name @x $y %s \\n",
                                            "line\nbreak\ttab\r",
                                            std::string(1 << 20, 'x')};
  {
    // The inner scope closes this store before the next one opens, so the values below come from
    // the file and not from memory.
    const auto store = PreferenceStore::OpenFile(file_);
    ASSERT_EQ(store->Path(), file_);
    for (size_t i = 0; i < ints.size(); ++i) ASSERT_TRUE(store->SetInt(Key("int", i), ints[i]));
    for (size_t i = 0; i < floats.size(); ++i) ASSERT_TRUE(store->SetFloat(Key("float", i), floats[i]));
    for (size_t i = 0; i < strings.size(); ++i) ASSERT_TRUE(store->SetString(Key("string", i), strings[i]));
  }
  const auto store = PreferenceStore::OpenFile(file_);
  // The default 12345 is in neither number list, so a lost key cannot pass as a stored value.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt(Key("int", i), 12345), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    // Compares bits because 0.0f == -0.0f is true; with a plain comparison a lost sign would go
    // unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(Key("float", i), 12345.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  for (size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(store->GetString(Key("string", i), "default"), strings[i]) << i;
  }
}

TEST_F(PreferenceStoreFileTest, KeysAreDataNotSql) {
  // The empty string is a valid key. "Key" and "key" are separate entries, and "KEY", never
  // written, must not be found.
  const std::vector<std::string> keys = {"",
                                         "'",
                                         "k'); DROP TABLE prefs; --",
                                         "\"key\"",
                                         "key with spaces",
                                         "%",
                                         "\u00e9t\u00e9 \U0001F529",
                                         "Key",
                                         "key"};
  {
    const auto store = PreferenceStore::OpenFile(file_);
    // Each key stores its own index, so two keys that fell together would show up as a wrong
    // number.
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetInt(keys[i], static_cast<int>(i)));
  }
  const auto store = PreferenceStore::OpenFile(file_);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
  EXPECT_FALSE(store->HasKey("KEY"));
}

TEST_F(PreferenceStoreFileTest, EveryWriteIsVisibleAtOnceToAnotherConnection) {
  const auto first = PreferenceStore::OpenFile(file_);
  const auto second = PreferenceStore::OpenFile(file_);
  // Reading before the first write shows that this connection does not hold on to the old state:
  // the same read returns 3 once the other store has written.
  EXPECT_EQ(second->GetInt("level", -1), -1);
  ASSERT_TRUE(first->SetInt("level", 3));
  EXPECT_EQ(second->GetInt("level", -1), 3);
  ASSERT_TRUE(second->SetString("name", "ada"));
  EXPECT_EQ(first->GetString("name"), "ada");
  ASSERT_TRUE(first->SetInt("level", 4));
  EXPECT_EQ(second->GetInt("level", -1), 4);
}

// Grouped writes form one transaction. They become visible to others when the outermost call
// returns, and an exception undoes them all.
TEST_F(PreferenceStoreFileTest, WritesMadeTogetherAreSeenByAnotherConnectionAllAtOnceOrNotAtAll) {
  const auto store = PreferenceStore::OpenFile(file_);
  const auto other = PreferenceStore::OpenFile(file_);
  ASSERT_TRUE(store->WriteTogether([&] {
    store->SetInt("coins", 500);
    // A nested group joins the outer one. If it committed on its own, the check on the other
    // connection below would already find coins.
    store->WriteTogether([&] { store->SetInts({{"hammer", 2}, {"toolBox", 3}}); });
    store->SetString("orders", "order-1");
    EXPECT_EQ(store->GetInt("coins"), 500) << "reads inside see the writes made so far";
    EXPECT_FALSE(other->HasKey("coins")) << "nothing is committed before the end";
  }));
  EXPECT_EQ(other->GetInt("coins"), 500);
  EXPECT_EQ(other->GetInt("toolBox"), 3);
  EXPECT_EQ(other->GetString("orders"), "order-1");

  // The exception passes through to the caller after the writes are undone, so coins stay at 500
  // for both connections and not at 900.
  EXPECT_THROW(store->WriteTogether([&] {
    store->SetInt("coins", 900);
    store->SetString("orders", "order-1\norder-2");
    throw std::runtime_error("the grant failed");
  }),
               std::runtime_error);
  EXPECT_EQ(other->GetInt("coins"), 500) << "a failed batch saves nothing";
  EXPECT_EQ(store->GetString("orders"), "order-1");
  // A transaction left open by the failed batch would keep this write hidden from the other
  // connection.
  ASSERT_TRUE(store->SetInt("coins", 600)) << "the store writes on as before";
  EXPECT_EQ(other->GetInt("coins"), 600);
}

TEST_F(PreferenceStoreFileTest, AWriteBlockedByAnotherWriterFailsWithALoggedError) {
  const auto store = PreferenceStore::OpenFile(file_);
  ASSERT_TRUE(store->SetInt("level", 1));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, and holds it
  // until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    EXPECT_FALSE(store->SetInt("level", 2));
    EXPECT_TRUE(log.Contains("level"));
    // Reading goes on while another connection holds the write lock, and the refused write has
    // left no trace.
    EXPECT_EQ(store->GetInt("level"), 1);
  }
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // The same write succeeds once the lock is released, so the failure did not harm the store.
  EXPECT_TRUE(store->SetInt("level", 2));
  EXPECT_EQ(store->GetInt("level"), 2);
}

// Each case leaves something at the store's path that cannot serve as the store.
struct DamagedFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// GoogleTest finds this overload by its name and prints the case by name in place of the raw bytes
// of the struct.
void PrintTo(const DamagedFile& damaged, std::ostream* out) { *out << damaged.name; }

std::string PseudoRandomBytes(size_t count) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

const DamagedFile kDamagedFiles[] = {
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "these are not the preferences you are looking for"); }},
    {"RandomBytes", [](const fs::path& file) { WriteBytes(file, PseudoRandomBytes(8192)); }},
    {"ForeignTableLayout",
     [](const fs::path& file) {
       sqlite3* db = nullptr;
       sqlite3_open(file.c_str(), &db);
       // This file is a healthy database with a table of the expected name but other columns. It
       // has to be recognised by its layout, since nothing in it is unreadable.
       sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER, name TEXT); INSERT INTO prefs VALUES(1, 'k0')", nullptr,
                    nullptr, nullptr);
       sqlite3_close(db);
     }},
};

class PreferenceStoreDamagedFileTest : public PreferenceStoreFileTest,
                                       public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(PreferenceStoreDamagedFileTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
  GetParam().make(file_);
  // Taken before the store opens the file, as the measure for whether the moved copy is unchanged.
  const std::string damagedBytes = ReadBytes(file_);
  ASSERT_FALSE(damagedBytes.empty());
  const fs::path movedTo = WithSuffix(file_, ".corrupt-1");

  {
    LogCapture log;
    const auto store = PreferenceStore::OpenFile(file_);
    ASSERT_EQ(store->Path(), file_);
    const auto lines = log.Lines();
    // One line has to name both the original path and the copy, so that a reader of the log can
    // find the moved file.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(file_.string()) != std::string::npos && line.find(movedTo.string()) != std::string::npos;
    })) << "no log line names both " << file_ << " and " << movedTo;
    // The foreign table held 'k0' in its name column; it must not turn into a key of the new
    // store.
    EXPECT_FALSE(store->HasKey("k0"));
    ASSERT_TRUE(store->SetInt("level", 9));
  }
  // Comparing inside EXPECT_TRUE keeps the binary content out of the failure message.
  EXPECT_TRUE(ReadBytes(movedTo) == damagedBytes) << movedTo << " differs from the damaged file";

  LogCapture log;
  // The second opening finds a sound file: the new value is there, and nothing is moved or
  // reported again.
  const auto reopened = PreferenceStore::OpenFile(file_);
  EXPECT_EQ(reopened->GetInt("level"), 9);
  EXPECT_FALSE(log.Contains("corrupt"));
  EXPECT_FALSE(fs::exists(WithSuffix(file_, ".corrupt-2")));
}

// The empty prefix and the name function make the test names end in the case's own name, such as
// TextFile.
INSTANTIATE_TEST_SUITE_P(, PreferenceStoreDamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case damages a store of many rows the way files get damaged: a copy or a write cut short,
// the first bytes overwritten, one page gone bad.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
  int lostAtMost;      // of the 300 rows: a page holds about 75 of them
  const char* logged;  // how the loss is told
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// The damage is aimed by this page size, so it has to match the page size of the store's files.
constexpr int kPage = 4096;

// The limits follow from what each damage hits. SQLite's file header is the first 100 bytes, so
// losing it costs no rows. Half a file may cost up to 240 of 300, leaving at least 60. One page
// holds about 75 rows, and 85 leaves some room.
const Damage kDamages[] = {
    {"CutInHalf", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, 240,
     "could not be read"},
    {"OverwrittenHeader", [](const fs::path& file) { OverwriteBytes(file, 0, PseudoRandomBytes(100)); }, 0,
     "every row was read"},
    // The schema is gone with the first page: only the pages themselves can be read.
    {"OverwrittenFirstPage", [](const fs::path& file) { OverwriteBytes(file, 0, PseudoRandomBytes(kPage)); }, 0,
     "could not be read"},
    {"OneBadPage",
     [](const fs::path& file) {
       // Whole pages in the file. The integer division below picks the middle one: with 11 pages
       // it is page 5 counted from 0, starting at byte 20480. Aiming at a page boundary leaves the
       // neighbouring pages untouched.
       const auto pages = static_cast<std::streamoff>(fs::file_size(file) / kPage);
       OverwriteBytes(file, pages / 2 * kPage, std::string(kPage, '\xA5'));
     },
     85, "could not be read"},
};

class PreferenceStoreRecoveryTest : public PreferenceStoreFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PreferenceStoreRecoveryTest, KeepsEveryRowThatCanStillBeReadAndLogsTheLoss) {
  constexpr int kRows = 300;
  {
    const auto store = PreferenceStore::OpenFile(file_);
    // Each value is one letter repeated 40 times, chosen by the index: k0 holds a's and k27 holds
    // b's. A value that is damaged or put under the wrong key can thus be told from the right one.
    for (int i = 0; i < kRows; ++i) ASSERT_TRUE(store->SetString(Key("k", i), std::string(40, static_cast<char>('a' + i % 26))));
    ASSERT_TRUE(store->SetInt("levelUnlocked", 4));
    ASSERT_TRUE(store->SetInt("countCoin", 777));
    ASSERT_TRUE(store->SetFloat("volume", 0.25f));
    ASSERT_TRUE(store->SetString("dailyData", std::string(3000, 'd')));  // spills onto an overflow page
  }
  GetParam().apply(file_);
  const std::string damagedBytes = ReadBytes(file_);

  LogCapture log;
  const auto store = PreferenceStore::OpenFile(file_);
  ASSERT_EQ(store->Path(), file_);
  EXPECT_TRUE(ReadBytes(WithSuffix(file_, ".corrupt-1")) == damagedBytes);
  int recovered = 0;
  for (int i = 0; i < kRows; ++i) {
    // A missing row is only counted, but a row that did come back must be exact. Losing data is
    // tolerated within the limit; returning wrong data is not.
    if (!store->HasKey(Key("k", i))) continue;
    ++recovered;
    EXPECT_EQ(store->GetString(Key("k", i)), std::string(40, static_cast<char>('a' + i % 26))) << "a damaged value came back";
  }
  // For OneBadPage this asks for at least 300 - 85 = 215 rows.
  EXPECT_GE(recovered, kRows - GetParam().lostAtMost);
  // The four single keys are checked only where nothing may be lost, as they could have been on a
  // damaged page in the other cases.
  if (GetParam().lostAtMost == 0) {
    EXPECT_EQ(store->GetInt("levelUnlocked"), 4);
    EXPECT_EQ(store->GetInt("countCoin"), 777);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("dailyData"), std::string(3000, 'd'));
  } else {
    EXPECT_LT(recovered, kRows) << "the damage missed the table; the case proves nothing";
  }
  EXPECT_TRUE(log.Contains(GetParam().logged));
  // The working file used during recovery must be gone afterwards.
  EXPECT_FALSE(fs::exists(WithSuffix(file_, ".salvage")));
}

INSTANTIATE_TEST_SUITE_P(, PreferenceStoreRecoveryTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreFileTest, AnEmptyFileIsLoggedAndAMissingOneIsNot) {
  {
    LogCapture log;
    // The returned store is dropped at once, which closes it and leaves a sound file behind. A
    // first start is normal and must not be reported as an empty file.
    PreferenceStore::OpenFile(file_);
    EXPECT_FALSE(log.Contains("empty"));
  }
  // An existing file of zero bytes is different from a missing one: something has emptied it, so
  // it is logged, and the store still opens and accepts writes.
  fs::resize_file(file_, 0);
  LogCapture log;
  const auto store = PreferenceStore::OpenFile(file_);
  EXPECT_TRUE(log.Contains(file_.string() + " is empty"));
  EXPECT_TRUE(store->SetInt("level", 2));
}

TEST_F(PreferenceStoreFileTest, MovingAsideNeverReplacesAnEarlierCopy) {
  // The first number is taken in advance, so the new copy has to go to .corrupt-2 and leave the
  // earlier bytes alone.
  WriteBytes(WithSuffix(file_, ".corrupt-1"), "first damaged copy");
  WriteBytes(file_, "second damaged copy");
  const auto store = PreferenceStore::OpenFile(file_);
  EXPECT_EQ(store->Path(), file_);
  EXPECT_EQ(ReadBytes(WithSuffix(file_, ".corrupt-1")), "first damaged copy");
  EXPECT_EQ(ReadBytes(WithSuffix(file_, ".corrupt-2")), "second damaged copy");
}

// The write-ahead log beside a damaged file holds the newest part of its data; left in place, SQLite
// would delete it or replay it into the fresh store.
TEST_F(PreferenceStoreFileTest, ALeftoverLogIsMovedAsideWithItsFile) {
  const fs::path log = WithSuffix(file_, "-wal");
  const fs::path savedLog = folder_.Path() / "saved-wal";
  {
    const auto store = PreferenceStore::OpenFile(file_);
    // 50 values of 200 characters are about 10,000 bytes, which spreads the table over several
    // pages.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(store->SetString(Key("k", i), std::string(200, 'o')));
  }
  {
    // Closing folded the log into the file; this change leaves a log that lacks the first page, so
    // only the damaged file could have answered.
    const auto store = PreferenceStore::OpenFile(file_);
    ASSERT_TRUE(store->SetString("k10", std::string(200, 'n')));
    // Copied while the store is still open, because closing it folds the log into the file and
    // removes it.
    fs::copy_file(log, savedLog);
  }
  WriteBytes(file_, "damaged");
  // Put back only after the store has closed and the main file is overwritten, which gives the
  // state of a damaged file with its log still beside it.
  fs::rename(savedLog, log);
  const std::string logBytes = ReadBytes(log);

  const auto store = PreferenceStore::OpenFile(file_);
  ASSERT_EQ(store->Path(), file_);
  EXPECT_TRUE(ReadBytes(WithSuffix(file_, ".corrupt-1")) == "damaged") << "the file was changed before it was moved";
  // The copy's log keeps the -wal ending after the number, so the pair still has the names by
  // which SQLite matches a log to its file.
  EXPECT_TRUE(ReadBytes(WithSuffix(file_, ".corrupt-1-wal")) == logBytes) << "the log was not moved intact";
  EXPECT_FALSE(store->HasKey("k0"));
  EXPECT_TRUE(store->SetInt("level", 2));
  EXPECT_EQ(store->GetInt("level"), 2);
}

TEST_F(PreferenceStoreFileTest, AnUnusableLocationFallsBackToMemory) {
  const fs::path notAFolder = folder_.Path() / "not-a-folder";
  WriteBytes(notAFolder, "a file where a folder should be");
  // The path leads through a regular file, so neither the folder nor the database can be created
  // there.
  const fs::path file = notAFolder / "prefs.db";

  LogCapture log;
  const auto store = PreferenceStore::OpenFile(file);
  EXPECT_TRUE(store->Path().empty());
  EXPECT_TRUE(log.Contains(file.string()));
  // The store in memory accepts writes and returns them, so the caller can go on without a special
  // case.
  EXPECT_TRUE(store->SetInt("level", 4));
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_EQ(ReadBytes(notAFolder), "a file where a folder should be");
}

// What tests/helpers/store_probe saw of a store file, and everything it printed.
struct ProbeRun {
  // Stays at -1 if the helper could not be started, which no real exit code equals.
  int exitCode = -1;
  std::string output;
  // The text after "probe <key>=" on its line, or "(missing)".
  std::string Value(std::string_view key) const {
    // For the line "probe level=-1" and the key level, the prefix is "probe level=" and the result
    // is "-1". The equals sign keeps a key from matching a longer one that begins the same way.
    const std::string prefix = "probe " + std::string(key) + "=";
    const size_t at = output.find(prefix);
    if (at == std::string::npos) return "(missing)";
    const size_t from = at + prefix.size();
    // If the last line has no line break, find returns npos and the length becomes very large;
    // substr then stops at the end of the text.
    return output.substr(from, output.find('\n', from) - from);
  }
};

// Runs the helper to its end and collects its exit code with everything it printed. The user is
// passed on as a third argument only when one is given.
ProbeRun RunStoreProbe(const fs::path& file, std::optional<uid_t> user, const fs::path& outputFile) {
  const std::string program = std::string(BOLTBOX_TEST_HELPERS_DIR) + "/store_probe";
  std::vector<std::string> args = {program, file.string()};
  if (user) args.push_back(std::to_string(*user));
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change until the process has been
  // started. The closing null marks the end of the list.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Follows the opening of standard output, because it copies that descriptor; done first, errors
  // would go to the test's own output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ProbeRun run;
  // posix_spawn returns its error number directly, so the result is compared with 0 and errno is
  // not consulted.
  if (spawned != 0) {
    run.output = "cannot start " + program;
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A helper ended by a signal is reported as 128 plus the signal number, so SIGKILL, number 9,
  // gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Read after waitpid, when the helper can no longer be writing.
  run.output = ReadBytes(outputFile);
  return run;
}

constexpr uid_t kNobody = 65534;

// File permissions do not bind root, so as root the store is opened by a child process that has
// become the unprivileged user nobody, while the folder and the file stay root's (readable by all).
// Anyone else opens it from a child process too, with their own write permission taken away.
TEST_F(PreferenceStoreFileTest, AReadOnlyFolderFallsBackToMemoryAndKeepsTheFile) {
  {
    const auto store = PreferenceStore::OpenFile(file_);
    ASSERT_TRUE(store->SetInt("level", 6));
  }
  // Kept to show at the end that the attempt to open the store changed no byte of it.
  const std::string bytes = ReadBytes(file_);
  using fs::perms;
  const bool root = geteuid() == 0;
  // As root the reader is another user, so group and others need the right as well; otherwise the
  // owner's is enough.
  const perms read = root ? perms::owner_read | perms::group_read | perms::others_read : perms::owner_read;
  // On a folder the execute right allows reaching the files in it by name. Without it the probe
  // could not even find the store.
  const perms enter = root ? perms::owner_exec | perms::group_exec | perms::others_exec : perms::owner_exec;
  fs::permissions(file_, read);
  fs::permissions(folder_.Path(), read | enter);

  // The probe's output needs a folder of its own: the store's folder is read-only by now, and its
  // listing is checked below.
  const TempFolder outputs;
  const ProbeRun run = RunStoreProbe(file_, root ? std::optional(kNobody) : std::nullopt, outputs.Path() / "probe.log");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Value("path"), "") << "the store runs in memory\n" << run.output;
  EXPECT_EQ(run.Value("level"), "-1") << "what is on disk is not read";
  EXPECT_EQ(run.Value("set"), "1");
  EXPECT_EQ(run.Value("after"), "7");
  EXPECT_NE(run.output.find(file_.string()), std::string::npos) << "the error names the file\n" << run.output;

  EXPECT_TRUE(ReadBytes(file_) == bytes) << "the file was changed";
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"prefs.db"}) << "no log, no shared-memory file, nothing moved aside";
  // Write access comes back so that the fixture can delete the folder and the store can be opened
  // normally.
  fs::permissions(folder_.Path(), perms::owner_all, fs::perm_options::add);
  fs::permissions(file_, perms::owner_write, fs::perm_options::add);
  // Still the 6 from the start; the 7 that the probe read back lived only in its memory.
  EXPECT_EQ(PreferenceStore::OpenFile(file_)->GetInt("level"), 6);
}

// Runs tests/helpers/store_writer on a store file and reads the keys it acknowledges.
class WriterProcess {
 public:
  // Starts the writer with the pipe's write end as descriptor 3. Without a count the helper gets
  // no limit, and the caller is expected to kill it.
  WriterProcess(const fs::path& file, int round, std::optional<int> count) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    acks_ = fds[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // If the write end already has number 3, the copy is not needed and closing it afterwards
    // would close the very descriptor the writer uses.
    if (fds[1] != kAckDescriptor) {
      posix_spawn_file_actions_adddup2(&actions, fds[1], kAckDescriptor);
      posix_spawn_file_actions_addclose(&actions, fds[1]);
    }
    const std::string program = std::string(BOLTBOX_TEST_HELPERS_DIR) + "/store_writer";
    std::vector<std::string> args = {program, file.string(), std::to_string(round)};
    if (count) args.push_back(std::to_string(*count));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end. While any copy is open, reading never reaches the
    // end of the pipe and LastAck would block.
    close(fds[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
  }
  ~WriterProcess() {
    // Wait sets the pid to -1 once the process has been collected. Passing that to kill would
    // signal every process the user may reach, so this check must stay.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(acks_);
  }
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;

  // Blocks until the writer acknowledged its first key; false if it ended first.
  bool WaitForFirstAck() {
    // Reads until one whole line is there; part of a line does not yet count as an
    // acknowledgement.
    while (received_.find('\n') == std::string::npos) {
      if (!ReadMore()) return false;
    }
    return true;
  }

  // The raw wait status once the writer has ended.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // Marks the process as collected, so the destructor neither kills nor waits for it again.
    pid_ = -1;
    return status;
  }

  int KillAndWait() {
    // SIGKILL cannot be caught, so the writer gets no chance to finish a write or close its store.
    kill(pid_, SIGKILL);
    return Wait();
  }

  // Reads to the end of the pipe (the writer must have ended); -1 when nothing was acknowledged.
  int LastAck() {
    while (ReadMore()) {
    }
    // Only complete lines count. From "0\n1\n2" the last break is at position 3 and the one before
    // at 1, so the result is 1; the 2 may have been cut off by the kill.
    const size_t end = received_.rfind('\n');
    if (end == std::string::npos) return -1;
    // With end at 0 the subtraction would wrap around to the largest value and the search would
    // cover the whole text.
    const size_t previous = end == 0 ? std::string::npos : received_.rfind('\n', end - 1);
    const size_t begin = previous == std::string::npos ? 0 : previous + 1;
    return std::stoi(received_.substr(begin, end - begin));
  }

 private:
  static constexpr int kAckDescriptor = 3;

  // Appends what the pipe has to offer, blocking while it is empty and still open. A read
  // interrupted by a signal is repeated; the end of the pipe and an error both return false.
  bool ReadMore() {
    char buffer[4096];
    ssize_t got;
    do {
      got = read(acks_, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    received_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int acks_ = -1;
  // Holds everything read so far. WaitForFirstAck may take in more than one line, and LastAck
  // needs those bytes too.
  std::string received_;
};

// The value store_writer puts under k<i> in a given round.
::testing::AssertionResult HoldsWrittenValue(const PreferenceStore& store, int round, int i) {
  const std::string key = Key("k", i);
  // Round and index together make the value, so one left from an earlier round is noticed: k7 is
  // 100007 in round 1 and 200007 in round 2. As 7 % 3 is 1, k7 is stored as a float.
  const int value = round * 100000 + i;
  bool matches = false;
  switch (i % 3) {
    case 0: matches = store.GetInt(key, -1) == value; break;
    case 1: matches = store.GetFloat(key, -1.0f) == static_cast<float>(value); break;
    default: matches = store.GetString(key) == std::to_string(value); break;
  }
  if (matches) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << key << " does not hold " << value << " from round " << round;
}

TEST_F(PreferenceStoreFileTest, ValuesWrittenByAnotherProcessAreRead) {
  WriterProcess writer(file_, 1, 30);
  // Waiting before reading works because 30 short lines fit into the pipe; a writer with far more
  // to report would block on a full pipe and never end.
  const int status = writer.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
  // Keys count from 0, so 30 writes end with k29, and k30 must not exist.
  ASSERT_EQ(writer.LastAck(), 29);

  const auto store = PreferenceStore::OpenFile(file_);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(HoldsWrittenValue(*store, 1, i));
  EXPECT_FALSE(store->HasKey("k30"));
}

// The writer is killed at a random moment in each round, on the same file each time, so every round
// also recovers the log of a writer that died mid-stream.
TEST_F(PreferenceStoreFileTest, EveryAcknowledgedWriteSurvivesSigkill) {
  // The fixed seed repeats the same delays, though the exact point reached by the writer still
  // depends on the machine.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMs(5, 60);
  for (int round = 1; round <= 8; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    WriterProcess writer(file_, round, std::nullopt);
    // Ensures that the round has at least one acknowledged write to check, however short the delay
    // after it.
    ASSERT_TRUE(writer.WaitForFirstAck());
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    const int status = writer.KillAndWait();
    // A writer that ended by itself would make the round prove nothing about being killed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early, status " << status;
    const int last = writer.LastAck();
    ASSERT_GE(last, 0);

    const auto store = PreferenceStore::OpenFile(file_);
    ASSERT_EQ(store->Path(), file_);
    // Checks up to the last acknowledged key only. A later key may have been saved without its
    // acknowledgement arriving, so nothing is claimed about it.
    for (int i = 0; i <= last; ++i) ASSERT_TRUE(HoldsWrittenValue(*store, round, i));
  }
  // A kill must not look like damage: in none of the eight rounds may the store have been moved
  // aside.
  EXPECT_FALSE(fs::exists(WithSuffix(file_, ".corrupt-1")));
}

}  // namespace
}  // namespace engine
