// Names from inside the game's files: which may become a file, and how a message quotes them.
#include "platform/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Catches a name that would leave its output folder, name a folder, be cut at a NUL, or
// that Windows refuses (control bytes), changes, takes for a device or for a hidden
// stream ("a:b" on NTFS), so that a file written on one
// system could not be written, or would be written under another name, on the other.
TEST(FileNameProblemTest, RefusesWhatIsNotOneFileInTheFolder) {
  struct Case {
    std::string name;
    std::string problem;
  };
  const std::string device = "the name stands for a device on Windows";
  const Case cases[] = {
      {"0001.txt", ""},
      {"..a.txt", ""},
      {"\xE9t\xE9.txt", ""},
      {"CONSOLE.txt", ""},
      {"COM10", ""},
      {"LPT0.txt", ""},
      {"a.CON", ""},
      {"", "the name is empty"},
      {std::string(255, 'n'), ""},
      {std::string(256, 'n'), "the name is longer than 255 bytes"},
      {".", "the name stands for a folder"},
      {"..", "the name stands for a folder"},
      {"a\0b"s, "the name holds a zero byte"},
      {"../a.txt", "the name holds \"/\""},
      {"..\\a.txt", "the name holds \"\\\""},
      {"a*.txt", "the name holds \"*\""},
      {"a?.txt", "the name holds \"?\""},
      {"\"a\".txt", "the name holds \"\"\""},
      {"<a.txt", "the name holds \"<\""},
      {"a>.txt", "the name holds \">\""},
      {"a|b.txt", "the name holds \"|\""},
      {"a:b.txt", "the name holds \":\""},
      {"C:", "the name holds \":\""},
      {"\x01.txt", "the name holds the control byte \\x01"},
      {"a\tb.txt", "the name holds the control byte \\x09"},
      {"a.txt\x1F", "the name holds the control byte \\x1F"},
      {" a\x7F\x80.txt", ""},
      {"..a.txt.", "the name ends with \".\", which Windows drops"},
      {"a.txt ", "the name ends with a space, which Windows drops"},
      {"CON", device},
      {"prn.txt", device},
      {"Aux.tar.gz", device},
      {"nul.", "the name ends with \".\", which Windows drops"},
      {"COM1.txt", device},
      {"com9", device},
      {"LPT1", device},
      {"lpt9.spc", device},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::fileNameProblem(c.name), c.problem) << platform::printableName(c.name);
}

// Catches messages that pass control bytes, high bytes or a NUL to the terminal, and
// quotes of hostile names without end.
TEST(PrintableNameTest, EscapesEveryOtherByteAndCutsLongNames) {
  EXPECT_EQ(platform::printableName("a\0b\\c\xFF.t\n\x7F"s), "a\\x00b\\x5Cc\\xFF.t\\x0A\\x7F");
  EXPECT_EQ(platform::printableName(std::string(64, 'n')), std::string(64, 'n'));
  EXPECT_EQ(platform::printableName(std::string(65, 'n')), std::string(64, 'n') + "...");
  EXPECT_EQ(platform::printableName("abcdef", 3), "abc...");
}

}  // namespace
