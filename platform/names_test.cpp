// Names from inside the game's files: which may become a file, and how a message quotes them.
#include "platform/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Catches a name that would leave its output folder, name a folder, or be cut at a NUL.
TEST(FileNameProblem, RefusesWhatIsNotOneFileInTheFolder) {
  struct Case {
    std::string name;
    std::string problem;
  };
  const Case cases[] = {
      {"0001.txt", ""},
      {"..a.txt.", ""},
      {"\xE9t\xE9.txt", ""},
      {"", "the name is empty"},
      {".", "the name stands for a folder"},
      {"..", "the name stands for a folder"},
      {"a\0b"s, "the name holds a zero byte"},
      {"../a.txt", "the name holds \"/\""},
      {"..\\a.txt", "the name holds \"\\\""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::fileNameProblem(c.name), c.problem) << platform::printableName(c.name);
}

// Catches messages that pass control bytes, high bytes or a NUL to the terminal, and
// quotes of hostile names without end.
TEST(PrintableName, EscapesEveryOtherByteAndCutsLongNames) {
  EXPECT_EQ(platform::printableName("a\0b\\c\xFF.t\n\x7F"s), "a\\x00b\\x5Cc\\xFF.t\\x0A\\x7F");
  EXPECT_EQ(platform::printableName(std::string(64, 'n')), std::string(64, 'n'));
  EXPECT_EQ(platform::printableName(std::string(65, 'n')), std::string(64, 'n') + "...");
  EXPECT_EQ(platform::printableName("abcdef", 3), "abc...");
}

}  // namespace
