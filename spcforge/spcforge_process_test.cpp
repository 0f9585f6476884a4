// spcforge run as a process on a folder: the prompt's transcript byte for byte, the files
// it writes, what it says on standard error, and its exit status; and its command-line
// forms as a script runs them.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/support/program_fixture.h"
#include "tests/support/speech_files.h"
#include "tests/support/testutil.h"

namespace {

using namespace testutil;
namespace fs = std::filesystem;

const std::string kBanner =
    "\n-----------------------------------"
    "\n| Program: TEXT to SPC            |"
    "\n| filename or *.txt (All Files)   |"
    "\n-----------------------------------"
    "\nPlease enter FILENAME: ";

// The progress lines of one well-formed text whose record lines hold one character each.
std::string progressOf(const std::string& name, const std::string& header, std::size_t records) {
  const std::string text = speechText(name, header, std::to_string(records), {});
  const std::size_t headMarker = text.find("[:::::]", text.find("HEADER: "));
  std::string out = "\n[:::::] 0\n[:::::] 19\n[:::::] " + std::to_string(headMarker);
  std::size_t at = text.find("[:::::]Speech FINISH");
  for (std::size_t i = 0; i < records; ++i)
    out += "\nFile Position: " + std::to_string(at + 14 * i);
  return out + "\nHeader Info: " + header + "\nLine Count: " + std::to_string(records);
}

class SpcforgeTest : public testing::Test {
 protected:
  ProcessResult run(const std::string& input) { return runProcess(SPCFORGE_PATH, input); }
  TempFolder temp_;
};

// Catches a single-file run that prints file lines, loses progress lines or misnames output.
TEST_F(SpcforgeTest, OneFile) {
  writeFile("0001.txt",
            bytesOf(speechText("0001.txt", "7", "2", {"[LINE:0001]a", "[LINE:0002]b"})));
  auto result = run("  0001.txt\n");
  EXPECT_EQ(result.out, kBanner + progressOf("0001.txt", "7", 2));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("mod/0001.spc"), spcFile(7, 2, {{1, "a"}, {2, "b"}}));
}

// Catches a batch that misses files, takes them out of order, or drops the closing
// repetition of the last name; any word starting with "*" means every "*.txt" file.
TEST_F(SpcforgeTest, AllFiles) {
  writeFile("a.txt", bytesOf(speechText("a.txt", "1", "1", {"[LINE:0001]x"})));
  writeFile("b.TXT", bytesOf(speechText("b.TXT", "2", "1", {"[LINE:0001]y"})));
  writeFile("c.spc", bytesOf("not a text"));
  const std::string expected = kBanner + "\nFile: [a.txt]" + progressOf("a.txt", "1", 1) +
                               "\nFile: [b.TXT]" + progressOf("b.TXT", "2", 1) + "\nFile: [b.TXT]";
  for (const char* answer : {"*\n", "*.spc\n"}) {
    std::filesystem::remove_all("mod");
    auto result = run(answer);
    EXPECT_EQ(result.out, expected) << answer;
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(readFile("mod/a.spc"), spcFile(1, 1, {{1, "x"}}));
    EXPECT_EQ(readFile("mod/b.spc"), spcFile(2, 1, {{1, "y"}}));
  }
}

// Catches a failed file that stops the batch, passes silently, or ends with status 0.
TEST_F(SpcforgeTest, FailedFileIsReportedAndTheBatchGoesOn) {
  writeFile("a.txt", bytesOf("no head lines at all"));
  writeFile("b.txt", bytesOf(speechText("b.txt", "2", "1", {"[LINE:0001]y"})));
  auto result = run("*");
  EXPECT_EQ(result.err,
            "\nError: a.txt: line 1: the \"Speech START\" line is missing; restore it; no SPC "
            "file was written\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_FALSE(std::filesystem::exists("mod/a.spc"));
  EXPECT_EQ(readFile("mod/b.spc"), spcFile(2, 1, {{1, "y"}}));
}

// Catches a warning shown as an error, lost, or turned into a failed run.
TEST_F(SpcforgeTest, WarningGoesToStandardErrorAndTheRunSucceeds) {
  writeFile("a.txt", bytesOf(speechText("a.txt", "1", "1", {"[LINE:0001]x"}, false)));
  auto result = run("a.txt\n");
  EXPECT_EQ(
      result.err,
      "\nWarning: a.txt: the \"Speech FINISH\" line is missing; the text was read to its end\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("mod/a.spc"), spcFile(1, 1, {{1, "x"}}));
}

// Catches a note or warning that is lost, shown as an error or fails the run, and a piece
// of joined text turned into a game file: a text re-saved with LF line ends and cut short of
// its finish line converts with a note and a warning and exit status 0, with the
// progress lines of its CR LF original; a piece beside it is refused, and the batch ends
// with exit status 1.
TEST_F(SpcforgeTest, NotesWarningsAndErrorsOnStandardError) {
  std::string text = speechText("a.txt", "7", "2", {"[LINE:0001]a", "[LINE:0002]b"}, false);
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  writeFile("a.txt", bytesOf(text));
  const std::string aProblems =
      "\nNote: a.txt: its lines ended in LF alone, not CR LF; they were read as CR LF\n"
      "\nWarning: a.txt: the \"Speech FINISH\" line is missing; the text was read to its end\n";
  auto single = run("a.txt\n");
  EXPECT_EQ(single.out, kBanner + progressOf("a.txt", "7", 2));
  EXPECT_EQ(single.err, aProblems);
  EXPECT_EQ(single.status, 0);
  EXPECT_EQ(readFile("mod/a.spc"), spcFile(7, 2, {{1, "a"}, {2, "b"}}));

  writeFile("b.txt", bytesOf("[LINE:0002]b\r\n[:::::]Speech FINISH[:::::]\r\n[XSXSX]"));
  auto batch = run("*\n");
  EXPECT_EQ(
      batch.err,
      aProblems +
          "\nError: b.txt: line 3 holds the piece end marker \"[XSXSX]\": the text is a piece of "
          "joined text, not a speech text file; join the pieces with txtmerge first; no SPC file "
          "was written\n");
  EXPECT_EQ(batch.status, 1);
  EXPECT_FALSE(std::filesystem::exists("mod/b.spc"));
}

// A batch converts its files on several threads. Catches a batch whose console texts come
// out of the order of the files (or lose one) when a file in the middle fails and every
// other warns, and two texts whose SPC files share a name ("a.TXT", "a.txt") written in
// the wrong order, so that the file a one-at-a-time run leaves is not the one left.
TEST_F(SpcforgeTest, BatchKeepsTheOrderOfItsFiles) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("f" + std::to_string(100 + i) + ".txt");
  const std::string& failing = names[20];
  std::string expectedOut = kBanner + "\nFile: [" + names[0] + "]", expectedErr, expectedCli;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const std::string next = names[i + 1 < names.size() ? i + 1 : i];
    if (name == failing) {
      writeFile(name, bytesOf("no head lines"));
      const std::string error =
          name +
          ": line 1: the \"Speech START\" line is missing; restore it; no SPC file "
          "was written";
      expectedOut += "\nFile: [" + next + "]";
      expectedErr += "\nError: " + error + "\n";
      expectedCli += "Error: " + error + "\n";
      continue;
    }
    writeFile(name, bytesOf(speechText(name, "1", "1", {"[LINE:0001]" + name}, false)));
    const std::string warning =
        name + ": the \"Speech FINISH\" line is missing; the text was read to its end";
    const std::string text = speechText(name, "1", "1", {}, false);
    expectedOut += "\n[:::::] 0\n[:::::] 19\n[:::::] " +
                   std::to_string(text.find("[:::::]", text.find("HEADER: "))) +
                   "\nFile Position: " + std::to_string(text.size()) +
                   "\nHeader Info: 1\nLine Count: 1" + "\nFile: [" + next + "]";
    expectedErr += "\nWarning: " + warning + "\n";
    expectedCli += "Warning: " + warning + "\n";
  }
  auto prompted = run("*\n");
  EXPECT_EQ(prompted.out, expectedOut);
  EXPECT_EQ(prompted.err, expectedErr);
  EXPECT_EQ(prompted.status, 1);
  EXPECT_FALSE(std::filesystem::exists("mod/" + failing.substr(0, failing.size() - 3) + "spc"));
  EXPECT_EQ(readFile("mod/f139.spc"), spcFile(1, 1, {{1, "f139.txt"}}));

  std::filesystem::remove_all("mod");
  if (!caseSensitiveFileNames()) GTEST_SKIP() << "the rest needs a.TXT beside a.txt, one name here";
  // The first is the bigger by far: converted side by side, it would be done last.
  writeFile("a.TXT", bytesOf(numberedSpeechText(
                         "a.TXT", std::vector<std::string>(40, std::string(60000, 'u')))));
  writeFile("a.txt", bytesOf(speechText("a.txt", "2", "1", {"[LINE:0001]lower"})));
  auto all = runProcess(SPCFORGE_PATH, "", {"--all"});
  EXPECT_EQ(all.err, expectedCli + "spcforge: 41 converted (39 with warnings), 1 failed\n");
  EXPECT_EQ(all.status, 1);
  EXPECT_EQ(readFile("mod/a.spc"), spcFile(2, 1, {{1, "lower"}}));
}

TEST_F(SpcforgeTest, NothingToDo) {
  auto none = run("*\n");
  EXPECT_EQ(none.out, kBanner + "FindFirstFile failed (2)\n");
  EXPECT_EQ(none.status, 1);

  auto ended = run(" \n ");
  EXPECT_EQ(ended.out, kBanner);
  EXPECT_EQ(ended.err, "\nError: no file name was given: the input ended before one was typed\n");
  EXPECT_EQ(ended.status, 1);

  auto missing = run("nothere.txt");
  EXPECT_EQ(missing.err, "\nError: nothere.txt: cannot open: No such file or directory" +
                             testutil::lookedIn() + "\n");
  EXPECT_EQ(missing.status, 1);
}

// Catches a fixed-size name buffer: a typed path far longer than 255 characters works.
TEST_F(SpcforgeTest, LongTypedName) {
  std::string folder;
  for (int i = 0; i < 30; ++i) folder += "folder" + std::to_string(i) + "/";
  std::filesystem::create_directories(folder);
  writeFile(folder + "0001.txt", bytesOf(speechText("0001.txt", "3", "1", {"[LINE:0001]z"})));
  auto result = run(folder + "0001.txt\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(folder + "mod/0001.spc"), spcFile(3, 1, {{1, "z"}}));
}

// A name dragged into a Windows console comes quoted. Catches quotes kept around such a
// name, a quoted name cut at its space, and quotes taken away that are not one pair
// around the whole answer (those answers name no file: nothing is written).
TEST_F(SpcforgeTest, QuotedNameAtThePrompt) {
  std::filesystem::create_directories("sub dir");
  writeFile("sub dir/0001 final.txt",
            bytesOf(speechText("0001 final.txt", "3", "1", {"[LINE:0001]z"})));
  const std::string name = "sub dir/0001 final.txt";
  const std::string absolute = (std::filesystem::current_path() / name).string();
  for (const std::string& answer : std::vector<std::string>{
           "\"" + name + "\"\n", "  \"" + absolute + "\"  \r\n", "\"" + name + "\""}) {
    SCOPED_TRACE(answer);
    std::filesystem::remove_all("sub dir/mod");
    auto result = run(answer);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(readFile("sub dir/mod/0001 final.spc"), spcFile(3, 1, {{1, "z"}}));
  }
  std::filesystem::remove_all("sub dir/mod");
  for (const std::string& kept : std::vector<std::string>{"\"" + name, "\"" + name + "\"x",
                                                          "\"" + name + "\"\"", "sub\"dir\""}) {
    SCOPED_TRACE(kept);
    auto result = run(kept + "\n");
    EXPECT_EQ(result.err.rfind("\nError: " + shownPath(kept) + ": ", 0), 0u) << result.err;
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(std::filesystem::exists("sub dir/mod"));
  }
}

class SpcforgeCommandLineTest : public ProgramTest {};

// Every malformed command line is refused with status 2 and a usage message, and writes
// nothing (ProgramTest::expectUsageErrors).
TEST_F(SpcforgeCommandLineTest, ArgumentErrorsGiveUsageAndStatus2) {
  expectUsageErrors(SPCFORGE_PATH, "spcforge",
                    {{"--bogus"}, {"a.txt", "-x"}, {"-q"}, {"--all", "a", "b"}});
}

// --help and --version answer on standard output (ProgramTest::expectHelpAndVersion).
TEST_F(SpcforgeCommandLineTest, HelpAndVersion) { expectHelpAndVersion(SPCFORGE_PATH, "spcforge"); }

// Progress shows only on a terminal and never with -q
// (ProgramTest::expectProgressOnlyOnATerminal).
TEST_F(SpcforgeCommandLineTest, ProgressOnlyOnATerminalAndNeverWithQ) {
  expectProgressOnlyOnATerminal(SPCFORGE_PATH, {"--all"}, copyOf("text"));
}

// spcforge --all FOLDER and named files (spaces included) write what the prompt's "*"
// writes, byte for byte, and say so in one summary line: catches a command-line form that
// converts otherwise, splits names, or prints progress when not on a terminal.
TEST_F(SpcforgeCommandLineTest, GivesThePromptsFiles) {
  const fs::path prompted = copySample("text", "prompted");
  ASSERT_EQ(runIn(prompted, SPCFORGE_PATH, "*\n").status, 0);
  const fs::path scripted = copySample("text", "scripted folder");

  const ProcessResult all = runProcess(SPCFORGE_PATH, "", {"--all", "scripted folder"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "");
  EXPECT_EQ(all.err, "spcforge: 4 converted (0 with warnings), 0 failed\n");
  EXPECT_EQ(folderContents(scripted), folderContents(prompted));
  EXPECT_EQ(folderContents(scripted / "mod"), folderContents(prompted / "mod"));

  fs::create_directories("named");
  fs::copy_file(sample() / "text" / "0001.txt", "named/first line.txt");
  const ProcessResult named =
      runProcess(SPCFORGE_PATH, "", {"-q", "named/first line.txt", "missing.txt"});
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.out, "");
  EXPECT_NE(named.err.find("Error: missing.txt: "), std::string::npos) << named.err;
  EXPECT_NE(named.err.find("spcforge: 1 converted (0 with warnings), 1 failed\n"),
            std::string::npos)
      << named.err;
  EXPECT_EQ(readFile("named/mod/first line.spc"), readFile(prompted / "mod" / "0001.spc"));
}

// A name that stands for the wrong kind of thing fails with what to do, and the other files
// go on: a folder named where a text is expected (--all converts a folder), and a file
// "mod" where the folder mod must go. Catches a folder read as a text or made a "mod" in,
// and a blocked "mod" reported as a folder that cannot be made.
TEST_F(SpcforgeCommandLineTest, NamesWhatStandsInTheWay) {
  fs::create_directories("texts");
  writeFile("texts/a.txt", bytesOf(speechText("a.txt", "1", "1", {"[LINE:0001]x"})));
  writeFile("b.txt", bytesOf(speechText("b.txt", "2", "1", {"[LINE:0001]y"})));
  const ProcessResult folder = runProcess(SPCFORGE_PATH, "", {"texts", "b.txt"});
  EXPECT_EQ(folder.err,
            "Error: texts: is a folder; use --all to convert every .txt file in it; no SPC file "
            "was written\nspcforge: 1 converted (0 with warnings), 1 failed\n");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(listFolder("texts"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(readFile("mod/b.spc"), spcFile(2, 1, {{1, "y"}}));

  writeFile("texts/mod", bytesOf("a file"));
  const ProcessResult blocked = runProcess(SPCFORGE_PATH, "", {"--all", "texts"});
  EXPECT_EQ(blocked.err,
            "Error: mod: a file named \"mod\" stands where the folder mod must go; rename or move "
            "it\nspcforge: 0 converted (0 with warnings), 1 failed\n");
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(readFile("texts/mod"), bytesOf("a file"));
}

// The sample's texts against their originals, beside them and in a folder that --original
// names (relative to where spcforge was started, though --all enters the texts' folder):
// catches a text that agrees with its original giving other bytes, and an original not found.
TEST_F(SpcforgeCommandLineTest, SampleTextsGiveBackTheirOriginals) {
  const fs::path beside = copySample("text", "beside");
  copySample("spc", "beside");
  const fs::path apart = copySample("text", "apart");
  copySample("spc", "originals");
  fs::remove(apart / "0003.ext");  // the original holds the unknown data
  const ProcessResult besideRun = runProcess(SPCFORGE_PATH, "", {"--all", "beside"});
  const ProcessResult apartRun =
      runProcess(SPCFORGE_PATH, "", {"--original", "originals", "--all", "apart"});
  for (const ProcessResult& run : {besideRun, apartRun}) EXPECT_EQ(run.status, 0) << run.err;
  for (const fs::path& folder : {beside, apart})
    EXPECT_EQ(folderContents(folder / "mod"), folderContents(sample() / "spc")) << folder;

  std::string slipped = readText(apart / "0003.txt");
  slipped.erase(slipped.find("[LINE:0011]"),
                slipped.find("[LINE:0012]") - slipped.find("[LINE:0011]"));
  ASSERT_TRUE(writeFile(apart / "0003.txt", slipped));
  const ProcessResult refused =
      runProcess(SPCFORGE_PATH, "", {"--original", "originals", "apart/0003.txt"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("Error: " + shownPath("apart/0003.txt") +
                             ": line 6: [LINE:0011] is missing; the original "),
            std::string::npos)
      << refused.err;
}

// spcforge --check says what a conversion says, errors, warnings and notes alike, with the
// same exit status, and writes nothing: catches a check that writes files or a mod folder,
// or that leaves out what the conversion would report.
TEST_F(SpcforgeCommandLineTest, CheckReportsAndWritesNothing) {
  const fs::path converted = copySample("text", "converted");
  const fs::path checked = copySample("text", "checked");
  for (const fs::path& folder : {converted, checked}) {
    std::string unfinished = readText(folder / "0001.txt");
    unfinished.erase(unfinished.rfind("[:::::]Speech FINISH"));
    ASSERT_TRUE(writeFile(folder / "0005.txt", unfinished));
    ASSERT_TRUE(writeFile(folder / "0006.txt", "no head lines"));
  }
  const auto before = folderContents(checked);
  const ProcessResult conversion = runProcess(SPCFORGE_PATH, "", {"--all", "converted"});
  const ProcessResult check = runProcess(SPCFORGE_PATH, "", {"--check", "--all", "checked"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.status, conversion.status);
  EXPECT_EQ(check.err, conversion.err);
  EXPECT_NE(check.err.find("Warning: 0005.txt: "), std::string::npos) << check.err;
  EXPECT_NE(check.err.find("Error: 0006.txt: "), std::string::npos) << check.err;
  EXPECT_EQ(folderContents(checked), before);
  EXPECT_TRUE(fs::exists(converted / "mod" / "0005.spc"));
}

// A program that ends without reading its input, with more input waiting than a pipe
// holds: catches a test run killed by SIGPIPE, as on a user's terminal, where SIGPIPE has its
// default action.
TEST_F(SpcforgeCommandLineTest, ProgramThatReadsNothingLeavesTheTestRunning) {
#ifdef SIGPIPE
  const auto previous = std::signal(SIGPIPE, SIG_DFL);
#endif
  const ProcessResult result = runProcess(SPCFORGE_PATH, std::string(4 << 20, 'y'), {"--bogus"});
#ifdef SIGPIPE
  std::signal(SIGPIPE, previous);
#endif
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.rfind("spcforge: ", 0), 0u) << result.err;
}

}  // namespace
