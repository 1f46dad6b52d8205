/*
 * Parses a program's arguments into variables the caller owns and prints the matching help text.
 * Options are declared first, on the root or on a verb, and each keeps a setter that refers to the
 * caller's variable, so that variable must outlive the parse. Parse then walks the arguments from
 * left to right, hands each option to Apply, which checks and stores its values, and switches verb
 * at most once. Required and excluded options are judged after the walk, from the given marks
 * Apply leaves. Errors travel up as text, an empty string meaning success, until Parse turns them
 * into an exit code.
 */
#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <type_traits>

namespace boltbox {

namespace {

constexpr int kUsageError = 2;
constexpr std::size_t kHelpColumn = 30;

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result is never empty. After the last part, start becomes size + 1, which ends the loop.
std::vector<std::string> Split(const std::string& text, char delimiter) {
  std::vector<std::string> split;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(delimiter, start), text.size());
    split.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return split;
}

// The whole text must be consumed, so "12x" is no number. An integer that does not fit its type is
// refused too, as is "-1" for an unsigned type.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  const char* end = text.data() + text.size();
  if constexpr (std::is_floating_point_v<Number>) {
    // strtod, not from_chars: the browser build's C++ library has no floating-point from_chars.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    // strtod would skip leading blanks, and on an empty text it would stop exactly at the end and
    // pass for 0, hence the test before it.
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    // Turns away "inf" and "nan", which strtod accepts, and values such as "1e999" that overflow
    // to infinity.
    if (stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
  } else {
    Number value{};
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
  }
}

// A number option's setter: the text must be a whole number (or any number, for a double) in the
// option's range; the range is read when the value comes, after Positive() or NonNegative().
template <class Number, class Target>
CommandLine::Setter NumberSetter(Target& target, const std::string& kind, const std::string& range) {
  // Captures references to the option's own kind and range strings, so the option must stay at one
  // address for as long as the setter is used.
  return [&target, &kind, &range](const std::string& text) -> std::string {
    const auto value = ParseNumber<Number>(text);
    if (!value) return "expected " + std::string(kind == "FLOAT" ? "a number" : "a whole number") + ", got \"" + text + "\"";
    if (range == "POSITIVE" && !(*value > 0)) return "expected a number above 0, got " + text;
    if constexpr (std::is_signed_v<Number>) {
      if (range == "NONNEGATIVE" && *value < 0) return "expected a number 0 or more, got " + text;
    }
    target = *value;
    return {};
  };
}

// A text option's setter: the text as it is.
template <class Target>
CommandLine::Setter Assign(Target& target) {
  return [&target](const std::string& text) {
    target = text;
    return std::string();
  };
}

}  // namespace

CommandLine::Option& CommandLine::Option::Required() {
  required = true;
  return *this;
}

// Number setters enforce only the words POSITIVE and NONNEGATIVE; the text is also shown in the
// help after the kind, as in "INT:POSITIVE".
CommandLine::Option& CommandLine::Option::Range(std::string allowed) {
  range = std::move(allowed);
  return *this;
}

// Checks run in the order they were added, on each part of a value, before that part is stored.
CommandLine::Option& CommandLine::Option::Check(Setter check) {
  checks.push_back(std::move(check));
  return *this;
}

CommandLine::Option& CommandLine::Option::Delimiter(char split) {
  delimiter = split;
  return *this;
}

// Recorded on both sides, so the help of either option names the other.
CommandLine::Option& CommandLine::Option::Excludes(Option& other) {
  excludes.push_back(&other);
  other.excludes.push_back(this);
  return *this;
}

// Each option is allocated on its own, so the returned reference, the excludes pointers and the
// number setters' captures survive growth of options_.
CommandLine::Option& CommandLine::Verb::AddOption(std::string names, std::string help, std::string kind, Setter set) {
  auto option = std::make_unique<Option>();
  option->names = Split(names, ',');
  option->help = std::move(help);
  option->kind = std::move(kind);
  option->set = std::move(set);
  options_.push_back(std::move(option));
  return *options_.back();
}

CommandLine::Option& CommandLine::Verb::Flag(std::string names, bool& value, std::string help) {
  // Has no setter: Apply sets the bool and returns before it would call one.
  Option& option = AddOption(std::move(names), std::move(help), "", nullptr);
  option.flag = &value;
  return option;
}

CommandLine::Option& CommandLine::Verb::Add(std::string names, std::string& value, std::string help) {
  return AddOption(std::move(names), std::move(help), "TEXT", Assign(value));
}

CommandLine::Option& CommandLine::Verb::Add(std::string names, std::filesystem::path& value, std::string help) {
  return AddOption(std::move(names), std::move(help), "TEXT", Assign(value));
}

CommandLine::Option& CommandLine::Verb::Add(std::string names, std::optional<std::filesystem::path>& value,
                                            std::string help) {
  return AddOption(std::move(names), std::move(help), "TEXT", Assign(value));
}

CommandLine::Option& CommandLine::Verb::Add(std::string names, std::vector<std::string>& value, std::string help) {
  Option& option = AddOption(std::move(names), std::move(help), "TEXT ...", [&value](const std::string& text) {
    value.push_back(text);
    return std::string();
  });
  option.list = true;
  return option;
}

CommandLine::Option& CommandLine::Verb::Add(std::string names, int& value, std::string help) {
  Option& option = AddOption(std::move(names), std::move(help), "INT", nullptr);
  // Set only now because the setter needs references to the strings inside the finished option.
  option.set = NumberSetter<int>(value, option.kind, option.range);
  return option;
}

CommandLine::Option& CommandLine::Verb::Add(std::string names, std::optional<long>& value, std::string help) {
  Option& option = AddOption(std::move(names), std::move(help), "INT", nullptr);
  option.set = NumberSetter<long>(value, option.kind, option.range);
  return option;
}

CommandLine::Option& CommandLine::Verb::Add(std::string names, std::uint64_t& value, std::string help) {
  Option& option = AddOption(std::move(names), std::move(help), "UINT", nullptr);
  option.set = NumberSetter<std::uint64_t>(value, option.kind, option.range);
  return option;
}

CommandLine::Option& CommandLine::Verb::Add(std::string names, double& value, std::string help) {
  Option& option = AddOption(std::move(names), std::move(help), "FLOAT", nullptr);
  option.set = NumberSetter<double>(value, option.kind, option.range);
  return option;
}

CommandLine::Option* CommandLine::Verb::Find(std::string_view name) {
  for (const auto& option : options_)
    for (const std::string& own : option->names)
      if (own == name) return option.get();
  return nullptr;
}

CommandLine::CommandLine(std::string program) : program_(std::move(program)), root_(new Verb(program_, "")) {}

CommandLine::Verb& CommandLine::AddVerb(std::string name, std::string help) {
  verbs_.push_back(std::unique_ptr<Verb>(new Verb(std::move(name), std::move(help))));
  return *verbs_.back();
}

std::string CommandLine::Help(const Verb& verb) const {
  const bool root = &verb == root_.get();
  std::string text = (root ? program_ : verb.help_) + "\nUsage: " + program_ + (root ? "" : " " + verb.name_) +
                     " [OPTIONS]" + (root ? " [SUBCOMMAND]" : "") + "\n\nOptions:\n";
  const auto line = [&text](std::string left, const std::string& help) {
    left = "  " + left;
    // Leaves at least one space before the help. "  -h,--help" is 11 characters and gets 19
    // spaces; a left side of 30 or more takes a line of its own, which also keeps the subtraction
    // below from wrapping around.
    if (left.size() + 1 > kHelpColumn) {
      text += left + "\n";
      left.clear();
    }
    text += left + std::string(kHelpColumn - left.size(), ' ') + help + "\n";
  };
  line("-h,--help", "Print this help message and exit");
  for (const auto& option : verb.options_) {
    std::string left;
    for (const std::string& name : option->names) left += (left.empty() ? "" : ",") + name;
    if (!option->kind.empty()) left += " " + option->kind + (option->range.empty() ? "" : ":" + option->range);
    if (option->required) left += " REQUIRED";
    for (const Option* other : option->excludes) left += " Excludes: " + other->names.front();
    line(left, option->help);
  }
  if (root && !verbs_.empty()) {
    text += "\nSubcommands:\n";
    for (const auto& each : verbs_) line(each->name_, each->help_);
  }
  return text;
}

// Takes the option at `at` (and its value); an error message when it is not one of the verb's or
// the global ones, or its value does not fit.
std::string CommandLine::Apply(Verb& verb, const std::vector<std::string>& arguments, std::size_t& at) {
  const std::string& argument = arguments[at];
  const std::size_t equals = argument.find('=');
  const bool longName = argument.starts_with("--");
  // Only long names are cut at the first "=": "--out=a=b" gives the name "--out" and the value
  // "a=b", while "-o=x" is looked up whole.
  const std::string name = longName ? argument.substr(0, equals) : argument;
  Option* option = verb.Find(name);
  // The verb's own option wins over a root option of the same name.
  if (!option && &verb != root_.get()) option = root_->Find(name);
  if (!option) return "The following argument was not expected: " + argument;
  option->given = true;
  if (option->flag) {
    if (longName && equals != std::string::npos) return name + " takes no value";
    *option->flag = true;
    return {};
  }
  std::vector<std::string> values;
  if (longName && equals != std::string::npos) {
    values.push_back(argument.substr(equals + 1));
  } else if (at + 1 < arguments.size()) {
    // The next argument is taken even if it starts with "-", so "--count -5" can pass a negative
    // number. Moving at forward keeps Parse from reading the value again.
    values.push_back(arguments[++at]);
  }
  // A list takes every following argument up to the next option.
  while (option->list && at + 1 < arguments.size() && !arguments[at + 1].starts_with("-")) values.push_back(arguments[++at]);
  // Reached when the option is the last argument. "--name=" does not end here, as it supplies an
  // empty value.
  if (values.empty()) return name + " needs a value";
  for (const std::string& value : values) {
    // With the delimiter ',' the value "a,b" is checked and stored as two parts. If "b" fails, "a"
    // has already been stored.
    const std::vector<std::string> parts = option->delimiter ? Split(value, option->delimiter) : std::vector{value};
    for (const std::string& part : parts) {
      for (const Setter& check : option->checks)
        if (std::string error = check(part); !error.empty()) return name + ": " + error;
      if (std::string error = option->set(part); !error.empty()) return name + ": " + error;
    }
  }
  return {};
}

// Returns nothing when the program should go on, 0 after printing help and kUsageError after a
// mistake.
std::optional<int> CommandLine::Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Verb* verb = root_.get();
  const auto fail = [&err](const std::string& error) {
    err << error << "\nRun with --help for more information.\n";
    return kUsageError;
  };
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    // Help ends the parse at once, so missing required options do not matter. It describes the
    // verb reached so far: before a verb's name it is the root's help.
    if (argument == "-h" || argument == "--help") {
      out << Help(*verb);
      return 0;
    }
    // A lone "-" is not treated as an option and falls through to the verb lookup.
    if (argument.starts_with("-") && argument.size() > 1) {
      if (std::string error = Apply(*verb, arguments, at); !error.empty()) return fail(error);
      continue;
    }
    // Verbs are looked up only while still at the root, so a second bare word is an error.
    Verb* named = nullptr;
    if (verb == root_.get())
      for (const auto& each : verbs_)
        if (each->name_ == argument) named = each.get();
    if (!named) return fail("The following argument was not expected: " + argument);
    verb = named;
    verb->chosen_ = true;
  }
  // Options of verbs that were not chosen are never required. Without a verb both entries are the
  // root, and the second pass merely repeats the first.
  for (const Verb* checked : {root_.get(), verb}) {
    for (const auto& option : checked->options_) {
      if (option->required && !option->given) return fail(option->names.front() + " is required");
      for (const Option* other : option->excludes)
        if (option->given && other->given) return fail(option->names.front() + " excludes " + other->names.front());
    }
  }
  return std::nullopt;
}

}  // namespace boltbox
