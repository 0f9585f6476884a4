// Files that stand in the output folder before a run: a translator's edits of joined files,
// and files of earlier runs. A run never replaces or moves one without being told to.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "piece_joiner/piece_folder.h"
#include "tests/support/piece_joiner_fixture.h"

namespace joiner {
namespace {

using namespace testutil;

class EarlierFilesTest : public JoinerTest {
 protected:
  void SetUp() override { std::filesystem::create_directory(dir_.path() / "text"); }
  void writeEarlier(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(writeFile(dir_.path() / "text" / name, bytes));
  }
};

// Catches a file of the same bytes written again (or kept as a backup) on a second run.
TEST_F(EarlierFilesTest, FileOfTheSameBytesIsLeftAsItIs) {
  if (runningUnderWine()) GTEST_SKIP() << "Wine keeps file and folder times otherwise than Windows";
  writeEarlier("0001.txt", kFirst);
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time(dir_.path() / "text" / "0001.txt", past);
  writePieces({kFirst + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst}}));
  EXPECT_EQ(std::filesystem::last_write_time(dir_.path() / "text" / "0001.txt"), past);
  EXPECT_TRUE(problems().empty()) << problemText();
}

// A translator corrected a joined file by hand: catches the edit overwritten or moved
// aside without a word, the run ending with success, the other files left out, and a
// message that does not say how to get the joined file (or a second one about it).
TEST_F(EarlierFilesTest, FileOfOtherContentsIsLeftAndTheRunFails) {
  writeEarlier("0001.txt", "my edit");
  writePieces({kFirst + kSecond + "[XSXSX]"});
  run();
  EXPECT_EQ(outputs(), (Files{{"0001.txt", "my edit"}, {"0002.txt", kSecond}}));
  EXPECT_EQ(reporter_.messages(platform::Severity::kError),
            std::vector<std::string>{
                outputPath("0001.txt") +
                ": the file there holds other contents than the file joined now (your edits?); "
                "it is left as it is and the joined file is not written; to get the joined "
                "file, run txtmerge again with --replace (which keeps the file there as a .bak "
                "file) or move that file away first"});
  EXPECT_TRUE(failed());
  EXPECT_TRUE(reporter_.messages(platform::Severity::kWarning).empty()) << problemText();
  EXPECT_NE(console().find("\nWriting file to...text\\0001.txt"), std::string::npos);
}

// With --replace: catches an edit lost (or a backup overwritten) instead of kept under the
// first free backup name, and a note that does not name both files.
TEST_F(EarlierFilesTest, ReplaceKeepsTheEarlierFileUnderTheFirstFreeBackupName) {
  writeEarlier("0001.txt", "my edit");
  writeEarlier("0001.txt.bak", "an older edit");
  writePieces({kFirst + "[XSXSX]"});
  joinPieceFiles(folder_, true, reporter_, EarlierFiles::kReplace);
  EXPECT_EQ(outputs(), (Files{{"0001.txt", kFirst},
                              {"0001.txt.bak", "an older edit"},
                              {"0001.txt.bak2", "my edit"}}));
  EXPECT_EQ(problems(),
            std::vector<std::string>{outputPath("0001.txt") +
                                     ": the file there held other contents; they were kept as "
                                     "0001.txt.bak2, and the joined file took its place"});
  EXPECT_FALSE(failed());
}

// A run that fails where an earlier run wrote files: catches a message that lets those files
// pass for this run's, one that names the files this run wrote (or left as they were, the
// same), and one that names other files of the folder.
TEST_F(EarlierFilesTest, FailedRunNamesTheFilesThatAreNotItsOwn) {
  writeEarlier("0001.txt", kFirst);
  writeEarlier("0002.txt", "from the run before");
  writeEarlier("0003.txt", "from the run before");
  writeEarlier("readme.md", "mine");
  writePieces({kFirst + kSecond.substr(0, 100) + "[XNXNX]"});
  run();
  EXPECT_TRUE(failed());
  EXPECT_EQ(reporter_.messages(platform::Severity::kWarning),
            std::vector<std::string>{
                outputPath("0002.txt") + ", " + outputPath("0003.txt") +
                ": not this run's: these files were there before it, and this run, which failed, "
                "did not write them; correct the errors above and run again before taking them "
                "for what the pieces hold"});
}

}  // namespace
}  // namespace joiner
