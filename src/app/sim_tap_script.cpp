/*
 * Turns the text of a tap script into a list of taps, or into one error message that names the
 * source and line. Each line loses its comment, is split into words, has its time checked against
 * the tap before it and is then matched by word count and keyword. The first bad line ends the
 * parse.
 */
#include "app/sim_tap_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/printable.h"

namespace boltbox {

namespace {

// The whole word must be a number: "1.5s" fails because parsing stops before the end, and "inf" or
// "nan" fails the finite check.
std::optional<double> Number(const std::string& word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Problem(const std::string& line) {
  const std::string trimmed = line.substr(0, 60);
  return "expected \"<seconds> screw <id>\" or \"<seconds> at <x> <y>\", got \"" + trimmed + "\"";
}

}  // namespace

TapScript ParseTapScript(std::string_view text, std::string_view sourceName) {
  TapScript script;
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::istringstream in{std::string(text)};
  std::string raw;
  double previous = 0;
  for (int lineNumber = 1; std::getline(in, raw); ++lineNumber) {
    // Without a '#' find returns npos, and substr then keeps the whole line.
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    if (parts.empty()) continue;

    // Taps read so far are dropped, so a script with an error never carries a partial list.
    const auto fail = [&](const std::string& problem) {
      script.taps.clear();
      // The words quoted come from the file: any byte that is not printable is escaped.
      script.error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                     engine::Printable(problem, problem.size());
      return script;
    };
    const auto seconds = Number(parts[0]);
    if (!seconds) return fail("\"" + parts[0] + "\" is not a number of seconds");
    if (*seconds < 0) return fail("the time " + parts[0] + " is negative");
    // Equal times are allowed, so 2.0 may follow 2.0 but 1.5 may not. The player walks the list
    // once from the front and relies on this order.
    if (*seconds < previous) return fail("the time " + parts[0] + " is earlier than the tap before it");
    previous = *seconds;

    ScriptedTap tap;
    tap.seconds = *seconds;
    tap.line = lineNumber;
    if (parts.size() == 3 && parts[1] == "screw") {
      tap.screw = parts[2];
    } else if (parts.size() == 4 && parts[1] == "at") {
      const auto x = Number(parts[2]);
      const auto y = Number(parts[3]);
      if (!x || !y) return fail("the point " + parts[2] + " " + parts[3] + " is not two numbers");
      tap.at = engine::Vec2{float(*x), float(*y)};
    } else {
      return fail(Problem(line));
    }
    script.taps.push_back(std::move(tap));
  }
  return script;
}

}  // namespace boltbox
