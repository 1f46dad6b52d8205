/*
 * Feeds ParseTapScript one script it must accept and one it must refuse, then checks the parsed
 * taps and the error's text.
 */
#include "app/sim_tap_script.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TapScript, AByteOrderMarkIsSkippedAndGarbageIsEscapedInTheError) {
  // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
  // including the 0 of 0.5.
  const boltbox::TapScript marked = boltbox::ParseTapScript("\xEF\xBB\xBF" "0.5 screw r1\r\n1 at 0 2\n", "taps.txt");
  ASSERT_TRUE(marked.ok()) << marked.error;
  ASSERT_EQ(marked.taps.size(), 2u);
  // A carriage return kept from the \r\n ending would make this "r1\r".
  EXPECT_EQ(marked.taps[0].screw, "r1");

  const boltbox::TapScript garbage = boltbox::ParseTapScript("\xff\xfe\x1b[2J screw r1\n", "taps.txt");
  ASSERT_FALSE(garbage.ok());
  EXPECT_TRUE(std::all_of(garbage.error.begin(), garbage.error.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
      << garbage.error;
  EXPECT_NE(garbage.error.find("\\xff\\xfe\\x1b[2J"), std::string::npos) << garbage.error;
}

}  // namespace
