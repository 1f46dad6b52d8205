#pragma once
// The game's command line: options that hold for every verb, verbs (play, sim, drive, ...) with
// options of their own, and help. Parsing writes each value into the variable its option was given
// and checks it; an error names the option and what it expected.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boltbox {

class CommandLine {
 public:
  // Turns an option's text into its variable: an error message when the text does not fit.
  using Setter = std::function<std::string(const std::string&)>;

  class Option {
   public:
    Option& Required();
    Option& NonNegative() { return Range("NONNEGATIVE"); }
    Option& Positive() { return Range("POSITIVE"); }
    // A further check of the text; an error message when it does not pass.
    Option& Check(Setter check);
    // A list's values may also come in one argument, split at this character.
    Option& Delimiter(char delimiter);
    // The two options may not be given together.
    Option& Excludes(Option& other);

   private:
    friend class CommandLine;
    friend class Verb;
    Option& Range(std::string range);

    std::vector<std::string> names;  // "--frames", "-v"
    std::string help;
    std::string kind;  // "INT", "TEXT", ...; empty for a flag
    std::string range;
    Setter set;
    bool* flag = nullptr;
    bool list = false;
    bool required = false;
    char delimiter = 0;
    std::vector<Setter> checks;
    std::vector<Option*> excludes;
    bool given = false;
  };

  class Verb {
   public:
    Option& Flag(std::string names, bool& value, std::string help);
    Option& Add(std::string names, std::string& value, std::string help);
    Option& Add(std::string names, std::filesystem::path& value, std::string help);
    Option& Add(std::string names, std::optional<std::filesystem::path>& value, std::string help);
    Option& Add(std::string names, std::vector<std::string>& value, std::string help);
    Option& Add(std::string names, int& value, std::string help);
    Option& Add(std::string names, std::optional<long>& value, std::string help);
    Option& Add(std::string names, std::uint64_t& value, std::string help);
    Option& Add(std::string names, double& value, std::string help);
    bool chosen() const { return chosen_; }

   private:
    friend class CommandLine;
    Verb(std::string name, std::string help) : name_(std::move(name)), help_(std::move(help)) {}
    Option& AddOption(std::string names, std::string help, std::string kind, Setter set);
    Option* Find(std::string_view name);

    std::string name_;
    std::string help_;
    std::vector<std::unique_ptr<Option>> options_;
    bool chosen_ = false;
  };

  explicit CommandLine(std::string program);

  // The options every verb also takes.
  Verb& global() { return *root_; }
  Verb& AddVerb(std::string name, std::string help);

  // The arguments after the program's name. Nothing when the game should go on; else the exit
  // code, after the help (on out) or the error (on err) was printed.
  std::optional<int> Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

 private:
  std::string Help(const Verb& verb) const;
  std::string Apply(Verb& verb, const std::vector<std::string>& arguments, std::size_t& at);

  std::string program_;
  std::unique_ptr<Verb> root_;
  std::vector<std::unique_ptr<Verb>> verbs_;
};

}  // namespace boltbox
