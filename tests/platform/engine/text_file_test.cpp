/*
 * Checks that ReadTextFile returns a file's exact bytes, and that on failure it returns nothing
 * and gives a reason.
 */
#include "platform/engine/text_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(TextFile, ReadsEveryByteAndSaysWhyWhenItCannot) {
  testsupport::TempFolder folder;
  const fs::path file = folder.Path() / "level.json";
  // The explicit length of 5 keeps the embedded zero byte, which would otherwise end the literal
  // early.
  const std::string bytes = std::string("{\0\xff}\n", 5) + std::string(200000, 'x');
  // The temporary stream closes at the end of this statement, so the data is on file before it is
  // read.
  std::ofstream(file, std::ios::binary) << bytes;
  std::string why = "untouched";
  EXPECT_EQ(engine::ReadTextFile(file, &why), bytes);
  EXPECT_EQ(why, "untouched");

  struct Case {
    fs::path path;
    const char* why;
  };
  std::vector<Case> cases = {
      {folder.Path(), "is a directory"},
      {folder.Path() / "missing.json", "No such file"},
      {"/dev/null", "is not a regular file"},
  };
  // A file the kernel cannot read from its start: the read fails part way rather than the open.
  if (fs::exists("/proc/self/mem")) cases.push_back({"/proc/self/mem", "read error"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared so that the previous case's message cannot satisfy this one.
    why.clear();
    EXPECT_FALSE(engine::ReadTextFile(c.path, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
