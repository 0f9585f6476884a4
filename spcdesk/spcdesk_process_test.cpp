// spcdesk's command-line forms as a script runs them: without a display, never waiting for
// an answer, the same files as the menu commands, and the shared exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_fixture.h"

namespace {

using namespace testutil;
namespace fs = std::filesystem;

class SpcdeskCommandLineTest : public ProgramTest {};

// Every malformed command line is refused with status 2 and a usage message, and writes
// nothing (ProgramTest::expectUsageErrors).
TEST_F(SpcdeskCommandLineTest, ArgumentErrorsGiveUsageAndStatus2) {
  expectUsageErrors(SPCDESK_PATH, "spcdesk",
                    {{"--to-text"},
                     {"--to-text", "--to-spc", "a.spc"},
                     {"--all-to-spc", "a", "b"},
                     {"--to-txt", "a.spc"},
                     {"--replace", "spc/0001.spc"},
                     {"--replace", "--to-spc", "0001.txt"},
                     {"--all-to-spc", "--replace"}});
}

// File names alone open the window to convert them there; without a display the program
// says so and how to convert them without a window, converts nothing and ends with 1. A
// name that starts with "-" is an option: the command-line form goes on as before.
// Catches files converted with no window to report on, a refusal that a script takes for
// success, and a message that does not point to the command-line forms.
TEST_F(SpcdeskCommandLineTest, FilesGivenWithoutADisplayAreRefused) {
  std::vector<std::string> programs = {SPCDESK_PATH};
#ifdef SPCDESK_WINDOW_PATH
  programs.push_back(SPCDESK_WINDOW_PATH);
#endif
  const fs::path single = copySample("spc", "single");
  for (const std::string& program : programs) {
    const ProcessResult run = runIn(single, program, "", {"0002.spc", "0002.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "spcdesk: cannot open the window for the files given (is a display connected?); "
              "nothing was converted.\n"
              "Convert them without a window: spcdesk --to-text FILE.spc... or spcdesk --to-spc "
              "FILE.txt... (spcdesk --help)\n");
    EXPECT_FALSE(fs::exists(single / "0002.txt"));
  }
  EXPECT_EQ(runIn(single, SPCDESK_PATH, "", {"0002.spc", "-q"}).status, 2);
}

// --help and --version answer on standard output (ProgramTest::expectHelpAndVersion).
TEST_F(SpcdeskCommandLineTest, HelpAndVersion) { expectHelpAndVersion(SPCDESK_PATH, "spcdesk"); }

// Progress shows only on a terminal and never with -q
// (ProgramTest::expectProgressOnlyOnATerminal).
TEST_F(SpcdeskCommandLineTest, ProgressOnlyOnATerminalAndNeverWithQ) {
  expectProgressOnlyOnATerminal(SPCDESK_PATH, {"--all-to-text"}, copyOf("spc"));
}

// spcdesk's four commands without the window write what the menu commands write on the
// sample (every text of the SPC files, every SPC file of the texts): catches a form bound
// to the wrong conversion or folder, and a form that needs a display.
TEST_F(SpcdeskCommandLineTest, CommandsGiveTheMenusFiles) {
  const fs::path spcFolder = copySample("spc", "spc");
  const ProcessResult toText = runProcess(SPCDESK_PATH, "", {"--all-to-text", "spc"});
  EXPECT_EQ(toText.status, 0) << toText.err;
  for (const fs::directory_entry& entry : fs::directory_iterator(sample() / "text"))
    EXPECT_EQ(readFile(spcFolder / entry.path().filename()), readFile(entry.path()))
        << entry.path();

  const fs::path textFolder = copySample("text", "text");
  const ProcessResult toSpc = runIn(textFolder, SPCDESK_PATH, "", {"--all-to-spc"});
  EXPECT_EQ(toSpc.status, 0) << toSpc.err;
  EXPECT_EQ(folderContents(textFolder / "mod"), folderContents(sample() / "spc"));

  const fs::path single = copySample("spc", "single");
  // The text names its file as given (as a name chosen in the dialog would be).
  const ProcessResult one = runIn(single, SPCDESK_PATH, "", {"--to-text", "0002.spc"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.err, "spcdesk: 1 converted (0 with warnings), 0 failed\n");
  EXPECT_EQ(readFile(single / "0002.txt"), readFile(sample() / "text" / "0002.txt"));
  EXPECT_EQ(readFile(single / "0002.ext"), readFile(sample() / "text" / "0002.ext"));
  const ProcessResult back = runProcess(SPCDESK_PATH, "", {"--to-spc", "single/0002.txt"});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(readFile(single / "mod" / "0002.spc"), readFile(sample() / "spc" / "0002.spc"));

  EXPECT_EQ(runProcess(SPCDESK_PATH, "", {"--all-to-spc", "spc/mod"}).status, 1)
      << "no texts there";
}

#ifdef SPCDESK_WINDOW_PATH
// The Windows spcdesk.exe (window subsystem, started without a console) given a command
// line, as a shortcut or a script that names it gives one: it answers on the streams it was
// given (here pipes) with the statuses of spcdesk.com. Catches messages lost for want of a
// console and a status that does not come through.
TEST_F(SpcdeskCommandLineTest, WindowProgramAnswersOnTheStreamsItIsGiven) {
  expectHelpAndVersion(SPCDESK_WINDOW_PATH, "spcdesk");
  const ProcessResult usage = runProcess(SPCDESK_WINDOW_PATH, "", {"--bogus"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')), "spcdesk: unknown option '--bogus'");

  const fs::path single = copySample("spc", "single");
  const ProcessResult run =
      runIn(single, SPCDESK_WINDOW_PATH, "", {"--to-text", "0002.spc", "nothere.spc"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("nothere.spc"), std::string::npos) << run.err;
  EXPECT_TRUE(run.err.ends_with("spcdesk: 1 converted (0 with warnings), 1 failed\n")) << run.err;
  EXPECT_EQ(readFile(single / "0002.txt"), readFile(sample() / "text" / "0002.txt"));
}
#endif

// SPC to TXT run again after a text was edited, as a script runs it: by default the edit
// stays as it is, its SPC file fails (status 1) and the others convert; --replace keeps
// the edit as .bak and writes the fresh text. Catches an edit moved or overwritten without
// being asked, a refusal that a script takes for success, and --replace not reaching the
// conversions of a batch.
TEST_F(SpcdeskCommandLineTest, EditedTextIsLeftUnlessReplaced) {
  const fs::path spc = copySample("spc", "spc");
  ASSERT_EQ(runProcess(SPCDESK_PATH, "", {"--all-to-text", "spc"}).status, 0);
  const Bytes edited = bytesOf(readText(spc / "0002.txt") + "edited");
  writeFile(spc / "0002.txt", edited);

  const ProcessResult left = runProcess(SPCDESK_PATH, "", {"--all-to-text", "spc"});
  EXPECT_EQ(left.status, 1) << left.err;
  EXPECT_NE(left.err.find("Error: 0002.spc: not converted: 0002.txt is already there "
                          "and differs from what the conversion gives (edited?), so it is left "
                          "as it is; to get a fresh one, run again with --replace, which keeps "
                          "the old one as 0002.txt.bak, or move it away\n"),
            std::string::npos)
      << left.err;
  EXPECT_EQ(readFile(spc / "0002.txt"), edited);
  EXPECT_EQ(readFile(spc / "0002.ext"), readFile(sample() / "text" / "0002.ext"));
  EXPECT_FALSE(fs::exists(spc / "0002.txt.bak"));

  const ProcessResult replaced =
      runProcess(SPCDESK_PATH, "", {"--replace", "--all-to-text", "spc"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_NE(replaced.err.find("Note: 0002.txt: the file there held other contents; they were "
                              "kept as 0002.txt.bak\n"),
            std::string::npos)
      << replaced.err;
  EXPECT_EQ(readFile(spc / "0002.txt"), readFile(sample() / "text" / "0002.txt"));
  EXPECT_EQ(readFile(spc / "0002.txt.bak"), edited);
}

}  // namespace
