// datsieve's command-line form as a script runs it: without a display, the same files as
// File > Decode, and the shared exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/archive_unpacker_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

using namespace testutil;
namespace fs = std::filesystem;

class DatsieveCommandLineTest : public ProgramTest {
 protected:
  // `program --decode` in a folder without an archive: status 1, the reason on standard
  // error, and nothing written.
  void expectNoArchiveFails(const std::string& program) {
    fs::create_directories("empty");
    const ProcessResult missing = runIn("empty", program, "", {"--decode"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Error: MythQuilter.dat: cannot open: No such file or directory" +
                               testutil::lookedIn("empty") +
                               "\ndatsieve: 0 members unpacked, the run met problems\n");
    EXPECT_TRUE(listFolder("empty").empty());
  }
};

// Every malformed command line is refused with status 2 and a usage message, and writes
// nothing (ProgramTest::expectUsageErrors).
TEST_F(DatsieveCommandLineTest, ArgumentErrorsGiveUsageAndStatus2) {
  expectUsageErrors(DATSIEVE_PATH, "datsieve", {{"--bogus"}, {"folder"}, {"--decode", "a", "b"}});
}

// One .dat file named alone opens the window to unpack it there; without a display the
// program says so and how to unpack without a window, writes nothing and ends with 1.
// Catches an archive unpacked with no window to report on, and a refusal that a script
// takes for success.
TEST_F(DatsieveCommandLineTest, ArchiveGivenWithoutADisplayIsRefused) {
  std::vector<std::string> programs = {DATSIEVE_PATH};
#ifdef DATSIEVE_WINDOW_PATH
  programs.push_back(DATSIEVE_WINDOW_PATH);
#endif
  for (const std::string& program : programs) {
    const ProcessResult run = runProcess(program, "", {"game/Backup.DAT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "datsieve: cannot open the window to unpack game/Backup.DAT (is a display "
              "connected?); nothing was unpacked.\n"
              "Unpack without a window: datsieve --decode FOLDER unpacks MythQuilter.dat of "
              "FOLDER (datsieve --help)\n");
  }
  EXPECT_TRUE(listFolder(temp_.path()).empty());
}

// --help and --version answer on standard output (ProgramTest::expectHelpAndVersion).
TEST_F(DatsieveCommandLineTest, HelpAndVersion) { expectHelpAndVersion(DATSIEVE_PATH, "datsieve"); }

// Progress shows only on a terminal and never with -q
// (ProgramTest::expectProgressOnlyOnATerminal).
TEST_F(DatsieveCommandLineTest, ProgressOnlyOnATerminalAndNeverWithQ) {
  expectProgressOnlyOnATerminal(DATSIEVE_PATH, {"--decode"}, [](const fs::path& folder) {
    ASSERT_EQ(runProcess(MAKE_SAMPLE_ARCHIVE_PATH, "",
                         {"--out", (folder / "MythQuilter.dat").string(), "--d2d",
                          (sample() / "d2d").string(), "--spc", (sample() / "spc").string()})
                  .status,
              0);
  });
}

// datsieve --decode FOLDER unpacks without a display into the same files as File > Decode
// (the sample's members), and a missing archive says "Error!" on standard error with status
// 1: catches a headless run that opens a window, writes otherwise, or hides a failure.
TEST_F(DatsieveCommandLineTest, DecodesWithoutADisplay) {
  fs::create_directories("game data");
  ASSERT_EQ(runProcess(MAKE_SAMPLE_ARCHIVE_PATH, "",
                       {"--key", "211", "--filler", "40", "--out", "game data/MythQuilter.dat",
                        "--d2d", (sample() / "d2d").string(), "--spc", (sample() / "spc").string()})
                .status,
            0);
  const ProcessResult decoded = runProcess(DATSIEVE_PATH, "", {"--decode", "game data"});
  EXPECT_EQ(decoded.status, 0) << decoded.err;
  EXPECT_EQ(decoded.out, "");
  EXPECT_EQ(decoded.err, "datsieve: 7 members unpacked, no problems\n");
  EXPECT_EQ(folderContents("game data/d2d"), folderContents(sample() / "d2d"));
  EXPECT_EQ(folderContents("game data/spc"), folderContents(sample() / "spc"));

  expectNoArchiveFails(DATSIEVE_PATH);
}

#ifdef DATSIEVE_WINDOW_PATH
// The Windows datsieve.exe (window subsystem, started without a console) given a command
// line, as a shortcut or a script that names it gives one: it answers on the streams it was
// given (here pipes) with the statuses of datsieve.com.
TEST_F(DatsieveCommandLineTest, WindowProgramAnswersOnTheStreamsItIsGiven) {
  expectHelpAndVersion(DATSIEVE_WINDOW_PATH, "datsieve");
  expectNoArchiveFails(DATSIEVE_WINDOW_PATH);
  EXPECT_EQ(runProcess(DATSIEVE_WINDOW_PATH, "", {"--bogus"}).status, 2);
}
#endif

// A damaged archive on the command line: each problem is one "Error: <file>: <reason>" line
// as the other programs print it, an inflate failure says what to do, and the summary
// counts only the members written. Catches a member refused by name, one that does not
// inflate or one that cannot be written counted as unpacked, and the window's box titles
// ("Compression", "Decode") printed in front of the messages.
TEST_F(DatsieveCommandLineTest, DamagedArchiveCountsOnlyTheMembersWritten) {
  devtools::SampleArchivePlan plan;
  plan.d2dMembers = {{"d", bytesOf("dd")}, {"a:b", bytesOf("refused")}, {"e", bytesOf("ee")}};
  plan.spcMembers = {{"s1.spc", bytesOf("one")}, {"s2.spc", bytesOf("two")}};
  devtools::SampleArchiveLayout layout;
  Bytes archive = buildArchive(plan, layout);
  archive[static_cast<std::size_t>(layout.spcEntries[1] + 16 + 6)] = 0;  // no zlib header
  fs::create_directories("game/d2d/e");  // a folder where member e must go
  ASSERT_TRUE(writeFile("game/MythQuilter.dat", archive));

  const ProcessResult run = runProcess(DATSIEVE_PATH, "", {"--decode", "game"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(readFile("game/d2d/d"), bytesOf("dd"));
  EXPECT_EQ(readFile("game/spc/s1.spc"), bytesOf("one"));
  EXPECT_EQ(listFolder("game/spc"), std::vector<std::string>{"s1.spc"});
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = run.err.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(run.err.substr(at, end - at));
  ASSERT_EQ(lines.size(), 4u) << run.err;
  EXPECT_EQ(lines[0].rfind("Error: MythQuilter.dat: d2d entry at position ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("name \"a:b\" refused: "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("Error: " + shownPath("d2d/e") + ": ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "Error: " + shownPath("spc/s2.spc") +
                          ": not written: the member does not inflate (zlib code -3); the "
                          "archive is damaged or incomplete; copy it from the game again");
  EXPECT_EQ(lines[3], "datsieve: 2 members unpacked, the run met problems");
}

}  // namespace
