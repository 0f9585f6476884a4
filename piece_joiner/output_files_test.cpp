#include "piece_joiner/output_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "piece_joiner/joiner_fixture.h"
#include "platform/names.h"

namespace joiner::testing {
namespace {

using namespace std::string_literals;

// Starts and closes one output file named `name` in the output folder "text" of the
// fixture's folder, as a FILENAME line at offset 0 of 0000.txt would.
class OutputNameTest : public JoinerTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir_.path() / "text");
    state_.outputFolder = (dir_.path() / "text").string();
  }
  void writeOutput(const std::string& name) {
    startOutput(state_, reporter_, name, 0);
    deliverBytes(state_, reporter_, "bytes");
    closeOutput(state_, reporter_);
  }
};

// Catches a name check that lets a path leave the output folder or cut a name at a NUL,
// and one that refuses a name that is one plain file in the folder.
TEST_F(OutputNameTest, OnlyPlainNamesBecomeFiles) {
  struct Case {
    std::string name;
    bool plain;
  };
  const Case cases[] = {
      {"0001.txt", true}, {"a.txt[::", true}, {"..a.txt.", true}, {"\xE9t\xE9.txt", true},
      {"../a.txt", false}, {"a/b.txt[", false}, {"..\\a.txt", false}, {"a\0b.txt["s, false},
      {".", false},        {"..", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::printableName(c.name));
    const std::size_t problemsBefore = problems().size();
    writeOutput(c.name);
    EXPECT_EQ(problems().size() == problemsBefore, c.plain) << problemText();
    EXPECT_EQ(outputs(), (c.plain ? Files{{c.name, "bytes"}} : Files{}));
    if (c.plain) std::filesystem::remove(dir_.path() / "text" / c.name);
  }
  EXPECT_EQ(folderContents(dir_.path()).size(), 1u);  // "text" only: nothing beside it
}

// Catches messages that pass control bytes or a NUL to the terminal.
TEST_F(OutputNameTest, RefusedNameIsShownWithEveryOtherByteEscaped) {
  EXPECT_EQ(platform::printableName("a\0b\\c\xFF.t\n"s), "a\\x00b\\x5Cc\\xFF.t\\x0A");
  writeOutput("a\0b\\c\xFF.t\n"s);
  EXPECT_EQ(problems(), std::vector<std::string>{
                            "0000.txt: offset 0: the FILENAME line names \"a\\x00b\\x5Cc\\xFF.t"
                            "\\x0A\", which is not a plain file name; that file is left out"});
}

}  // namespace
}  // namespace joiner::testing
