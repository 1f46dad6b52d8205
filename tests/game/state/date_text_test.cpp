#include "game/state/date_text.h"

#include <gtest/gtest.h>

using namespace boltbox;
using engine::MakeLocalDateTime;

TEST(DateText, EveryFormIsZeroPaddedLocalTimeAndRoundTrips) {
  // The text forms stop at seconds, so the 870 ms are lost and a round trip gives the whole second
  // instead of t.
  const auto t = MakeLocalDateTime(2024, 3, 7, 5, 4, 9) + std::chrono::milliseconds(870);
  const auto whole = MakeLocalDateTime(2024, 3, 7, 5, 4, 9);
  EXPECT_EQ(FormatStamp(t), "20240307050409");
  EXPECT_EQ(FormatDay(t), "03/07/2024");
  EXPECT_EQ(FormatDayKey(t), "07-03-2024");
  EXPECT_EQ(FormatDateTime(t), "2024-03-07 05:04:09");
  EXPECT_EQ(ParseStamp(FormatStamp(t)), whole);
  EXPECT_EQ(ParseDateTime(FormatDateTime(t)), whole);
  // The day form carries no time, so it parses to midnight.
  EXPECT_EQ(ParseDay(FormatDay(t)), MakeLocalDateTime(2024, 3, 7));
  EXPECT_EQ(ParseStamp("20240229235959"), MakeLocalDateTime(2024, 2, 29, 23, 59, 59));
}

TEST(DateText, OnlyTheExactShapeOfARealDateParses) {
  const char* stamps[] = {
      "",                  // empty
      "2024030705040",     // 13 digits
      "202403070504091",   // 15 digits
      "2024030705040a",    // a letter
      "+2024030705040",    // a sign
      " 20240307050409",   // a space
      "20241307050409",    // month 13
      "20240007050409",    // month 0
      "20230229120000",    // 29 February of a common year
      "20240431120000",    // 31 April
      "20240307240000",    // hour 24
      "20240307126000",    // minute 60
      "20240307120060",    // second 60
      "2024-03-07 05:04",  // another form
  };
  for (const char* text : stamps) EXPECT_FALSE(ParseStamp(text)) << '"' << text << '"';
  for (const char* text : {"3/07/2024", "03-07-2024", "13/07/2024", "02/30/2024", "03/07/24", "03/07/2024 "})
    EXPECT_FALSE(ParseDay(text)) << '"' << text << '"';
  for (const char* text : {"2024-03-07T05:04:09", "2024/03/07 05:04:09", "07/03/2024 05:04:09", "2024-03-07 5:04:09",
                           "2024-02-30 05:04:09"})
    EXPECT_FALSE(ParseDateTime(text)) << '"' << text << '"';
}

TEST(DateText, ElapsedSecondsTruncateTowardZeroAndSaturateInAnInt) {
  const auto t = MakeLocalDateTime(2024, 3, 7, 12);
  EXPECT_EQ(WholeSecondsBetween(t, t + std::chrono::milliseconds(1999)), 1);
  // Minus 1.999 s becomes -1; rounding down would give -2.
  EXPECT_EQ(WholeSecondsBetween(t + std::chrono::milliseconds(1999), t), -1);
  EXPECT_EQ(LocalMidnight(t + std::chrono::minutes(5)), MakeLocalDateTime(2024, 3, 7));
  // Two to the power of 40 does not fit a 32-bit int, and keeping only its low 32 bits would give
  // 0. Saturating keeps the sign and the sense of a very long time.
  EXPECT_EQ(SaturateToInt(std::int64_t{1} << 40), std::numeric_limits<int>::max());
  EXPECT_EQ(SaturateToInt(-(std::int64_t{1} << 40)), std::numeric_limits<int>::min());
}
