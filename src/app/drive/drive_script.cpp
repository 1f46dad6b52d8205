/*
 * Turns the text of a drive script into a list of typed steps, or into a single error. ParseScript
 * takes the text line by line, Words splits a line into words, and ParseStep looks up the first
 * word in kVerbs and fills the Step fields that verb uses. Bad input is refused by throwing
 * BadStep from whichever helper notices it; ParseScript catches it, adds the file name and line
 * number and drops the steps gathered so far. A caller therefore gets the complete script or no
 * steps at all.
 */
#include "app/drive/drive_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "app/drive/happening_log.h"
#include "app/drive/text_list.h"
#include "app/scenes/game_scenes.h"

namespace boltbox::drive {
namespace {

// Carries only the reason. The helpers that throw it do not know which line they are working on,
// so ParseScript puts the place in front.
struct BadStep {
  std::string message;
};

// One row of the step table. A new verb needs a row in kVerbs and a case in ParseStep; with the
// row alone its arguments would be neither checked nor stored. The usage text is what the user
// sees when the arguments do not fit.
struct VerbForm {
  std::string_view word;
  Verb verb;
  std::string_view usage;
};

constexpr VerbForm kVerbs[] = {
    {"wait", Verb::Wait, "wait SECONDS"},
    {"until", Verb::Until, "until EVENT [NAME] [within SECONDS]"},
    {"tap", Verb::Tap, "tap NAME"},
    {"win", Verb::Win, "win"},
    {"lose", Verb::Lose, "lose"},
    {"play", Verb::Play, "play LEVELS"},
    {"tap-screw", Verb::TapScrew, "tap-screw ID"},
    {"clock", Verb::Clock, "clock +1d | +90m | -2h | +30s"},
    {"restart", Verb::Restart, "restart [+AWAY]"},
    {"kill", Verb::Kill, "kill [+AWAY]"},
    {"ads", Verb::Ads, "ads rewarded complete|closed-early|unavailable"},
    {"store", Verb::Store, "store confirm|decline|pending|failure|deliver-again"},
    {"network", Verb::Network, "network on|off"},
    {"expect", Verb::Expect,
     "expect scene NAME | open POPUP | closed POPUP | visible NAME | disabled NAME | text NAME \"TEXT\" | pref KEY VALUE | event NAME [KEY=VALUE...]"},
    {"screenshot", Verb::Screenshot, "screenshot FILE.png"},
};

// The words after `expect`. ParseExpect spells the same list out by hand in its error message, so
// a change here has to be made there too.
constexpr std::pair<std::string_view, Expectation> kExpectations[] = {
    {"scene", Expectation::Scene}, {"open", Expectation::Open}, {"closed", Expectation::Closed},
    {"visible", Expectation::Visible}, {"hidden", Expectation::Hidden}, {"disabled", Expectation::Disabled}, {"text", Expectation::Text}, {"pref", Expectation::Pref},
    {"event", Expectation::Event},
};

constexpr std::pair<std::string_view, engine::RewardedAnswer> kAnswers[] = {
    {"complete", engine::RewardedAnswer::Complete},
    {"closed-early", engine::RewardedAnswer::ClosedEarly},
    {"unavailable", engine::RewardedAnswer::Unavailable},
};

constexpr int kMostLevels = 200;
// Ten years of 365 days, in seconds: 315,360,000. "+3650d" is just accepted, "+3651d" is not.
constexpr double kLongestClockMove = 10.0 * 365 * 24 * 3600;

// The parameter is generic because the lists differ in type: happening kinds, scene names and the
// step words collected in ParseStep.
std::string Joined(const auto& words) {
  std::string text;
  for (const auto& word : words) AppendListed(text, word);
  return text;
}

// Splits a line into words; the comment goes. stepEnd: where the step's text ends.
std::vector<std::string> Words(std::string_view line, std::size_t& stepEnd) {
  std::vector<std::string> words;
  std::size_t i = 0;
  stepEnd = line.size();
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Reached only between words or right after an unquoted one, so `tap Play#now` gives the words
    // tap and Play, and the rest is comment. Inside quotes a # is an ordinary character.
    if (c == '#') {
      stepEnd = i;
      break;
    }
    std::string word;
    if (c == '"') {
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          word += line[++i];
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i];
        }
      }
      if (!closed) throw BadStep{"a quoted word is not closed (a \" is missing)"};
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#')
        throw BadStep{"a quoted word must be followed by a space"};
    } else {
      for (; i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#'; ++i) {
        if (line[i] == '"') throw BadStep{"a quote may only start a word"};
        word += line[i];
      }
    }
    // A quoted word is added even when it is empty. That is how `expect pref KEY ""` can ask for
    // an empty value, and why some verbs check for an empty name themselves.
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An empty text already fails in from_chars, so front() is never reached on it. The isfinite
  // test is needed because from_chars accepts "inf" and "nan"; the sign test also refuses "-0".
  // "1.5" and "1e2" both pass.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || text.front() == '-' ||
      text.front() == '+')
    return std::nullopt;
  return value;
}

// Both ends of the range are inclusive, except that 0 passes only with allowZero: `wait 0` is a
// valid step, `within 0` is not. The word in `what` opens the error message.
double Seconds(std::string_view text, std::string_view what, bool allowZero) {
  const std::optional<double> value = Number(text);
  if (!value || *value > kLongestWait || (!allowZero && *value <= 0))
    throw BadStep{std::string(what) + " must be a number of game seconds, " + (allowZero ? "0" : "above 0") + " to " +
                  std::to_string(static_cast<int>(kLongestWait)) + ", not \"" + std::string(text) + "\""};
  return *value;
}

// "+1d", "+90m", "-2h", "+30s".
double ClockMove(std::string_view text) {
  const std::string_view usage = "a clock step is a sign, a whole number and a unit (d, h, m or s): +1d, +90m, -2h";
  // Three characters are the least that hold a sign, a digit and a unit. The check also keeps the
  // substr below from being handed a length that wraps around.
  if (text.size() < 3 || (text.front() != '+' && text.front() != '-'))
    throw BadStep{std::string(usage) + "; not \"" + std::string(text) + "\""};
  const char unit = text.back();
  const std::map<char, double> units{{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};
  const auto scale = units.find(unit);
  const std::string_view digits = text.substr(1, text.size() - 2);
  long long amount = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
  // The sign was cut off before the digits were read, so a second one, as in "+-5m", shows up here
  // as a negative amount and is refused. Zero is refused as well.
  if (scale == units.end() || error != std::errc() || end != digits.data() + digits.size() || amount <= 0)
    throw BadStep{std::string(usage) + "; not \"" + std::string(text) + "\""};
  // Multiplied as double, so a huge amount cannot overflow before the limit is checked. The limit
  // is compared before the sign is applied and so holds in both directions. "-2h" gives 2 * 3600 =
  // 7200 and returns -7200.
  const double seconds = static_cast<double>(amount) * scale->second;
  if (seconds > kLongestClockMove) throw BadStep{"the clock moves at most ten years at a time"};
  return text.front() == '-' ? -seconds : seconds;
}

// The limits count the words after the verb. There must be at least one word, or the subtraction
// would wrap; ParseScript ensures this by skipping lines without words.
void ArgumentCount(const std::vector<std::string>& words, std::size_t least, std::size_t most, const VerbForm& form) {
  const std::size_t arguments = words.size() - 1;
  if (arguments < least || arguments > most) throw BadStep{"usage: " + std::string(form.usage)};
}

void ParseUntil(const std::vector<std::string>& words, Step& step, const VerbForm& form) {
  ArgumentCount(words, 1, 4, form);
  const auto& kinds = HappeningKinds();
  if (std::find(kinds.begin(), kinds.end(), words[1]) == kinds.end())
    throw BadStep{"until waits for one of: " + Joined(kinds) + "; not \"" + words[1] + "\""};
  step.name = words[1];
  step.seconds = kDefaultUntilSeconds;
  std::size_t next = 2;
  // The name is optional, so the word "within" in this place starts the time limit and cannot be a
  // name, even in quotes. With a name and `within 5` there are five words: next moves to 3, and 3
  // + 2 matches the size. Without the name next stays 2 and the size must be 4.
  if (next < words.size() && words[next] != "within") step.value = words[next++];
  if (next < words.size()) {
    if (words[next] != "within" || next + 2 != words.size()) throw BadStep{"usage: " + std::string(form.usage)};
    step.seconds = Seconds(words[next + 1], "within", false);
  }
}

void ParseExpect(const std::vector<std::string>& words, Step& step, const VerbForm& form) {
  // Checked before the lookup because words[1] and words[2] are both read below, whichever
  // expectation it is.
  if (words.size() < 3) throw BadStep{"usage: " + std::string(form.usage)};
  const auto found = std::find_if(std::begin(kExpectations), std::end(kExpectations),
                                  [&](const auto& entry) { return entry.first == words[1]; });
  if (found == std::end(kExpectations))
    throw BadStep{"expect checks scene, open, closed, visible, hidden, disabled, text, pref or event; not \"" + words[1] + "\""};
  step.expectation = found->second;
  step.name = words[2];
  switch (step.expectation) {
    case Expectation::Scene:
      if (words.size() != 3) throw BadStep{"usage: expect scene NAME"};
      // A misspelt scene is caught while parsing. The names in the other expectations are stored
      // without such a check.
      if (std::find(kGameSceneNames.begin(), kGameSceneNames.end(), step.name) == kGameSceneNames.end())
        throw BadStep{"no scene is called \"" + step.name + "\" (scenes: " + Joined(kGameSceneNames) + ")"};
      return;
    case Expectation::Open:
    case Expectation::Closed:
    case Expectation::Visible:
    case Expectation::Hidden:
    case Expectation::Disabled:
      if (words.size() != 3) throw BadStep{"usage: expect " + words[1] + " NAME"};
      return;
    case Expectation::Text:
      if (words.size() != 4) throw BadStep{"usage: expect text NAME \"TEXT\""};
      step.value = words[3];
      return;
    case Expectation::Pref:
      if (words.size() != 4) throw BadStep{"usage: expect pref KEY VALUE (\"\" for the empty text)"};
      step.value = words[3];
      return;
    case Expectation::Event:
      // Parameters are optional, and each splits at its first '=', so "id=a=b" gives the key id
      // and the value "a=b". An empty value is fine, an empty key is not.
      for (std::size_t i = 3; i < words.size(); ++i) {
        const auto equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0)
          throw BadStep{"an event's parameter is KEY=VALUE, not \"" + words[i] + "\""};
        step.parameters.emplace_back(words[i].substr(0, equals), words[i].substr(equals + 1));
      }
      return;
  }
}

// Expects at least one word. Fields the verb does not use keep the defaults of Step; the line
// number and the text are filled in by ParseScript.
Step ParseStep(const std::vector<std::string>& words) {
  const auto form = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const VerbForm& f) { return f.word == words[0]; });
  if (form == std::end(kVerbs)) {
    std::vector<std::string_view> known;
    for (const VerbForm& f : kVerbs) known.push_back(f.word);
    throw BadStep{"unknown step \"" + words[0] + "\" (steps: " + Joined(known) + ")"};
  }
  Step step;
  step.verb = form->verb;
  switch (form->verb) {
    case Verb::Wait:
      ArgumentCount(words, 1, 1, *form);
      step.seconds = Seconds(words[1], "wait", true);
      break;
    case Verb::Until:
      ParseUntil(words, step, *form);
      break;
    case Verb::Tap:
    case Verb::TapScrew:
      ArgumentCount(words, 1, 1, *form);
      step.name = words[1];
      // The argument count alone does not rule out an empty name, since a pair of quotes with
      // nothing between them counts as a word.
      if (step.name.empty()) throw BadStep{"usage: " + std::string(form->usage)};
      break;
    case Verb::Win:
    case Verb::Lose:
      ArgumentCount(words, 0, 0, *form);
      break;
    case Verb::Restart:
    case Verb::Kill:
      ArgumentCount(words, 0, 1, *form);
      // Without an argument, seconds keeps its default. ClockMove also accepts backward moves,
      // which make no sense for time spent away, so they are refused here.
      if (words.size() == 2) {
        step.seconds = ClockMove(words[1]);
        if (step.seconds < 0) throw BadStep{"the time away before the next start is forward: " + words[0] + " +30m"};
      }
      break;
    case Verb::Play: {
      ArgumentCount(words, 1, 1, *form);
      int levels = 0;
      const std::string& text = words[1];
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), levels);
      if (error != std::errc() || end != text.data() + text.size() || levels < 1 || levels > kMostLevels)
        throw BadStep{"play takes a number of levels, 1 to " + std::to_string(kMostLevels) + ", not \"" + text + "\""};
      step.count = levels;
      break;
    }
    case Verb::Clock:
      ArgumentCount(words, 1, 1, *form);
      step.seconds = ClockMove(words[1]);
      break;
    case Verb::Ads: {
      ArgumentCount(words, 2, 2, *form);
      const auto answer = std::find_if(std::begin(kAnswers), std::end(kAnswers), [&](const auto& a) { return a.first == words[2]; });
      if (words[1] != "rewarded" || answer == std::end(kAnswers)) throw BadStep{"usage: " + std::string(form->usage)};
      step.rewardedAnswer = answer->second;
      break;
    }
    case Verb::Store:
      ArgumentCount(words, 1, 1, *form);
      // deliver-again is not a purchase answer, so it leaves purchaseAnswer untouched; the other
      // words must be known to PurchaseAnswerNamed.
      if (words[1] != "deliver-again") {
        step.purchaseAnswer = engine::PurchaseAnswerNamed(words[1]);
        if (!step.purchaseAnswer) throw BadStep{"usage: " + std::string(form->usage)};
      }
      break;
    case Verb::Network:
      ArgumentCount(words, 1, 1, *form);
      if (words[1] != "on" && words[1] != "off") throw BadStep{"usage: " + std::string(form->usage)};
      step.reachable = words[1] == "on";
      break;
    case Verb::Expect:
      ParseExpect(words, step, *form);
      break;
    case Verb::Screenshot:
      ArgumentCount(words, 1, 1, *form);
      step.name = words[1];
      // At least one character must come before the ending, so ".png" alone is refused. The length
      // test runs first and keeps size() - 4 from wrapping. The ending is case-sensitive.
      if (step.name.size() < 5 || step.name.substr(step.name.size() - 4) != ".png")
        throw BadStep{"a screenshot is a .png file, not \"" + step.name + "\""};
      break;
  }
  return step;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  // A text of nothing but blanks has to leave here: substr would throw if it were given npos as
  // its start.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

Script ParseScript(std::string_view text, std::string_view fileName) {
  Script script;
  int lineNumber = 0;
  // With "a\nb" the lines end at 1 and 3, and start moves to 2 and then 4, past the size, which
  // ends the loop. A final newline yields one more empty line, which is skipped as having no
  // words.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // one an editor shows.
    ++lineNumber;
    try {
      std::size_t stepEnd = 0;
      const std::vector<std::string> words = Words(line, stepEnd);
      if (words.empty()) continue;
      Step step = ParseStep(words);
      step.line = lineNumber;
      // The step as it was written, quotes included, but without its comment and the blanks around
      // it.
      step.text = std::string(Trimmed(line.substr(0, stepEnd)));
      script.steps.push_back(std::move(step));
    } catch (const BadStep& bad) {
      script.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + bad.message;
      // The first bad line ends the parse. The earlier steps are thrown away so that an error
      // never comes with half a script.
      script.steps.clear();
      return script;
    }
  }
  return script;
}

}  // namespace boltbox::drive
