// The driver's script: every step read with its arguments, and every kind of mistake reported with
// the file, the line and what is wrong, before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "app/drive/drive_script.h"

namespace {

using boltbox::drive::Expectation;
using boltbox::drive::ParseScript;
using boltbox::drive::Verb;

TEST(DriveScript, EveryStepIsReadWithItsArguments) {
  const auto script = ParseScript(R"(# a comment line

wait 1.5
until open PopupWin within 20   # a comment after a step
until scene
tap "+1 life"
tap-screw s0
clock -2h
restart +30m
kill
ads rewarded closed-early
network off
play 3
expect text TextLevel "Level \"2\""
expect pref dayStartTimeHeart ""
expect event win_level level=1
screenshot out.png
)",
                                  "s.drive");
  ASSERT_TRUE(script.ok()) << script.error;
  ASSERT_EQ(script.steps.size(), 15u);
  const auto& s = script.steps;
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].seconds, 1.5);
  // The text is the step as written, without the comment after it or the spaces before that
  // comment.
  EXPECT_EQ(s[1].text, "until open PopupWin within 20");
  EXPECT_EQ(s[1].name, "open");
  EXPECT_EQ(s[1].value, "PopupWin");
  EXPECT_EQ(s[1].seconds, 20);
  // A name left out is nullopt, not an empty string; the pref step below, with "" written out,
  // holds an empty value. Without "within" the default wait applies.
  EXPECT_EQ(s[2].value, std::nullopt);
  EXPECT_EQ(s[2].seconds, boltbox::drive::kDefaultUntilSeconds);
  EXPECT_EQ(s[3].name, "+1 life");
  EXPECT_EQ(s[4].verb, Verb::TapScrew);
  // Times are stored in seconds with their sign: -2h is -2 * 3600 = -7200, and +30m is 30 * 60 =
  // 1800.
  EXPECT_EQ(s[5].seconds, -7200);
  EXPECT_EQ(s[6].seconds, 1800);
  EXPECT_EQ(s[7].seconds, 0);
  EXPECT_EQ(s[8].rewardedAnswer, engine::RewardedAnswer::ClosedEarly);
  EXPECT_FALSE(s[9].reachable);
  EXPECT_EQ(s[10].count, 3);
  EXPECT_EQ(s[11].expectation, Expectation::Text);
  // A backslash before a quote keeps the quote in the value and does not end the word.
  EXPECT_EQ(s[11].value, "Level \"2\"");
  EXPECT_EQ(s[12].value, "");
  ASSERT_EQ(s[13].parameters.size(), 1u);
  EXPECT_EQ(s[13].parameters[0], std::make_pair(std::string("level"), std::string("1")));
  EXPECT_EQ(s[14].name, "out.png");
}

TEST(DriveScript, AMistakeNamesTheFileTheLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each error is a fragment that has to occur in the message, so long lists of names need not be
  // repeated here. "clock +1 d" gets the usage line because the space makes two arguments, while
  // "+1w" is one argument with an unknown unit. "restart -1h" is a well-formed time that only
  // restart refuses, since its time away must run forward.
  const Case cases[] = {
      {"wait 1\njump 3", "s.drive:2: unknown step \"jump\" (steps: wait, until, tap,"},
      {"clock 1d", "s.drive:1: a clock step is a sign, a whole number and a unit (d, h, m or s): +1d, +90m, -2h; not \"1d\""},
      {"clock +1w", "not \"+1w\""},
      {"clock +0h", "not \"+0h\""},
      {"clock +1.5h", "not \"+1.5h\""},
      {"clock +1 d", "usage: clock +1d"},
      {"until nothing", "until waits for one of: start, scene, open,"},
      {"until open PopupWin within 0", "within must be a number of game seconds, above 0"},
      {"until open PopupWin soon", "usage: until EVENT [NAME] [within SECONDS]"},
      {"wait -1", "wait must be a number of game seconds, 0 to 3600, not \"-1\""},
      {"wait 7200", "not \"7200\""},
      {"tap", "usage: tap NAME"},
      {"tap \"+1 life", "a quoted word is not closed"},
      {"tap a\"b", "a quote may only start a word"},
      {"win now", "usage: win"},
      {"restart -1h", "the time away before the next start is forward"},
      {"play 0", "play takes a number of levels, 1 to 200, not \"0\""},
      {"ads rewarded maybe", "usage: ads rewarded complete|closed-early|unavailable"},
      {"ads interstitial complete", "usage: ads rewarded"},
      {"network sometimes", "usage: network on|off"},
      {"expect scene Hom", "no scene is called \"Hom\" (scenes: Splash, Home, MainScene)"},
      {"expect colour PopupWin", "expect checks scene, open, closed, visible, hidden, disabled, text, pref or event"},
      {"expect pref countHeart", "usage: expect pref KEY VALUE"},
      {"expect text TextLevel", "usage: expect text NAME \"TEXT\""},
      {"expect event win_level level", "an event's parameter is KEY=VALUE, not \"level\""},
      {"screenshot out.jpg", "a screenshot is a .png file"},
  };
  for (const Case& c : cases) {
    const auto script = ParseScript(c.text, "s.drive");
    EXPECT_FALSE(script.ok()) << c.text;
    // One mistake empties the whole script: in the first case "wait 1" is good, yet it is not
    // kept, so a caller cannot run half a script.
    EXPECT_TRUE(script.steps.empty()) << c.text;
    EXPECT_NE(script.error.find(c.error), std::string::npos) << c.text << "\n  gave: " << script.error;
  }
}

}  // namespace
