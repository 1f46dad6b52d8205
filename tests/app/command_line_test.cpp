/*
 * Parses argument lists with a small two-verb command line and checks the bound variables, the
 * exit answer and the two output streams. Each GameLine owns the parser together with the
 * variables it writes to, so a test builds a fresh one for each parse and no value or chosen verb
 * carries over. An empty answer from Parse means the program goes on, 2 means a bad argument
 * explained on err, and 0 means help was printed on out. Messages and help pages are compared
 * whole, so a changed word or column fails here.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A command line shaped like the game's: a global flag and option, and two verbs.
struct GameLine {
  boltbox::CommandLine line{"boltbox"};
  std::optional<std::filesystem::path> dataDir;
  bool verbose = false;
  std::string level;
  // Optional keeps "not given" apart from zero: "--frames 0" stores 0, which the first test relies
  // on.
  std::optional<long> frames;
  std::vector<std::string> sizes;
  std::optional<std::filesystem::path> taps;
  bool autoplay = false;
  std::uint64_t seed = 7;
  double maxSeconds = 600;
  int levels = 1;
  boltbox::CommandLine::Verb* play = nullptr;
  boltbox::CommandLine::Verb* sim = nullptr;
  std::ostringstream out, err;

  // The options are tied to the members here and filled in later by Parse, so a GameLine has to
  // stay where it was built.
  GameLine() {
    line.global().Add("--data-dir", dataDir, "Folder for the player's saved data");
    line.global().Flag("--verbose,-v", verbose, "Show the running commentary");
    play = &line.AddVerb("play", "Play the game in its window (the default)");
    play->Add("--frames", frames, "Stop after this many frames").NonNegative();
    play->Add("--levels", levels, "Headless: levels to win before stopping (default 1)").Positive();
    // The check sees each piece after the split at commas, not the whole word: "540x960,big" has
    // an x in it and still fails, because "big" has none. An empty string means accepted; other
    // text becomes the error after the option's name.
    play->Add("--sizes", sizes, "Screen sizes, WxH each").Delimiter(',').Check([](const std::string& text) {
      return text.find('x') != std::string::npos ? std::string() : "expected WxH, for example 540x960";
    });
    sim = &line.AddVerb("sim", "Play one level file headless");
    sim->Add("--level", level, "The level file (JSON)").Required();
    // Kept so that the flag below can name it. The exclusion, declared once, works from both
    // sides: help lists it under both options.
    auto& tapsOption = sim->Add("--taps", taps, "Tap script: one \"<seconds> screw <id>\" a line");
    sim->Flag("--autoplay", autoplay, "Let the built-in player tap").Excludes(tapsOption);
    sim->Add("--seed", seed, "Seed of the game's random source");
    sim->Add("--max-seconds", maxSeconds, "Game seconds to play before giving up").Positive();
  }
  std::optional<int> Parse(const std::vector<std::string>& arguments) { return line.Parse(arguments, out, err); }
};

TEST(CommandLine, SetsTheValuesOfTheVerbAndTheGlobalOptionsAnywhere) {
  GameLine game;
  // The global options stand on both sides of the verb here, and "--seed=42" uses the joined form
  // where the others use two words.
  EXPECT_EQ(game.Parse({"-v", "sim", "--level", "a.json", "--seed=42", "--max-seconds", "2.5", "--data-dir", "/tmp/d"}),
            std::nullopt)
      << game.err.str();
  EXPECT_TRUE(game.sim->chosen());
  EXPECT_FALSE(game.play->chosen());
  EXPECT_TRUE(game.verbose);
  EXPECT_EQ(game.level, "a.json");
  EXPECT_EQ(game.seed, 42u);
  EXPECT_EQ(game.maxSeconds, 2.5);
  EXPECT_EQ(game.dataDir, std::filesystem::path("/tmp/d"));

  GameLine lists;
  // The list mixes commas and separate words and ends at the next option, so two words give three
  // sizes.
  EXPECT_EQ(lists.Parse({"play", "--sizes", "540x960,720x960", "1080x2340", "--frames", "0"}), std::nullopt)
      << lists.err.str();
  EXPECT_EQ(lists.sizes, (std::vector<std::string>{"540x960", "720x960", "1080x2340"}));
  EXPECT_EQ(lists.frames, 0);

  GameLine none;
  // No arguments is not an error: no verb is chosen, and the caller picks the default.
  EXPECT_EQ(none.Parse({}), std::nullopt);
  EXPECT_FALSE(none.play->chosen() || none.sim->chosen());
}

TEST(CommandLine, BadArgumentsNameTheOptionAndWhatItExpected) {
  // A number too big for the int behind --levels is refused as not a whole number instead of
  // wrapping, and "nan" fails as a number before the range is looked at.
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"bogus"}, "The following argument was not expected: bogus"},
      {{"play", "sim"}, "The following argument was not expected: sim"},
      {{"play", "--level", "x"}, "The following argument was not expected: --level"},
      {{"sim"}, "--level is required"},
      {{"sim", "--level"}, "--level needs a value"},
      {{"sim", "--level", "a", "--taps", "t", "--autoplay"}, "--taps excludes --autoplay"},
      {{"sim", "--level", "a", "--autoplay=yes"}, "--autoplay takes no value"},
      {{"sim", "--level", "a", "--seed", "-1"}, "--seed: expected a whole number, got \"-1\""},
      {{"sim", "--level", "a", "--max-seconds", "0"}, "--max-seconds: expected a number above 0, got 0"},
      {{"sim", "--level", "a", "--max-seconds", "nan"}, "--max-seconds: expected a number, got \"nan\""},
      {{"play", "--frames", "-1"}, "--frames: expected a number 0 or more, got -1"},
      {{"play", "--frames", "3x"}, "--frames: expected a whole number, got \"3x\""},
      {{"play", "--levels", "99999999999"}, "--levels: expected a whole number, got \"99999999999\""},
      {{"play", "--sizes", "540x960,big"}, "--sizes: expected WxH, for example 540x960"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    GameLine game;
    EXPECT_EQ(game.Parse(c.arguments), 2);
    EXPECT_EQ(game.err.str(), std::string(c.error) + "\nRun with --help for more information.\n");
    EXPECT_EQ(game.out.str(), "");
  }
}

TEST(CommandLine, HelpListsTheVerbsOrAVerbsOptions) {
  GameLine root;
  // Help wins over the unknown word after it, so the answer is 0 and not 2.
  EXPECT_EQ(root.Parse({"--help", "bogus"}), 0);
  EXPECT_EQ(root.out.str(),
            "boltbox\n"
            "Usage: boltbox [OPTIONS] [SUBCOMMAND]\n\n"
            "Options:\n"
            "  -h,--help                   Print this help message and exit\n"
            "  --data-dir TEXT             Folder for the player's saved data\n"
            "  --verbose,-v                Show the running commentary\n\n"
            "Subcommands:\n"
            "  play                        Play the game in its window (the default)\n"
            "  sim                         Play one level file headless\n");

  GameLine sim;
  // Help also comes before the check for required options, as --level is missing here.
  // Descriptions start at column 30: "--autoplay Excludes: --taps" takes 29 with its indent and
  // stays on one line, while "--max-seconds FLOAT:POSITIVE" takes 30 and pushes its description to
  // the next.
  EXPECT_EQ(sim.Parse({"sim", "-h"}), 0);
  EXPECT_EQ(sim.out.str(),
            "Play one level file headless\n"
            "Usage: boltbox sim [OPTIONS]\n\n"
            "Options:\n"
            "  -h,--help                   Print this help message and exit\n"
            "  --level TEXT REQUIRED       The level file (JSON)\n"
            "  --taps TEXT Excludes: --autoplay\n"
            "                              Tap script: one \"<seconds> screw <id>\" a line\n"
            "  --autoplay Excludes: --taps Let the built-in player tap\n"
            "  --seed UINT                 Seed of the game's random source\n"
            "  --max-seconds FLOAT:POSITIVE\n"
            "                              Game seconds to play before giving up\n");
  EXPECT_EQ(sim.err.str(), "");
}

}  // namespace
