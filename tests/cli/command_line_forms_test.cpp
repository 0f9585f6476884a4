// The programs' command-line forms as a script runs them: without a display, never
// waiting for an answer, the same files as the prompts and menus, and the shared exit
// statuses.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/testutil.h"

namespace {

using namespace testutil;
namespace fs = std::filesystem;

// Full from the start: on Windows a path from "/" lies on the drive of the current folder,
// and the tests move to the temporary folder's.
const fs::path kSample = fs::absolute(SAMPLE_FOLDER);

class CommandLineForms : public testing::Test {
 protected:
  // No test may reach a display.
  void SetUp() override { unsetEnvironment("DISPLAY"); }

  // A copy of the files of sample folder `part` in the new folder `name`.
  fs::path copySample(const std::string& part, const std::string& name) {
    const fs::path folder = temp_.path() / name;
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(kSample / part))
      fs::copy_file(entry.path(), folder / entry.path().filename());
    return folder;
  }

  // Runs `program` with `args` and `input` in `folder`.
  ProcessResult runIn(const fs::path& folder, const std::string& program, const std::string& input,
                      const std::vector<std::string>& args = {},
                      ErrorStream errorStream = ErrorStream::kPipe) {
    fs::current_path(folder);
    ProcessResult result = runProcess(program, input, args, errorStream);
    fs::current_path(temp_.path());
    return result;
  }

  TempFolder temp_;
};

// Every malformed command line is refused with status 2, a usage message on standard error,
// nothing on standard output and nothing written: catches an unknown option taken as a file,
// a form run without what it needs, and a refusal that still converts or waits for input.
TEST_F(CommandLineForms, ArgumentErrorsGiveUsageAndStatus2) {
  struct Case {
    const char* program;
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {SPCFORGE_PATH, "spcforge", {"--bogus"}},
      {SPCFORGE_PATH, "spcforge", {"a.txt", "-x"}},
      {SPCFORGE_PATH, "spcforge", {"-q"}},
      {SPCFORGE_PATH, "spcforge", {"--all", "a", "b"}},
      {TXTMERGE_PATH, "txtmerge", {"--no"}},
      {TXTMERGE_PATH, "txtmerge", {"--yes", "a", "b"}},
      {DATSIEVE_PATH, "datsieve", {"--bogus"}},
      {DATSIEVE_PATH, "datsieve", {"folder"}},
      {DATSIEVE_PATH, "datsieve", {"--decode", "a", "b"}},
      {SPCDESK_PATH, "spcdesk", {"a.spc"}},
      {SPCDESK_PATH, "spcdesk", {"--to-text"}},
      {SPCDESK_PATH, "spcdesk", {"--to-text", "--to-spc", "a.spc"}},
      {SPCDESK_PATH, "spcdesk", {"--all-to-spc", "a", "b"}},
      {SPCDESK_PATH, "spcdesk", {"--to-txt", "a.spc"}},
  };
  copySample("text", "work");
  copySample("spc", "work/spc");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + (c.args.empty() ? "" : c.args[0]));
    const ProcessResult result = runIn(temp_.path() / "work", c.program, "y\n*\n", c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(std::string(c.name) + ": ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("usage: " + std::string(c.name) + " "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Try '" + std::string(c.name) + " --help'"), std::string::npos);
  }
  EXPECT_EQ(listFolder(temp_.path() / "work").size(), 7u) << "a refused command line wrote files";
}

// --help and --version answer on standard output with status 0 for every program, the
// window programs without a display: catches a program that still shows its banner or
// window, and help that lacks the example or the exit statuses.
TEST_F(CommandLineForms, HelpAndVersion) {
  for (const auto& [program, name] : {std::pair{SPCFORGE_PATH, "spcforge"}, {TXTMERGE_PATH, "txtmerge"},
                                      {DATSIEVE_PATH, "datsieve"}, {SPCDESK_PATH, "spcdesk"}}) {
    SCOPED_TRACE(name);
    const ProcessResult help = runProcess(program, "", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: " + std::string(name) + " ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Example:\n  " + std::string(name) + " "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Exit status: 0 "), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    const ProcessResult version = runProcess(program, "", {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string(name) + " 1.0.0\n");
  }
  EXPECT_TRUE(listFolder(temp_.path()).empty());
}

// spcforge --all FOLDER and named files (spaces included) write what the prompt's "*"
// writes, byte for byte, and say so in one summary line: catches a command-line form that
// converts otherwise, splits names, or prints progress when not on a terminal.
TEST_F(CommandLineForms, SpcforgeGivesThePromptsFiles) {
  const fs::path prompted = copySample("text", "prompted");
  ASSERT_EQ(runIn(prompted, SPCFORGE_PATH, "*\n").status, 0);
  const fs::path scripted = copySample("text", "scripted folder");

  const ProcessResult all = runProcess(SPCFORGE_PATH, "", {"--all", "scripted folder"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "");
  EXPECT_EQ(all.err, "spcforge: 4 converted, 0 with warnings, 0 failed\n");
  EXPECT_EQ(folderContents(scripted), folderContents(prompted));
  EXPECT_EQ(folderContents(scripted / "mod"), folderContents(prompted / "mod"));

  fs::create_directories("named");
  fs::copy_file(kSample / "text" / "0001.txt", "named/first line.txt");
  const ProcessResult named = runProcess(SPCFORGE_PATH, "", {"-q", "named/first line.txt", "missing.txt"});
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.out, "");
  EXPECT_NE(named.err.find("Error: missing.txt: "), std::string::npos) << named.err;
  EXPECT_NE(named.err.find("spcforge: 1 converted, 0 with warnings, 1 failed\n"), std::string::npos) << named.err;
  EXPECT_EQ(readFile("named/mod/first line.spc"), readFile(prompted / "mod" / "0001.spc"));
}

// spcforge --check says what a conversion says, errors, warnings and notes alike, with the
// same exit status, and writes nothing: catches a check that writes files or a mod folder,
// or that leaves out what the conversion would report.
TEST_F(CommandLineForms, SpcforgeCheckReportsAndWritesNothing) {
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

// spcdesk's four commands without the window write what the menu commands write on the
// sample (every text of the SPC files, every SPC file of the texts): catches a form bound
// to the wrong conversion or folder, and a form that needs a display.
TEST_F(CommandLineForms, SpcdeskCommandsGiveTheMenusFiles) {
  const fs::path spcFolder = copySample("spc", "spc");
  const ProcessResult toText = runProcess(SPCDESK_PATH, "", {"--all-to-text", "spc"});
  EXPECT_EQ(toText.status, 0) << toText.err;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSample / "text"))
    EXPECT_EQ(readFile(spcFolder / entry.path().filename()), readFile(entry.path())) << entry.path();

  const fs::path textFolder = copySample("text", "text");
  const ProcessResult toSpc = runIn(textFolder, SPCDESK_PATH, "", {"--all-to-spc"});
  EXPECT_EQ(toSpc.status, 0) << toSpc.err;
  EXPECT_EQ(folderContents(textFolder / "mod"), folderContents(kSample / "spc"));

  const fs::path single = copySample("spc", "single");
  // The text names its file as given (as a name chosen in the dialog would be).
  const ProcessResult one = runIn(single, SPCDESK_PATH, "", {"--to-text", "0002.spc"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.err, "spcdesk: 1 converted, 0 with warnings, 0 failed\n");
  EXPECT_EQ(readFile(single / "0002.txt"), readFile(kSample / "text" / "0002.txt"));
  EXPECT_EQ(readFile(single / "0002.ext"), readFile(kSample / "text" / "0002.ext"));
  const ProcessResult back = runProcess(SPCDESK_PATH, "", {"--to-spc", "single/0002.txt"});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(readFile(single / "mod" / "0002.spc"), readFile(kSample / "spc" / "0002.spc"));

  EXPECT_EQ(runProcess(SPCDESK_PATH, "", {"--all-to-spc", "spc/mod"}).status, 1) << "no texts there";
}

// datsieve --decode FOLDER unpacks without a display into the same files as File > Decode
// (the sample's members), and a missing archive says "Error!" on standard error with status
// 1: catches a headless run that opens a window, writes otherwise, or hides a failure.
TEST_F(CommandLineForms, DatsieveDecodesWithoutADisplay) {
  fs::create_directories("game data");
  ASSERT_EQ(runProcess(MAKE_SAMPLE_ARCHIVE_PATH, "",
                       {"--key", "211", "--filler", "40", "--out", "game data/MythQuilter.dat", "--d2d",
                        (kSample / "d2d").string(), "--spc", (kSample / "spc").string()}).status, 0);
  const ProcessResult decoded = runProcess(DATSIEVE_PATH, "", {"--decode", "game data"});
  EXPECT_EQ(decoded.status, 0) << decoded.err;
  EXPECT_EQ(decoded.out, "");
  EXPECT_EQ(decoded.err, "datsieve: 7 members unpacked, no problems\n");
  EXPECT_EQ(folderContents("game data/d2d"), folderContents(kSample / "d2d"));
  EXPECT_EQ(folderContents("game data/spc"), folderContents(kSample / "spc"));

  fs::create_directories("empty");
  const ProcessResult missing = runIn("empty", DATSIEVE_PATH, "", {"--decode"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("Error!: MythQuilter.dat: ", 0), 0u) << missing.err;
  EXPECT_TRUE(listFolder("empty").empty());
}

// A program that ends without reading its input, with more input waiting than a pipe
// holds: catches a test run killed by SIGPIPE, as on a user's terminal, where SIGPIPE has its
// default action.
TEST_F(CommandLineForms, ProgramThatReadsNothingLeavesTheTestRunning) {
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

// Progress shows only on a terminal and never with -q: each program's batch form run three
// ways on the same files. Off a terminal and with -q on one, standard error holds the same
// lines; without -q a terminal shows progress in front of them. Catches -q ignored on a
// terminal and progress lost there.
TEST_F(CommandLineForms, ProgressOnlyOnATerminalAndNeverWithQ) {
  if (!terminalsAvailable()) GTEST_SKIP() << "no pseudo-terminals here";
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::function<void(const fs::path&)> prepare;  // fills the work folder
  };
  const auto copyOf = [](const std::string& part) {
    return [part](const fs::path& folder) {
      for (const fs::directory_entry& entry : fs::directory_iterator(kSample / part))
        fs::copy_file(entry.path(), folder / entry.path().filename());
    };
  };
  const Case cases[] = {
      {SPCFORGE_PATH, {"--all"}, copyOf("text")},
      {SPCDESK_PATH, {"--all-to-text"}, copyOf("spc")},
      {TXTMERGE_PATH, {"--yes"},
       [](const fs::path& folder) {
         std::string joined;
         for (const char* name : {"0001.txt", "0002.txt", "0003.txt", "0004.txt"})
           joined += readText(kSample / "text" / name);
         ASSERT_TRUE(writeFile(folder / "0000.txt", joined.substr(0, 300) + "[XNXNX]"));
         ASSERT_TRUE(writeFile(folder / "0001.txt", joined.substr(300) + "[XSXSX]"));
       }},
      {DATSIEVE_PATH, {"--decode"},
       [](const fs::path& folder) {
         ASSERT_EQ(runProcess(MAKE_SAMPLE_ARCHIVE_PATH, "",
                              {"--out", (folder / "MythQuilter.dat").string(), "--d2d",
                               (kSample / "d2d").string(), "--spc", (kSample / "spc").string()})
                       .status,
                   0);
       }},
  };
  int folders = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const auto run = [&](bool quiet, ErrorStream stream) {
      const fs::path folder = temp_.path() / ("work" + std::to_string(folders++));
      fs::create_directories(folder);
      c.prepare(folder);
      std::vector<std::string> args = c.args;
      if (quiet) args.insert(args.begin(), "-q");
      return runIn(folder, c.program, "", args, stream);
    };
    const ProcessResult piped = run(false, ErrorStream::kPipe);
    const ProcessResult quiet = run(true, ErrorStream::kTerminal);
    const ProcessResult shown = run(false, ErrorStream::kTerminal);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(quiet.err, piped.err);
    EXPECT_GT(shown.err.size(), piped.err.size()) << shown.err;
    EXPECT_TRUE(shown.err.ends_with(piped.err)) << shown.err;
    EXPECT_EQ(shown.status, piped.status);
  }
}

}  // namespace
