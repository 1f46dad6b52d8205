/*
 * Pins the saved profile's format: which key an accessor uses, what it reads when nothing is
 * stored, and how it treats values of the wrong type or range. The fixture tests work from two
 * sides, writing through the accessors and reading the raw store or the reverse, since both reach
 * the engine's preference store. Keys are mostly spelled out as text, so a changed constant shows
 * up as a failure and not as a silent loss of saved data. The damaged-value test writes a database
 * file with SQLite directly and then opens it through an engine.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include "game/state/data_keynames.h"
#include "game/state/profile_defaults.h"
#include "game/state/profile_store.h"
#include "game/state/service_data.h"
#include "game/state/service_key.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/preference_store.h"

using namespace boltbox;
using engine::MakeLocalDateTime;

namespace {

// `store` is a reference bound when the fixture is built, which is why it is declared after the
// engine. The test that swaps in a file store makes its own engine instead of using this fixture.
struct ProfileFixture : ::testing::Test {
  engine::Engine engine;
  engine::ManualWallClock* clock = nullptr;
  engine::PreferenceStore& store = engine.prefs();

  ProfileFixture() {
    auto manual = std::make_unique<engine::ManualWallClock>(MakeLocalDateTime(2024, 5, 10, 12, 0, 0));
    clock = manual.get();
    engine.setWallClock(std::move(manual));
  }
};

struct FlagAccessor {
  std::string_view key;
  // The accessor names are overloaded: without an argument they read, with one they write. The
  // pointer's type selects the reading form when the table takes the address.
  bool (*get)();
  bool freshValue;
};

// A new flag added here is covered by the default, default-text and stored-integer checks without
// further code. The key is the saved spelling and may differ from the accessor's name, as
// "theFirstPLay" does.
const FlagAccessor kFlags[] = {
    {"is_free_spin", &UserData::Is_free_spin, true},
    {"is_heart_infinite", &UserData::Is_heart_infinite, false},
    {"quitLose", &UserData::quitLose, false},
    {"resetData", &UserData::resetData, true},
    {"endCampainWinStreak", &UserData::EndCampainWinStreak, false},
    {"firstOpenWinStreak", &UserData::FirstOpenWinStreak, true},
    {"statusMusic", &UserData::statusMusic, true},
    {"statusSound", &UserData::statusSound, true},
    {"statusVibrate", &UserData::statusVibrate, true},
    {"theFirstPLay", &UserData::theFirstPlay, true},
    {"isRated", &UserData::IsRated, false},
    {"keyNoAd", &ServiceData::noAds, false},
    {"keyPlayedGame", &ServiceData::playedGame, false},
};

// No fresh value is kept because these strings all start out empty.
struct StringAccessor {
  std::string_view key;
  std::string (*get)();
};

const StringAccessor kStrings[] = {
    {"oldDay", &UserData::OldDay},
    {"dateQuitSpin", &UserData::DateQuitSpin},
    {"dayStartTimeInfinity", &UserData::dayStartTimeInfinity},
    {"dayStartTimeHeart", &UserData::dayStartTimeHeart},
    {"latsTimeOpenGame", &UserData::latsTimeOpenGame},
    {"dayStartWinStreak", &UserData::dayStartWinStreak},
    {"dailyData", &UserData::DailyData},
    {"firstDayStringData", &UserData::firstDayStringData},
};

}  // namespace

TEST_F(ProfileFixture, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(UserData::CountCoin(), 0);
  EXPECT_EQ(UserData::CountHeart(), 5);
  EXPECT_EQ(UserData::LevelUnlocked(), 1);
  EXPECT_EQ(UserData::LevelRandom(), -1);
  EXPECT_EQ(UserData::Session(), 0);
  EXPECT_EQ(UserData::DayActive(), 0);
  EXPECT_EQ(UserData::CountSpinDay(), 0);
  EXPECT_EQ(UserData::SecondsQuitSpin(), 0);
  EXPECT_EQ(UserData::intervalInfinityHeart(), 0);
  EXPECT_EQ(UserData::WinStreak(), 0);
  EXPECT_EQ(UserData::GetValuePowerUp("Hole"), 0);
  EXPECT_EQ(ServiceData::videoCount(), 0);
  EXPECT_EQ(ServiceData::interCount(), 0);
  for (const auto& flag : kFlags) EXPECT_EQ(flag.get(), flag.freshValue) << flag.key;
  for (const auto& text : kStrings) EXPECT_EQ(text.get(), "") << text.key;
  // By now the heart count has been read as 5, yet the key is still absent, so a missing key
  // remains distinguishable from a stored 5.
  EXPECT_FALSE(store.HasKey("countHeart")) << "reading never writes a default";

  // The same defaults as text, for tools that check the profile without its accessors.
  for (const auto& flag : kFlags) EXPECT_EQ(ProfileDefaultText(flag.key), flag.freshValue ? "1" : "0") << flag.key;
  for (const auto& text : kStrings) EXPECT_EQ(ProfileDefaultText(text.key), "") << text.key;
  // The accessors are called while the store is still empty, so the numbers are the defaults in
  // effect, and the text table is compared with them and not with a second list of constants.
  const std::pair<std::string_view, int> ints[] = {
      {"countCoin", UserData::CountCoin()},         {"countHeart", UserData::CountHeart()},
      {"levelUnlocked", UserData::LevelUnlocked()}, {"levelRandom", UserData::LevelRandom()},
      {"session", UserData::Session()},             {"dayActive", UserData::DayActive()},
      {"countSpinDay", UserData::CountSpinDay()},   {"secondsQuitSpin", UserData::SecondsQuitSpin()},
      {"winStreak", UserData::WinStreak()},         {"intervalInfinityHeart", UserData::intervalInfinityHeart()},
      {"powerUpToolBox", UserData::GetValuePowerUp("ToolBox")}, {"keyVideoCount", ServiceData::videoCount()},
      {"keyInterCount", ServiceData::interCount()}};
  for (const auto& [key, value] : ints) EXPECT_EQ(ProfileDefaultText(key), std::to_string(value)) << key;
  // A tier key is recognised by its number, without being listed. The names below come close and
  // are refused: no tier, a tier with a leading zero, an unknown power-up and a wrong coin key.
  // They give nullopt, which differs from the empty text of a known string key.
  EXPECT_EQ(ProfileDefaultText("statusGetWinStreak10"), "0");
  for (const char* other : {"coins", "powerUpSaw", "statusGetWinStreak", "statusGetWinStreak07"})
    EXPECT_EQ(ProfileDefaultText(other), std::nullopt) << other;
}

TEST_F(ProfileFixture, FlagsAreTrueOnlyForTheStoredInteger1) {
  // Storing 2 separates "equals 1" from "is not zero". The stored 0 matters for flags whose fresh
  // value is true: the stored value has to win over the default.
  for (const auto& flag : kFlags) {
    store.SetInt(flag.key, 2);
    EXPECT_FALSE(flag.get()) << flag.key << " = 2";
    store.SetInt(flag.key, 1);
    EXPECT_TRUE(flag.get()) << flag.key << " = 1";
    store.SetInt(flag.key, 0);
    EXPECT_FALSE(flag.get()) << flag.key << " = 0";
  }
  // Writing goes through the accessor here and is read raw. The fallback of -1 tells a stored 0
  // from a key that was never written.
  UserData::statusMusic(false);
  EXPECT_EQ(store.GetInt("statusMusic", -1), 0);
  UserData::statusMusic(true);
  EXPECT_EQ(store.GetInt("statusMusic", -1), 1);
}

TEST_F(ProfileFixture, KeysAreTheSavedSpellings) {
  // The constant is named keyNoAds but holds "keyNoAd". Setting the longer spelling must leave
  // adverts on, and correcting the constant's text would cut existing saves off from their
  // purchase.
  store.SetInt("keyNoAds", 1);
  EXPECT_FALSE(ServiceData::noAds()) << "adverts are removed under keyNoAd only";
  ServiceData::noAds(true);
  EXPECT_EQ(store.GetInt(ServiceKey::keyNoAds), 1);
  EXPECT_EQ(ServiceKey::keyNoAds, "keyNoAd");

  // The saved key has a capital L, so a 0 under the ordinary spelling is ignored and the fresh
  // value, true, still applies.
  store.SetInt("theFirstPlay", 0);
  EXPECT_TRUE(UserData::theFirstPlay()) << "theFirstPlay is not the first-run key";
  UserData::theFirstPlay(false);
  EXPECT_EQ(store.GetInt("theFirstPLay", -1), 0);
  EXPECT_EQ(DataKeynames::theFirstPlay, "theFirstPLay");

  UserData::latsTimeOpenGame("x");
  EXPECT_EQ(store.GetString("latsTimeOpenGame"), "x");
}

TEST_F(ProfileFixture, KeyFamiliesAppendTheNameOrTierWithoutSeparator) {
  UserData::SetValuePowerUp("Hammer", 3);
  EXPECT_EQ(store.GetInt("powerUpHammer", -1), 3);
  EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 3);
  EXPECT_EQ(UserData::GetValuePowerUp("Hole"), 0);

  EXPECT_FALSE(UserData::GetStatusReceivePowerUpFree("ToolBox"));
  // Takes no value: calling it marks the gift as received by storing 1.
  UserData::SetStatusReceivePowerUpFree("ToolBox");
  EXPECT_EQ(store.GetInt("receivePowerUpFreeToolBox", -1), 1);
  EXPECT_TRUE(UserData::GetStatusReceivePowerUpFree("ToolBox"));

  UserData::SetStatusGetWinStreak(10, true);
  EXPECT_EQ(store.GetInt("statusGetWinStreak10", -1), 1);
  EXPECT_TRUE(UserData::GetStatusGetWinStreak(10));
  // The key for tier 1 is the beginning of the key for tier 10, so this checks that the whole key
  // is matched.
  EXPECT_FALSE(UserData::GetStatusGetWinStreak(1));
  // Clearing a tier stores 0 and keeps the key.
  UserData::SetStatusGetWinStreak(10, false);
  EXPECT_EQ(store.GetInt("statusGetWinStreak10", -1), 0);
}

TEST_F(ProfileFixture, NothingIsCached) {
  UserData::CountCoin(40);
  // Changes the value behind the accessor's back; an accessor that remembered its own write would
  // still return 40.
  store.SetInt("countCoin", 7);
  EXPECT_EQ(UserData::CountCoin(), 7);
}

// A hand-edited or damaged store: each raw SQL value under a key, what the profile reads and how
// loudly it says so.
struct StoredCase {
  const char* key;
  // Pasted into the SQL statement as it stands, so the literal decides the stored type: '4' with
  // quotes is text, 777.0 a real number and x'01' a blob.
  const char* sqlValue;
  int expected;
  const char* logged;  // a part of the logged line; "" when the read is clean
};

// Three outcomes are covered. A value that converts without loss is used, so '777' and 777.0 both
// give 777. One that is not a whole number gives the key's default, so '12abc' reads 0 and not 12,
// and a NULL level reads 1. One out of range goes to the nearest limit: -5 coins become 0, a huge
// heart count 5, and 4294967296 becomes 2147483647 where cutting it to 32 bits would give 0.
const StoredCase kStoredCases[] = {
    {"levelUnlocked", "'4'", 4, "where a whole number belongs"},
    {"countCoin", "'777'", 777, "where a whole number belongs"},
    {"countCoin", "777.0", 777, "where a whole number belongs"},
    {"countCoin", "'12abc'", 0, "not a whole number"},
    {"countCoin", "' 5'", 0, "not a whole number"},
    {"countCoin", "77.5", 0, "not a whole number"},
    {"countCoin", "NULL", 0, "not a whole number"},
    {"countCoin", "x'01'", 0, "not a whole number"},
    {"levelUnlocked", "NULL", 1, "not a whole number"},
    {"countCoin", "4294967296", 2147483647, "does not fit 32 bits"},
    {"countCoin", "'99999999999999999999999'", 2147483647, "does not fit 32 bits"},
    {"countCoin", "-5", 0, "is outside"},
    {"levelUnlocked", "0", 1, "is outside"},
    {"levelUnlocked", "-2147483648", 1, "is outside"},
    {"levelUnlocked", "2147483647", 2147483647, ""},
    {"countHeart", "-1", 0, "is outside"},
    {"countHeart", "2147483647", 5, "is outside"},
    {"countHeart", "'3'", 3, "where a whole number belongs"},
    {"powerUpHammer", "-3", 0, "is outside"},
    {"winStreak", "-1", 0, "is outside"},
    {"levelRandom", "-1", -1, ""},
    {"quitLose", "'1'", 1, "where a whole number belongs"},
};

TEST(ProfileStoredValues, OtherTypesConvertWhenCleanAndRangesHold) {
  testsupport::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  // The cases share one file. The statement replaces the row of its own key and may leave rows of
  // earlier keys, which does no harm because an iteration reads a single key.
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.sqlValue);
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      // The value column is declared without a type, so SQLite keeps the type of the literal. An
      // INTEGER column would turn '4' into a number before the profile saw it.
      const std::string sql = std::string("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
                                          "WITHOUT ROWID; INSERT OR REPLACE INTO prefs VALUES('") +
                              c.key + "', " + c.sqlValue + ")";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      // The raw connection is closed before the engine opens the same file, so the two don't hold
      // it together.
      sqlite3_close(db);
    }
    engine::Engine engine;
    engine.setPrefs(engine::PreferenceStore::OpenFile(file));
    engine::LogCapture log;
    const std::string key = c.key;
    // Picks the accessor that belongs to the key; the remaining key in the table is powerUpHammer,
    // which the last branch reads.
    const int read = key == "levelUnlocked" ? UserData::LevelUnlocked()
                     : key == "countCoin"   ? UserData::CountCoin()
                     : key == "countHeart"  ? UserData::CountHeart()
                     : key == "winStreak"   ? UserData::WinStreak()
                     : key == "levelRandom" ? UserData::LevelRandom()
                     : key == "quitLose"    ? int{UserData::quitLose()}
                                            : UserData::GetValuePowerUp("Hammer");
    EXPECT_EQ(read, c.expected);
    const std::string logged = c.logged;
    // Searching for the key in quotes ties the log line to this value. The rows with an empty text
    // must leave the key out of the log altogether.
    EXPECT_EQ(log.Contains("\"" + key + "\""), !logged.empty()) << "the key is named exactly when it is not clean";
    if (!logged.empty()) {
      EXPECT_TRUE(log.Contains(logged));
    }
  }
}

TEST_F(ProfileFixture, AnIntegerUnderATextKeyReadsAsItsDigits) {
  store.SetInt("dayStartTimeHeart", 0);
  store.SetInt("oldDay", 20240510);
  EXPECT_EQ(UserData::OldDay(), "20240510");
  // An integer has one obvious text form and is accepted, but a real number under a text key is
  // refused: the read gives the empty default and logs the key.
  store.SetFloat("dailyData", 1.5f);
  engine::LogCapture log;
  EXPECT_EQ(UserData::DailyData(), "");
  EXPECT_TRUE(log.Contains("\"dailyData\""));
}

TEST(ProfileSaturatingAdd, HoldsAtTheLimits) {
  // The sum would pass the largest int by 6, and signed overflow is undefined in C++, so the
  // result must stop at the limit.
  EXPECT_EQ(profile::SaturatingAdd(2147483643, 10), 2147483647);
  EXPECT_EQ(profile::SaturatingAdd(2147483647, 1), 2147483647);
  // The smallest int is written as a subtraction because 2147483648 by itself does not fit an int.
  EXPECT_EQ(profile::SaturatingAdd(-2147483647 - 1, -1), -2147483647 - 1);
  EXPECT_EQ(profile::SaturatingAdd(5, -7), -2);
}

TEST_F(ProfileFixture, StampReadersCreateOnceAndKeepTheFirstInstant) {
  engine::LogCapture log;
  // Puts the clock between two seconds. The stamp format has no fractions, so the first reading
  // must already drop the 400 ms, or it would differ from later readings of the stored stamp.
  clock->Advance(std::chrono::milliseconds(400));
  EXPECT_EQ(UserData::GetDayStartHeart(), MakeLocalDateTime(2024, 5, 10, 12, 0, 0)) << "to the second";
  EXPECT_EQ(UserData::dayStartTimeHeart(), "20240510120000");
  EXPECT_TRUE(log.Contains("-------> thoi gian bi null"));
  // The second reading returns the stored instant although the clock has moved on; the reader
  // creates a stamp just when none is there.
  clock->Advance(std::chrono::seconds(1));
  EXPECT_EQ(UserData::GetDayStartHeart(), MakeLocalDateTime(2024, 5, 10, 12, 0, 0));

  UserData::SetLastTimeOpenGame();
  EXPECT_EQ(UserData::latsTimeOpenGame(), "20240510120001");
  clock->Advance(std::chrono::seconds(30));
  // After the reset the reader finds an empty text and stamps the current time, 12:00:31, instead
  // of returning the earlier 12:00:01.
  UserData::ResetLastTimeOpenGame();
  EXPECT_EQ(UserData::latsTimeOpenGame(), "");
  EXPECT_EQ(UserData::GetLastTimeOpenGame(), MakeLocalDateTime(2024, 5, 10, 12, 0, 31));

  EXPECT_EQ(UserData::GetDayStartInfinityHeart(), MakeLocalDateTime(2024, 5, 10, 12, 0, 31));
  UserData::ResetDayStartInfinityHeart();
  // The fallback "missing" would be returned for an absent key, so an empty result proves that the
  // key is still stored.
  EXPECT_EQ(store.GetString("dayStartTimeInfinity", "missing"), "");

  log.Clear();
  UserData::ResetDayStartHeart();
  EXPECT_TRUE(log.Contains("--> RESET_TIME_HEART <--"));
  EXPECT_EQ(store.GetString("dayStartTimeHeart", "missing"), "") << "reset writes \"\", it never deletes";
}

TEST_F(ProfileFixture, AStampThatDoesNotParseStartsFromNowWithALoggedError) {
  struct Reader {
    std::string_view key;
    engine::LocalDateTime (*get)();
  };
  const Reader readers[] = {{"dayStartTimeHeart", &UserData::GetDayStartHeart},
                            {"dayStartTimeInfinity", &UserData::GetDayStartInfinityHeart},
                            {"latsTimeOpenGame", &UserData::GetLastTimeOpenGame}};
  for (const auto& reader : readers) {
    engine::LogCapture log;
    // It has the right length and consists of digits, but month 13, day 40 and hour 99 do not
    // exist. Checking the shape alone would let it through.
    store.SetString(reader.key, "20241340990000");
    UserData::CountCoin(12);
    EXPECT_EQ(reader.get(), MakeLocalDateTime(2024, 5, 10, 12, 0, 0)) << reader.key;
    // The replacement is also written back, so the next reading finds a valid stamp and the period
    // counts from this moment.
    EXPECT_EQ(store.GetString(reader.key), "20240510120000") << reader.key;
    EXPECT_TRUE(log.Contains("is not a yyyyMMddHHmmss stamp")) << reader.key;
    EXPECT_EQ(UserData::CountCoin(), 12) << "nothing else is touched";
  }
}
