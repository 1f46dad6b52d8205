/*
 * Checks how the folder for the player's data is chosen: the command line first, then an
 * environment variable, then the per-user folder, and last the current directory.
 * ResolveDataFolder gets its environment through a reader function, so most tests pass a map and
 * leave the process alone. What SDL reads by itself is steered by changing real variables for the
 * length of a test.
 */
#include "platform/store/data_folder.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::TempFolder;

// Sets or clears one variable of this process and puts the old value back afterwards.
class ScopedVariable {
 public:
  // The old value is copied before Apply runs, because setenv may invalidate the pointer that
  // getenv returned. Passing nullopt clears the variable.
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Apply(value);
  }
  // Puts back the old value, or removes the variable again if it was not set before.
  ~ScopedVariable() { Apply(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) const {
    // Unset and empty are different states to a reader of the environment, so a missing value is
    // not written as an empty string.
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  // Only the pointer is kept, so the name must outlive the object; the tests pass literals and
  // constants.
  const char* name_;
  std::optional<std::string> old_;
};

// Returns a reader that owns its map. A name not in the map gives nullopt, while one mapped to ""
// gives an empty string, which lets a test tell the two apart.
EnvironmentReader FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    return found != variables.end() ? std::optional<std::string>(found->second) : std::nullopt;
  };
}

class DataFolderTest : public ::testing::Test {
 protected:
  // Declared first because the variable and the paths below are built from it. Members are
  // destroyed in reverse, so XDG_DATA_HOME is restored before the folder object goes.
  TempFolder temp_;
  // SDL puts the per-user folder below XDG_DATA_HOME on Linux.
  ScopedVariable dataHome_{"XDG_DATA_HOME", (temp_.Path() / "xdg").string()};
  const fs::path perUser_ = temp_.Path() / "xdg" / "boltbox" / "boltbox";
  // Two levels that do not exist yet, so creating the folder must also create its parent.
  const fs::path fromCommandLine_ = temp_.Path() / "cli" / "nested";
  const fs::path fromVariable_ = temp_.Path() / "env";
};

TEST_F(DataFolderTest, CommandLineBeatsVariableBeatsPerUserFolder) {
  struct Case {
    const char* name;
    std::optional<fs::path> commandLine;
    std::map<std::string, std::string> environment;
    fs::path expected;
  };
  // An empty path or an empty variable counts as not given, and the choice falls through to the
  // next source.
  const Case cases[] = {
      {"both given", fromCommandLine_, {{kDataFolderVariable, fromVariable_.string()}}, fromCommandLine_},
      {"only the command line", fromCommandLine_, {}, fromCommandLine_},
      {"only the variable", std::nullopt, {{kDataFolderVariable, fromVariable_.string()}}, fromVariable_},
      {"empty command line", fs::path(), {{kDataFolderVariable, fromVariable_.string()}}, fromVariable_},
      {"empty variable", std::nullopt, {{kDataFolderVariable, ""}}, perUser_},
      {"nothing given", std::nullopt, {{"OTHER", fromVariable_.string()}}, perUser_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = ResolveDataFolder(c.commandLine, FakeEnvironment(c.environment));
    EXPECT_EQ(folder, c.expected);
    EXPECT_TRUE(fs::is_directory(folder));
    // Several rows expect the same folder. Removing it makes each row prove that the folder was
    // created by its own call.
    fs::remove_all(folder);
  }
}

TEST_F(DataFolderTest, ReadsTheProcessEnvironmentByDefault) {
  // No reader is passed in this test, so the variable has to be set in the process itself.
  const ScopedVariable variable(kDataFolderVariable, fromVariable_.string());
  EXPECT_EQ(ResolveDataFolder(std::nullopt), fromVariable_);
}

TEST_F(DataFolderTest, WithoutAPerUserFolderUsesTheCurrentDirectory) {
  const ScopedVariable noDataHome("XDG_DATA_HOME", std::nullopt);
  // HOME has to go too, because it is where the per-user folder is looked for when XDG_DATA_HOME
  // is missing.
  const ScopedVariable noHome("HOME", std::nullopt);
  LogCapture log;
  EXPECT_EQ(ResolveDataFolder(std::nullopt, FakeEnvironment({})), fs::current_path());
  EXPECT_TRUE(log.Contains("current directory"));
}

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedIsLoggedAndStillReturned) {
  // A regular file stands where the parent folder should be, so creating the folder fails whatever
  // rights the user has, even for root.
  const fs::path blocker = temp_.Path() / "a-file";
  std::ofstream(blocker) << "in the way";
  const fs::path wanted = blocker / "data";
  LogCapture log;
  EXPECT_EQ(ResolveDataFolder(wanted, FakeEnvironment({})), wanted);
  EXPECT_TRUE(log.Contains(wanted.string()));
}

// Released builds look for the players' saves under this name; renaming it loses them.
TEST_F(DataFolderTest, PreferenceFileNameIsFixed) {
  EXPECT_EQ(PreferenceFile(fromVariable_), fromVariable_ / "prefs.db");
}

}  // namespace
}  // namespace engine
