// txtmerge as the user runs it: in the folder of the pieces, the answer typed on standard
// input, progress on standard output and errors on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_fixture.h"
#include "tests/support/testutil.h"

namespace {

using namespace testutil;

const std::string kBanner =
    "\n--------------------------------------------"
    "\n| Program: Combines split files to a single|"
    "\n|          file                            |"
    "\n--------------------------------------------"
    "\nPlease make sure 'TXTMERGE.EXE' is in the same folder"
    "\nwith the modified txt files (IE: inside the 'TEXT' FOLDER)"
    "\nIf the program is launched outside of the folder, an error"
    "\nwill occur because it searches for 0000.txt as the starting"
    "\nfile, so make sure before proceeding."
    "\nPress 'y' to continue, 'n' to EXIT.\n";

const std::string kFirst =
    "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: 0001.txt[:::::]\r\n"
    "[:::::]HEADER: 1[:::::]\r\n[:::::]LINECOUNT: 1[:::::]\r\n[LINE:0001]Hi\r\n"
    "[:::::]Speech FINISH[:::::]";
const std::string kSecond =
    "[:::::]Speech START[:::::]\r\n[:::::]FILENAME: 0002.txt[:::::]\r\n"
    "[:::::]HEADER: 2[:::::]\r\n[:::::]LINECOUNT: 2[:::::]\r\n[LINE:0005]One\r\n"
    "[LINE:0006]Two\r\n[:::::]Speech FINISH[:::::]";

// `text` with LF line ends in place of CR LF.
std::string withLf(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  return text;
}

class TxtmergeProcessTest : public ::testing::Test {
 protected:
  void writePiece(const std::string& name, const std::string& text) {
    ASSERT_TRUE(writeFile(dir_.path() / name, text)) << name;
  }
  std::string output(const std::string& name) { return readText(dir_.path() / "text" / name); }
  std::size_t outputCount() { return listFolder(dir_.path() / "text").size(); }

  TempFolder dir_;  // the current folder while the test runs
};

// The whole console transcript of a two-piece run: catches any change to the banner or a
// progress line, a line on the wrong stream, and a file not joined across pieces.
TEST_F(TxtmergeProcessTest, TwoPiecesGiveTheExactTranscript) {
  writePiece("0000.txt", kFirst + kSecond.substr(0, 80) + "[XNXNX]");
  writePiece("0001.txt", kSecond.substr(80) + "[XSXSX]");
  auto result = runProcess(TXTMERGE_PATH, "y\n");

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, kBanner +
                            "\nOpen file: 0000.txt"
                            "\nSearching...28"
                            "\nWriting file to...text\\0001.txt"
                            "\nSearching..." +
                            std::to_string(kFirst.size() + 28) +
                            "\nWriting file to...text\\0002.txt"
                            "\nOpen file: 0001.txt");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(output("0001.txt"), kFirst);
  EXPECT_EQ(output("0002.txt"), kSecond);
  EXPECT_EQ(outputCount(), 2u);
}

// Only a first character "y" or "Y" goes on: catches an answer read as a word or a line,
// and a refusal that reads pieces or fails. The folder "text" is made all the same.
TEST_F(TxtmergeProcessTest, AnyOtherAnswerEndsAtOnce) {
  writePiece("0000.txt", kFirst + "[XSXSX]");
  for (const char* answer : {"n\n", "N\n", "x\n", "\n", "", " y\n"}) {
    SCOPED_TRACE(answer);
    auto result = runProcess(TXTMERGE_PATH, answer);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kBanner);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "text"));
    EXPECT_EQ(outputCount(), 0u);
  }
  auto yes = runProcess(TXTMERGE_PATH, "Yes\n");
  EXPECT_EQ(yes.status, 0);
  EXPECT_EQ(output("0001.txt"), kFirst);
}

// Started outside the folder of the pieces: catches a crash or hang, a message on standard
// output, and exit status 0.
TEST_F(TxtmergeProcessTest, NoFirstPieceFailsWithAMessage) {
  auto result = runProcess(TXTMERGE_PATH, "y\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, kBanner);
  EXPECT_NE(result.err.find("0000.txt: cannot open"), std::string::npos) << result.err;
}

// A missing later piece: catches exit status 0, and the open output file put in place
// although the run never reached its end.
TEST_F(TxtmergeProcessTest, MissingPieceFailsAndLeavesTheOpenFileOut) {
  writePiece("0000.txt", kFirst + "[XNXNX]\r\n");
  auto result = runProcess(TXTMERGE_PATH, "y");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, kBanner +
                            "\nOpen file: 0000.txt\nSearching...28"
                            "\nWriting file to...text\\0001.txt");
  EXPECT_EQ(result.err.rfind("\nError: 0001.txt: cannot open", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("\nError: " + shownPath("text/0001.txt") +
                            ": incomplete, as the run stopped at 0001.txt before the end of this "
                            "file; the file is not written"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(outputCount(), 0u);
}

// Pieces an editor saved again with a byte order mark and LF line ends, led by stray
// bytes: catches warnings and notes printed as errors (or on standard output), and a run
// that fails for them. The files come back with CR LF.
TEST_F(TxtmergeProcessTest, WarningsAndNotesAreLabelledAndDoNotFail) {
  writePiece("0000.txt", "\xEF\xBB\xBFstray\n" + withLf(kFirst) + "[XSXSX]\n");
  auto result = runProcess(TXTMERGE_PATH, "y\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, kBanner +
                            "\nOpen file: 0000.txt\nSearching...35"
                            "\nWriting file to...text\\0001.txt");
  EXPECT_EQ(result.err,
            "\nNote: 0000.txt: begins with a UTF-8 byte order mark (EF BB BF) that an editor put "
            "there; it is left out"
            "\nNote: 0000.txt: the pieces were saved again with LF line ends instead of CR LF; "
            "every line end in them is read as CR LF"
            "\nWarning: " +
                shownPath("text/0001.txt") +
                ": the 7 bytes in front of the first speech text in the pieces (from the start of "
                "0000.txt on) are kept at the start of this file; take them out unless they "
                "belong there");
  EXPECT_EQ(output("0001.txt"), "stray\r\n" + kFirst);
}

// The command-line form joins without asking and writes what the answer "y" writes, byte
// for byte, in a folder named on the command line (spaces included); progress stays off
// standard output and the run ends with one summary line: catches a form that still waits
// for an answer, reads the wrong folder, or joins otherwise.
TEST_F(TxtmergeProcessTest, CommandLineJoinsAsTheAnswerYesDoes) {
  writePiece("0000.txt", kFirst + kSecond.substr(0, 80) + "[XNXNX]");
  writePiece("0001.txt", kSecond.substr(80) + "[XSXSX]");
  const std::filesystem::path scripted = dir_.path() / "my pieces";
  std::filesystem::create_directories(scripted);
  for (const char* piece : {"0000.txt", "0001.txt"})
    std::filesystem::copy_file(dir_.path() / piece, scripted / piece);
  ASSERT_EQ(runProcess(TXTMERGE_PATH, "y\n").status, 0);

  auto result = runProcess(TXTMERGE_PATH, "n\n", {"--yes", "my pieces"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "txtmerge: 2 converted (0 with warnings), 0 failed\n");
  EXPECT_EQ(folderContents(scripted / "text"), folderContents(dir_.path() / "text"));
}

// A missing piece fails the command-line form with status 1 and counts the file left
// incomplete as failed: catches a summary or status that hides the failure.
TEST_F(TxtmergeProcessTest, CommandLineFailureGivesStatus1) {
  writePiece("0000.txt", kFirst + kSecond.substr(0, 80) + "[XNXNX]");
  auto result = runProcess(TXTMERGE_PATH, "", {"-q", "--yes"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("Error: "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("txtmerge: 1 converted (0 with warnings), 1 failed\n"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(output("0001.txt"), kFirst);
}

// A hand correction in text/ and a second run, in each form: catches the edit overwritten
// (or moved) without the user's say, a run that then ends with status 0, and --replace that
// loses the edit instead of keeping it as a backup.
TEST_F(TxtmergeProcessTest, AnEditInTextIsReplacedOnlyWithReplace) {
  writePiece("0000.txt", kFirst + kSecond + "[XSXSX]");
  ASSERT_EQ(runProcess(TXTMERGE_PATH, "y\n").status, 0);
  ASSERT_TRUE(writeFile(dir_.path() / "text" / "0001.txt", "my edit"));
  const std::string left =
      shownPath("text/0001.txt") +
      ": the file there holds other contents than the file joined now (your edits?); it is left "
      "as it is and the joined file is not written; to get the joined file, run txtmerge again "
      "with --replace (which keeps the file there as a .bak file) or move that file away first";

  auto prompt = runProcess(TXTMERGE_PATH, "y\n");
  EXPECT_EQ(prompt.status, 1);
  EXPECT_EQ(prompt.err.rfind("\nError: " + left, 0), 0u) << prompt.err;
  auto scripted = runProcess(TXTMERGE_PATH, "", {"--yes"});
  EXPECT_EQ(scripted.status, 1);
  EXPECT_EQ(scripted.err.rfind("Error: " + left + "\n", 0), 0u) << scripted.err;
  EXPECT_NE(scripted.err.find("txtmerge: 1 converted (0 with warnings), 1 failed\n"),
            std::string::npos)
      << scripted.err;
  EXPECT_EQ(output("0001.txt"), "my edit");

  auto replaced = runProcess(TXTMERGE_PATH, "", {"--replace"});
  EXPECT_EQ(replaced.status, 0);
  EXPECT_EQ(replaced.err, "Note: " + shownPath("text/0001.txt") +
                              ": the file there held other contents; they were kept as "
                              "0001.txt.bak, and the joined file took its place\n"
                              "txtmerge: 2 converted (0 with warnings), 0 failed\n");
  EXPECT_EQ(output("0001.txt"), kFirst);
  EXPECT_EQ(output("0001.txt.bak"), "my edit");
  EXPECT_EQ(output("0002.txt"), kSecond);
}

class TxtmergeCommandLineTest : public ProgramTest {};

// Every malformed command line is refused with status 2 and a usage message, and writes
// nothing (ProgramTest::expectUsageErrors).
TEST_F(TxtmergeCommandLineTest, ArgumentErrorsGiveUsageAndStatus2) {
  expectUsageErrors(TXTMERGE_PATH, "txtmerge",
                    {{"--no"}, {"--yes", "a", "b"}, {"--replace=yes"}, {"--replace", "a", "b"}});
}

// --help and --version answer on standard output (ProgramTest::expectHelpAndVersion); the
// help names --replace in the usage and says what it does.
TEST_F(TxtmergeCommandLineTest, HelpAndVersion) {
  expectHelpAndVersion(TXTMERGE_PATH, "txtmerge");
  const ProcessResult help = runProcess(TXTMERGE_PATH, "", {"--help"});
  EXPECT_EQ(help.out.rfind("usage: txtmerge [-q] [--yes] [--replace] [FOLDER]\n", 0), 0u)
      << help.out;
  EXPECT_NE(help.out.find("  --replace  keep such a file as NAME.bak"), std::string::npos);
}

// Progress shows only on a terminal and never with -q
// (ProgramTest::expectProgressOnlyOnATerminal).
TEST_F(TxtmergeCommandLineTest, ProgressOnlyOnATerminalAndNeverWithQ) {
  expectProgressOnlyOnATerminal(TXTMERGE_PATH, {"--yes"}, [](const std::filesystem::path& folder) {
    std::string joined;
    for (const char* name : {"0001.txt", "0002.txt", "0003.txt", "0004.txt"})
      joined += readText(sample() / "text" / name);
    ASSERT_TRUE(writeFile(folder / "0000.txt", joined.substr(0, 300) + "[XNXNX]"));
    ASSERT_TRUE(writeFile(folder / "0001.txt", joined.substr(300) + "[XSXSX]"));
  });
}

}  // namespace
