// datsieve's command-line form as a script runs it: without a display, the same files as
// File > Decode, and the shared exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_fixture.h"

namespace {

using namespace testutil;
namespace fs = std::filesystem;

class DatsieveCommandLineTest : public ProgramTest {};

// Every malformed command line is refused with status 2 and a usage message, and writes
// nothing (ProgramTest::expectUsageErrors).
TEST_F(DatsieveCommandLineTest, ArgumentErrorsGiveUsageAndStatus2) {
  expectUsageErrors(DATSIEVE_PATH, "datsieve", {{"--bogus"}, {"folder"}, {"--decode", "a", "b"}});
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

  fs::create_directories("empty");
  const ProcessResult missing = runIn("empty", DATSIEVE_PATH, "", {"--decode"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("Error!: MythQuilter.dat: ", 0), 0u) << missing.err;
  EXPECT_TRUE(listFolder("empty").empty());
}

}  // namespace
