#pragma once
// A driver script: one step a line, "#" starts a comment, blank lines are skipped. Words are
// split on spaces; a word in double quotes may hold spaces (\" and \\ inside stand for " and \).
// The whole script is read and checked before the game starts, so a script with a mistake changes
// nothing. The steps are listed in docs/driver.md.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/store_billing.h"

namespace boltbox::drive {

enum class Verb { Wait, Until, Tap, Win, Lose, Play, TapScrew, Clock, Restart, Kill, Ads, Store, Network, Expect, Screenshot };
enum class Expectation { Scene, Open, Closed, Visible, Hidden, Disabled, Text, Pref, Event };

struct Step {
  int line = 0;
  std::string text;  // the step as written, without its comment
  Verb verb = Verb::Wait;
  Expectation expectation = Expectation::Scene;
  // What the step names: a scene, popup, button, screw, profile key, analytics event, the kind a
  // `until` waits for, or the screenshot's file.
  std::string name;
  // `until`'s NAME, `expect text`'s TEXT, `expect pref`'s VALUE.
  std::optional<std::string> value;
  std::vector<std::pair<std::string, std::string>> parameters;  // `expect event NAME KEY=VALUE...`
  double seconds = 0;  // wait; until's window; the clock's move; the time away before a new start
  int count = 0;       // play N
  engine::RewardedAnswer rewardedAnswer = engine::RewardedAnswer::AsConfigured;
  bool reachable = true;
  // store: how the payment sheet ends from now on; nothing for `store deliver-again`.
  std::optional<engine::PurchaseAnswer> purchaseAnswer;
};

inline constexpr double kDefaultUntilSeconds = 60;
inline constexpr double kLongestWait = 3600;  // game seconds; a player away is a clock step

struct Script {
  std::vector<Step> steps;
  std::string error;  // "<file>:<line>: <problem>"; empty when the script is good
  bool ok() const { return error.empty(); }
};

Script ParseScript(std::string_view text, std::string_view fileName);

}  // namespace boltbox::drive
