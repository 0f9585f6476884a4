#include "piece_joiner/run_outputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "piece_joiner/piece_folder.h"
#include "piece_joiner/run_state.h"
#include "platform/names.h"
#include "tests/support/piece_joiner_fixture.h"

namespace joiner {
namespace {

using namespace testutil;

using namespace std::string_literals;

// Starts and closes one output file named `name` in the output folder "text" of the
// fixture's folder, as a FILENAME line at offset 0 of 0000.txt would, with kFirst's bytes.
class OutputNameTest : public JoinerTest {
 protected:
  void SetUp() override { std::filesystem::create_directory(dir_.path() / "text"); }
  void writeOutput(const std::string& name) {
    FolderOutputs outputs((dir_.path() / "text").string());
    RunState state(outputs, EarlierFiles::kLeave);
    state.lines.reset(kFirst, 0, {}, "0000.txt", 1);
    startOutput(state, reporter_, name, 0, {"0000.txt", 2});
    deliverText(state, reporter_, kFirst, 0, kFirst.size());
    closeOutput(state, reporter_);
  }
};

// Catches a name check that lets a path leave the output folder, cut a name at a NUL or
// take a name that Windows cannot make (":", control bytes), one that refuses a name that
// is one plain file in the folder, and a path that does not give its file name (the part
// behind its last "/" or "\").
TEST_F(OutputNameTest, OnlyPlainNamesBecomeFiles) {
  struct Case {
    std::string name;
    std::string file;  // "" when refused
  };
  const Case cases[] = {
      {"0001.txt", "0001.txt"},
      {"a.txt[::", ""},
      {"a.txt[", "a.txt["},
      {"..a.txt", "..a.txt"},
      {"\xE9t\xE9.txt", "\xE9t\xE9.txt"},
      {"../a.txt", "a.txt"},
      {"a/b.txt[", "b.txt["},
      {"..\\a.txt", "a.txt"},
      {"C:\\work\\0001.txt", "0001.txt"},
      {"/home/x/0001.txt", "0001.txt"},
      {"a\0b.txt["s, ""},
      {".", ""},
      {"..", ""},
      {"x/..", ""},
      {"C:\\work\\", ""},
      {"C:0001.txt", ""},
      {"a:b.txt", ""},
      {"x\x01.txt", ""},
      {"C:\\work\\" + std::string(255, 'n'), std::string(255, 'n')},
      {"C:\\work\\" + std::string(256, 'n'), ""},
      {std::string(256, 'n'), ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::printableName(c.name));
    const std::size_t problemsBefore = problems().size();
    writeOutput(c.name);
    const bool plain = !c.file.empty();
    EXPECT_EQ(problems().size() == problemsBefore, plain) << problemText();
    EXPECT_EQ(outputs(), (plain ? Files{{c.file, kFirst}} : Files{}));
    if (plain) std::filesystem::remove(dir_.path() / "text" / c.file);
  }
  EXPECT_EQ(folderContents(dir_.path()).size(), 1u);  // "text" only: nothing beside it
}

// Catches messages that pass control bytes or a NUL to the terminal, or that show only the
// refused last part of the name.
TEST_F(OutputNameTest, RefusedNameIsShownWithEveryOtherByteEscaped) {
  EXPECT_EQ(platform::printableName("a\nb\\c\xFF.t\0"s), "a\\x0Ab\\x5Cc\\xFF.t\\x00");
  writeOutput("a\nb\\c\xFF.t\0"s);
  EXPECT_EQ(problems(), std::vector<std::string>{
                            "0000.txt: offset 0: the FILENAME line names \"a\\x0Ab\\x5Cc\\xFF.t"
                            "\\x00\", which is not a plain file name; that file is left out"});
}

}  // namespace
}  // namespace joiner
